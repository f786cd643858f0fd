// The checks the calculator makes on orbital elements before evaluating
// them, with the calculator's own messages.
#pragma once

namespace zelk::table {

// Given a (au), e and inc_deg (degrees), returns the message of the first
// check that fails, or nullptr when the elements are accepted:
//   a <= 0                 "a must be > 0"
//   e <= 0 or e >= 1       "e must be 0 < e < 1"
//   inc <= 0 or inc >= 180 "i must be 0 < i <180"
// These must stay the calculator's checks and texts word for word: a
// catalog row gets exactly the answer the dialogue would give.
const char* element_check_message(double a_au, double e, double inc_deg);

}  // namespace zelk::table
