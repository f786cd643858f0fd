// The evaluation chain of Opik's (1951) theory of close encounters with a
// planet on a circular orbit, and the ejection time of Valsecchi et al. (2000).
//
// Each stage fills its part of an Encounter record; none writes anything.
// Arithmetic follows the formulas in the grouping written, left to right, in
// IEEE double precision, so that the reported digits are reproducible.
#pragma once

#include "model/encounter.h"

namespace zelk {

// Geometry (Tisserand parameter, encounter velocity, radii).
// Given planet, a (au), e, inc_deg (degrees) and pi; fills x, inc, tisserand,
// u, r_planet, sigma_col, r_hill, ux2 as far as the outcome allows.
// Returns impossible when Tisserand >= 3 or the orbit never reaches the
// planet's distance (ux2 < 0), method_fails when 0 <= ux2 < UX2_METHOD_FAILS
// (a zero ux2 would make the collision probability infinite), ok otherwise.
Applicability evaluate_geometry(Encounter& encounter, double pi);

// Largest deflection and the semimajor axes after one encounter.
// Needs the geometry of an ok record; fills energy, theta, gamma_max (radians),
// theta_min and theta_max (clipped to [0, pi]), energy_max, energy_min,
// a_min and a_max (au; negative when the orbit becomes unbound).
void evaluate_extremes(Encounter& encounter, double pi);

// Opik's collision probability per revolution and mean collision time.
// Needs the geometry of an ok record; fills prob_factor, p_col, p_hill and
// t_col (years; the period is a^1.5 years).
void evaluate_collision_time(Encounter& encounter, double pi);

// What one encounter can do to the orbit's boundness, from the sign of
// energy_max.
enum class EjectionCase {
    cannot,    // energy_max < 0: the orbit stays bound
    possible,  // energy_max > 0: ejection mean time after Valsecchi et al. (2000)
    marginal,  // energy_max exactly 0 (or not a number): nothing is reported
};

EjectionCase ejection_case(const Encounter& encounter);

// Valsecchi et al. (2000) ejection probability per revolution and mean time.
// Needs the previous stages; fills p_ejec and t_ejec (years) when ejection is
// possible and leaves them untouched otherwise.
void evaluate_ejection(Encounter& encounter);

// The whole chain: geometry, then for an ok record extremes, collision time
// and ejection. Returns the geometry's outcome.
Applicability evaluate_encounter(Encounter& encounter, double pi);

}  // namespace zelk
