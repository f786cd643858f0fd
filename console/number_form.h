// The console form of a number in a list-directed record: one blank, a sign
// position ("-" or blank), then the magnitude as printf "%.9G" would write it
// with a decimal point forced ("3.", "1.E-05") and the leading zero kept
// ("0.5"). Zero of either sign is "0.".
#pragma once

#include <cstddef>

namespace zelk {

// Longest form: blank, sign, "1.23456789E-100" and room to spare.
inline constexpr std::size_t NUMBER_FORM_CAPACITY = 24;

// Writes the console form of `value` into `out` (NUMBER_FORM_CAPACITY bytes,
// not terminated) and returns its length, 4 to 17 characters.
std::size_t format_number(double value, char* out);

}  // namespace zelk
