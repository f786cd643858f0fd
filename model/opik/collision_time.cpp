// Opik's (1951) probability per revolution of a passage within distance s of
// the planet: s^2 U / (pi sin(i) |Ux|), in the model's units.
#include <cmath>

#include "model/constants.h"
#include "model/opik/collision_time.h"

namespace zelk {

void evaluate_collision_time(Encounter& en) {
    en.prob_factor = ((en.u / std::sqrt(en.ux2)) / std::sin(en.inc)) / PI;
    en.p_col = en.sigma_col * en.sigma_col * en.prob_factor;
    en.p_hill = en.r_hill * en.r_hill * en.prob_factor;
    // The body's period in years is a^1.5 with a in au.
    en.period_yr = std::pow(en.a, PERIOD_EXPONENT);
    en.t_col = en.period_yr / en.p_col;
}

}  // namespace zelk
