// Opik's collision probability per revolution and the mean time to a
// collision.
#pragma once

#include "model/opik/encounter.h"

namespace zelk {

// evaluate_collision_time: the third stage, for an orbit the geometry found
// ok.
//
// Given (fields of `encounter`): a (au), inc, u, ux2, sigma_col, r_hill.
//
// Returned (fields of `encounter`):
//   period_yr    the body's period, years: a^1.5 (the later stages divide it)
//   prob_factor  probability per revolution of the body of a passage within
//                unit distance, per unit distance squared (planet units)
//   p_col        collision probability per revolution: sigma_col^2 x factor
//   p_hill       probability per revolution of a passage within r_hill
//   t_col        mean time to a collision, years
//
// Notes:
//   The probability per revolution of a passage within s of the planet is
//     P = s^2 U / (pi sin i |Ux|)
//   (in the written grouping ((U / sqrt(ux2)) / sin i) / pi). The body's
//   period in years is a^1.5 with a in au, by pow; t_col = a^1.5 / p_col.
//
// Reference: Opik, E. J. (1951), "Collision probabilities with the planets
//   and the distribution of interplanetary matter", Proc. R. Irish Acad.
//   54A, 165.
void evaluate_collision_time(Encounter& encounter);

}  // namespace zelk
