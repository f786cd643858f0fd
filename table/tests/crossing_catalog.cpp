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

std::string oriented_catalog(int rows, int bad_every) {
    std::string catalog = "name,a,e,i,om,w\n";
    for (int k = 0; k < rows; ++k) {
        const double a = 0.3 + (k % 1009) * 0.04;
        const std::string e = bad_every != 0 && k % bad_every == bad_every - 1 ? "" : std::to_string((k % 997) * 0.001);
        const double inc = (k % 983) * 0.18;
        const double node = (k % 977) * 0.37;
        const double peri = (k % 971) * 0.37;
        catalog += "body " + std::to_string(k) + "," + std::to_string(a) + "," + e + "," + std::to_string(inc) + "," +
                   std::to_string(node) + "," + std::to_string(peri) + "\n";
    }
    return catalog;
}

}  // namespace zelk::table::testing
