// Ejection from the solar system by one encounter, after Valsecchi et al.
// (2000).
#pragma once

#include "model/opik/encounter.h"

namespace zelk {

// What one encounter can do to the orbit's boundness, from the sign of
// energy_max.
enum class EjectionCase {
    cannot,    // energy_max < 0: the orbit stays bound whatever the deflection
    possible,  // energy_max > 0: ejection mean time after Valsecchi et al. (2000)
    marginal,  // energy_max exactly 0 (or not a number): nothing is reported
};

// ejection_case: the case of an encounter whose extremes are evaluated.
EjectionCase ejection_case(const Encounter& encounter);

// evaluate_ejection: the last stage, for an orbit the geometry found ok.
//
// Given (fields of `encounter`): planet, u, r_hill, energy,
//   energy_max (evaluate_extremes), p_hill and period_yr
//   (evaluate_collision_time).
//
// Returned (fields of `encounter`, only when ejection_case is possible;
// untouched otherwise):
//   p_ejec  ejection probability per revolution of the body
//   t_ejec  mean time to ejection, years: a^1.5 / p_ejec
//
// Notes:
//   The share of passages within the Hill radius that leave the body
//   unbound, in the written order:
//     f = ((6U^2 - 1) - U^4) x ((m/U^2)^2 x 0.25),
//     f = f / (0 - energy)^2   (that is, f x 4 x^2),
//     f = f / r_hill^2,  p_ejec = f x p_hill.
//   r_hill^2 enters once as a divisor and once inside p_hill; both
//   operations are performed, so that the digits are those of the formula
//   as written.
//
// Reference: Valsecchi et al. (2000), the ejection probability per
//   revolution as the calculator has always evaluated it.
void evaluate_ejection(Encounter& encounter);

}  // namespace zelk
