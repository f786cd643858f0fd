#include "console/records.h"
#include "console/report_blocks.h"
#include "model/constants.h"

namespace zelk {

void write_collision_block(const Encounter& en) {
    write_record({"========COLLISION MEAN TIME (OPIK)=========="});
    write_record({"      Opik, t(col) Myrs =", en.t_col / YEARS_PER_MYR});
    if (en.ux2 < UX2_IMPRECISE && en.ux2 > 0.0) {
        write_record({"Method is not very precise because Ux is near 0 ***"});
    }
}

}  // namespace zelk
