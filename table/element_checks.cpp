#include "table/element_checks.h"

namespace zelk::table {

const char* element_check_message(double a_au, double e, double inc_deg) {
    if (a_au <= 0.0) return "a must be > 0";
    if (e <= 0.0 || e >= 1.0) return "e must be 0 < e < 1";
    if (inc_deg <= 0.0 || inc_deg >= 180.0) return "i must be 0 < i <180";
    return nullptr;
}

}  // namespace zelk::table
