#include "model/messages.h"

#include "model/constants.h"

namespace zelk {

const char* element_check_message(double a, double e, double inc_deg) {
    constexpr double CIRCLE = 0.0;    // eccentricity of a circular orbit
    constexpr double PARABOLA = 1.0;  // eccentricity of an unbound orbit
    if (a <= 0.0) return "a must be > 0";
    if (e <= CIRCLE || e >= PARABOLA) return "e must be 0 < e < 1";
    if (inc_deg <= 0.0 || inc_deg >= DEGREES_PER_HALF_TURN) return "i must be 0 < i <180";
    return nullptr;
}

const char* applicability_message(Applicability outcome) {
    switch (outcome) {
        case Applicability::impossible: return "CLOSE ENCOUNTERS IMPOSSIBLE";
        case Applicability::method_fails: return "THE METHOD FAILS BECAUSE Ux IS NEAR 0";
        case Applicability::ok: break;
    }
    return nullptr;
}

}  // namespace zelk
