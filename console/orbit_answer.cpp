#include "console/records.h"
#include "console/report_blocks.h"
#include "model/opik/element_check.h"
#include "model/opik/evaluation.h"
#include "model/opik/messages.h"

namespace zelk {

void write_orbit_answer(std::int32_t planet, double a, double e, double inc_deg) {
    if (const ElementCheck check = check_elements(a, e, inc_deg); check != ElementCheck::accepted) {
        write_record({element_check_message(check)});
        return;
    }
    Encounter en = make_encounter(planet, a, e, inc_deg);
    if (const Applicability outcome = evaluate_encounter(en); outcome != Applicability::ok) {
        write_record({applicability_message(outcome)});
        return;
    }
    write_geometry_block(en);
    write_extremes_block(en);
    write_collision_block(en);
    write_ejection_block(en);
}

}  // namespace zelk
