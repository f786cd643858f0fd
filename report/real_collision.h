// The collisions of a body with a planet on their real orbits, both
// precessing (model/collision/intrinsic_collision.h): beside Opik's mean
// time, which puts the planet on a circle in its own plane.
//
// The orbits: with a row given to the J2000 ecliptic, the body's a, e and
// inclination to the ecliptic against the planet's mean orbit (Standish's
// a, e and inclination to the ecliptic, model/planet_orbits.h), both
// precessing about the ecliptic's pole. With a row given to the planet's
// plane (no node), the body's a, e and inclination to that plane against
// the planet's real a and e in its own plane (i = 0).
//
// The collision radius is the planet's radius of the calculator's table
// (model/planets.h, km over KM_PER_AU), which is also the regularisation
// radius of tangent and coplanar pairs; the focusing uses its mass.
#pragma once

#include <cmath>
#include <cstdint>

#include "model/collision/intrinsic_collision.h"

namespace zelk::report {

struct RealCollision {
    bool can_meet = false;        // the radial ranges overlap: the values below hold
    double p_i_km2yr = NAN;       // intrinsic collision probability, km^-2 yr^-1
    double t_col_real_myr = NAN;  // mean time to a collision, with focusing, Myr;
                                  // NaN for comoving orbits
    double v_imp_mean_kms = NAN;  // rate-weighted mean U (speed at infinity), km/s
    bool tangent = false;         // regularised: perihelia or aphelia within the radius
    bool coplanar = false;        // regularised: the same largest latitude
    bool comoving = false;        // the orbits share a velocity: no focused time
};

// real_collision: the values of a body's orbit against planet `planet`.
//
// Given: planet 1..8; a_au, e; inc_deg, the inclination to the ecliptic
//   when from_ecliptic, else to the planet's plane.
// Returned: can_meet false (and NaN values) when the orbits never come to
//   the same distance from the Sun or the elements are not an ellipse.
RealCollision real_collision(std::int32_t planet, double a_au, double e, double inc_deg, bool from_ecliptic);

// A second body as the target of a row's collisions instead of the planet.
struct BodyTarget {
    CollisionOrbit orbit;
    double regularisation_radius_au = 0;  // the singular pairs' smoothing radius, au
};

// The radius `radius_km` in au (the IAU's au, the kernel's).
double regularisation_radius_au(double radius_km);

// body_collision: the values of a body's orbit against a second body's,
// `target`, both inclinations to one reference plane.
//
// Returned: p_i_km2yr and v_imp_mean_kms as real_collision's, the singular
//   pairs smoothed over the target's regularisation radius; t_col_real_myr
//   is NaN: the radii of two small bodies are not known, and the rate of a
//   pair of radii R1, R2 is P_i (R1 + R2)^2 without focusing.
RealCollision body_collision(const BodyTarget& target, double a_au, double e, double inc_deg);

}  // namespace zelk::report
