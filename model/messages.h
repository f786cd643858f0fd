// The calculator's fixed texts for orbits that get no report.
#pragma once

#include "model/encounter.h"

namespace zelk {

// The message for elements out of range, checked in this order: a (au) must
// be positive, 0 < e < 1, 0 < inc_deg < 180 (degrees). nullptr when the
// elements are accepted.
const char* element_check_message(double a, double e, double inc_deg);

// The message for an orbit beyond the theory ("CLOSE ENCOUNTERS IMPOSSIBLE",
// "THE METHOD FAILS BECAUSE Ux IS NEAR 0"); nullptr for ok.
const char* applicability_message(Applicability outcome);

}  // namespace zelk
