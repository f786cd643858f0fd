#include "console/records.h"
#include "console/report_blocks.h"

namespace zelk {

void write_extremes_block(const Encounter& en, double pi) {
    write_record({"maximum deflection angle of the planetoc velocity:"});
    write_record({"      gama max (degrees) =", en.gamma_max * 180.0 / pi});
    write_record({"extreme changes in semimajor axis:"});
    write_record({"      minimum a (au) =", en.a_min});
    // A negative a_max (also minus infinity for energy_max = 0) is unbound.
    if (en.a_max < 0.0) {
        write_record({"      maximum a (au) = INFINITE"});
    } else {
        write_record({"      maximum a (au) =", en.a_max});
    }
}

}  // namespace zelk
