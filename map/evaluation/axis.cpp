#include "map/evaluation/axis.h"

#include <cmath>

namespace zelk::map {

double Axis::centre(int index) const {
    const double fraction = (index + 0.5) / cells;
    if (logarithmic) return lo * std::pow(hi / lo, fraction);
    return lo + (hi - lo) * fraction;
}

double Axis::drawn(double value) const { return logarithmic ? std::log10(value) : value; }

}  // namespace zelk::map
