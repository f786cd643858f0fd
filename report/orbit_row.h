// One orbit of a catalog or of an array against one planet, as a row: the
// orbit turned to the planet's plane, the encounter model's report, and
// where the orbit meets the planet. zelk-table writes these rows and the
// Python module returns them, through the columns of report_columns.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/bplane/encounter_case.h"
#include "model/orbit_elements.h"
#include "report/bplane_report.h"
#include "report/orbit_report.h"
#include "report/real_collision.h"
#include "report/real_geometry.h"

namespace zelk::report {

// An orbit as its source gives it.
struct OrbitInput {
    std::string_view name;       // empty when there is none
    bool has_name = false;       // the source names its orbits
    std::int32_t planet = 0;     // 1..8
    OrbitElements elements;      // inc_deg: to the planet's plane, or to the
                                 // J2000 ecliptic with from_ecliptic; node_deg
                                 // on the J2000 ecliptic, read with
                                 // from_ecliptic; peri_deg from the ascending
                                 // node on the plane of inc_deg, NaN when
                                 // unknown
    bool from_ecliptic = false;  // inc_deg, node_deg and peri_deg are to the
                                 // J2000 ecliptic
    bool with_collision = false;  // the collision probability on the real
                                  // orbits too (scope collision: it costs
                                  // several times the rest of the row)
    double epoch_centuries = 0;  // the date of the planets' real orbits, Julian
                                 // centuries from J2000 (model/planet_orbits.h)
    // With with_collision: a second body the collisions are taken against
    // instead of the planet (body_collision in real_collision.h), its
    // inclination to the plane of the given inc_deg; null: the planet.
    const BodyTarget* collision_target = nullptr;
};

// The orientation of an orbit with respect to a planet's plane.
struct PlaneOrbit {
    double inc_deg;   // inclination to the planet's plane, degrees
    double peri_deg;  // argument of perihelion from the ascending node on
                      // that plane, degrees; NaN when not given
};

// planet_plane_orbit: the orbit's inclination and argument of perihelion
// with respect to the planet's orbital plane.
//
// Given: `orbit` (planet, inc_deg, node_deg, peri_deg, from_ecliptic).
// Returned: with from_ecliptic, mutual_inclination_deg and
//   argument_of_perihelion_deg (model/orbits/reference_planes.h); otherwise
//   inc_deg and peri_deg as given.
PlaneOrbit planet_plane_orbit(const OrbitInput& orbit);

// The message of an orbit whose node is not a finite number (the plane
// inclination then is not one either; the Earth's plane, the ecliptic
// itself, needs no node).
inline constexpr const char* NODE_NOT_FINITE_MESSAGE = "node is not a finite number";

// The message of an orbit whose inclination to the ecliptic is a finite
// number outside 0..180 degrees (model/orbits/reference_planes.h): it has no
// inclination to any planet's plane.
inline constexpr const char* ECLIPTIC_INC_RANGE_MESSAGE = "i must be 0 <= i <= 180 to the ecliptic";

// One evaluated row.
struct OrbitRow {
    std::string_view name;
    bool has_name = false;
    std::int32_t planet = 0;
    double a_au = NAN;
    double e = NAN;
    double inc_deg = NAN;           // to the planet's plane, degrees
    double inc_ecliptic_deg = NAN;  // the inclination given, with from_ecliptic
    double peri_deg = NAN;          // from the node on the planet's plane
    OrbitReport report;
    // Where the orbit meets the planet, when peri_deg is known, and the
    // direction of the encounter velocity there (check defined when it has
    // one).
    std::optional<EncounterCase> encounter_case;
    VelocityReport velocity;
    // With the node and the argument of perihelion on the ecliptic: the
    // orbit against the planet's real orbit.
    bool has_real_geometry = false;
    RealGeometry real_geometry;
    // The body's and the planet's real orbits, both precessing: collisions
    // (real_collision.h), for every row the calculator does not reject.
    RealCollision real_collision;
    std::string_view caveats;  // report/caveats.h; empty for none
};

// evaluate_row: the row of `orbit`.
//
// Returned: report_orbit at the inclination to the planet's plane; with the
//   argument of perihelion, for an orbit that meets the planet (outcome ok
//   or method_fails), the encounter case (encounter_case) and the encounter
//   velocity in that case; with from_ecliptic and the argument of
//   perihelion, the real geometry (real_geometry.h) for any ellipse, whatever
//   the outcome; for every row not rejected, the collisions on the real
//   orbits (real_collision.h), whatever Opik's outcome. With from_ecliptic, an orbit whose elements are finite but
//   whose node is not is rejected with NODE_NOT_FINITE_MESSAGE, and one whose
//   inclination lies outside 0..180 degrees with ECLIPTIC_INC_RANGE_MESSAGE.
OrbitRow evaluate_row(const OrbitInput& orbit);

}  // namespace zelk::report
