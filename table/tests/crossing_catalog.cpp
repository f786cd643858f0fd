#include "crossing_catalog.h"

namespace zelk::table::testing {

std::string crossing_catalog(int rows) {
    std::string catalog = "a,e,i\n";
    for (int k = 0; k < rows; ++k) {
        // Earth crossers: perihelion below 1 au, aphelion above.
        const double a = 1.1 + (k % 997) * 0.002;
        const double e = 0.2 + (k % 991) * 0.0007;
        const double inc = 0.5 + (k % 983) * 0.05;
        catalog += std::to_string(a) + "," + std::to_string(e) + "," + std::to_string(inc) + "\n";
    }
    return catalog;
}

}  // namespace zelk::table::testing
