#include "model/evaluation.h"

namespace zelk {

Applicability evaluate_encounter(Encounter& en, double pi) {
    const Applicability outcome = evaluate_geometry(en, pi);
    if (outcome != Applicability::ok) return outcome;
    evaluate_extremes(en, pi);
    evaluate_collision_time(en, pi);
    evaluate_ejection(en);
    return outcome;
}

}  // namespace zelk
