#include "model/constants.h"

#include <cmath>

namespace zelk {

double compute_pi() { return std::atan(1.0) * 8.0 * 0.5; }

}  // namespace zelk
