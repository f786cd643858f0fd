// The calculator's fixed texts for orbits that get no report.
#pragma once

#include "model/encounter.h"

namespace zelk {

// The message for elements out of range, checked in this order: a (au) must
// be positive; the orbit must be an ellipse that is not a circle, 0 < e < 1;
// the inclination must not lie in the planet's orbital plane, where the
// collision probability (which divides by sin i) is infinite: 0 < inc_deg
// < 180 degrees. nullptr when the elements are accepted.
const char* element_check_message(double a, double e, double inc_deg);

// The message for an orbit beyond the theory ("CLOSE ENCOUNTERS IMPOSSIBLE",
// "THE METHOD FAILS BECAUSE Ux IS NEAR 0"); nullptr for ok.
const char* applicability_message(Applicability outcome);

}  // namespace zelk
