// Numbers in a catalog field: decimal text with an optional sign, point and
// exponent ("2.77", "+1e-3", ".5"), read to the nearest double.
#pragma once

#include <string_view>

namespace zelk::table {

enum class NumberProblem {
    none,          // `value` holds the number
    empty,         // the field is empty
    not_a_number,  // not decimal text, or infinity or NaN
    out_of_range,  // beyond the range of a double
};

NumberProblem read_number(std::string_view text, double& value);

}  // namespace zelk::table
