// Ejection from the solar system by passages that miss the planet.
//
// The calculator's ejection probability (Valsecchi et al. 2000, ejection.h)
// counts every passage that leaves the body unbound, also those closer than
// the collision radius, which hit the planet instead. For the terrestrial
// planets nearly all unbinding passages are of that kind. This stage counts
// only the passages that miss: the part of the b-plane outside the
// collision radius and within the Hill radius from which one encounter
// leaves the body unbound.
#pragma once

#include "model/opik/encounter.h"

namespace zelk {

// The passages that leave the body unbound: a disc on the b-plane, centred
// on the zeta axis behind the planet (model units, planet's semimajor
// axis).
struct UnbindingDisc {
    double centre_zeta = 0;  // D > 0
    double radius = 0;       // R
};

// unbinding_disc: the disc of one orbit's encounter.
//
// Given (fields of `encounter`, evaluated by the chain for an orbit that
//   ejection_case calls possible): u, theta, energy; and the planet's mass
//   m (solar masses).
// Returned: D and R.
//
// Notes:
//   After an encounter at (xi, zeta), with c = m / U^2,
//     cos theta' = ((b^2 - c^2) cos theta + 2 c zeta sin theta) / (b^2 + c^2),
//   b^2 = xi^2 + zeta^2 (Valsecchi et al. 2003), and the body is unbound
//   when its energy (2 U cos theta' + U^2 - 1) / 2 is positive, that is
//   cos theta' > K = (1 - U^2) / (2U). With A = cos theta - K < 0 (the
//   orbit before the encounter is bound) this is the disc
//     xi^2 + (zeta - D)^2 < R^2,   D = c sin theta / (-A),
//     R = c sqrt(1 - K^2) / (-A),
//   and R^2 = c^2 ((6U^2 - 1) - U^4) / (4 energy^2): the disc's area over
//   pi times the probability per unit squared distance is the calculator's
//   ejection probability. For every orbit that crosses the planet's, U is
//   below 1 + sqrt 2, so K > -1 and the disc is finite.
//
// Reference: Valsecchi, G. B., Milani, A., Gronchi, G. F., Chesley, S. R.
//   (2003), A&A 408, 1179; Valsecchi et al. (2000).
UnbindingDisc unbinding_disc(const Encounter& encounter, double planet_mass);

// disc_area_in_annulus: the area of `disc` between the circles of radius
// `inner` and `outer` about the planet (inner <= outer), model units
// squared. An infinite outer radius takes the whole disc outside inner.
double disc_area_in_annulus(const UnbindingDisc& disc, double inner, double outer);

// Ejection by passages that miss.
struct EjectionByMiss {
    double p_ejec_miss = 0;  // probability per revolution of an unbinding passage
                             // outside the collision radius, within the Hill radius
    double t_ejec_miss = 0;  // mean time to such an ejection, years: a^1.5 / p;
                             // +infinity when every unbinding passage hits the planet
};

// evaluate_ejection_by_miss: for an orbit that ejection_case calls possible.
//
// Given (fields of `encounter`, the whole chain evaluated): planet, period_yr,
//   u, theta, energy, sigma_col, r_hill, prob_factor.
// Returned: p_ejec_miss = prob_factor x (area of the disc with
//   sigma_col < b < r_hill) / pi, and t_ejec_miss.
EjectionByMiss evaluate_ejection_by_miss(const Encounter& encounter);

}  // namespace zelk
