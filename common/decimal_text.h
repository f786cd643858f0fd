// Numbers as users and catalogs write them: decimal text with an optional
// sign, point and exponent ("2.77", "-0.5", "+1e-3", ".5", "3."), read to
// the nearest double. The same rule in every program and every field.
#pragma once

#include <optional>
#include <string_view>

namespace zelk {

enum class NumberProblem {
    none,          // `value` holds the number
    empty,         // the text is empty
    not_a_number,  // not decimal text ("+-3", "1.2.3", "0x10", " 3"), or
                   // infinity or NaN written out
    out_of_range,  // beyond the range of a double ("1e999")
};

// Reads the whole of `text`; on none, `value` holds the number.
NumberProblem read_decimal(std::string_view text, double& value);

// The whole of `text` as a finite number, or nothing.
std::optional<double> decimal_from_text(std::string_view text);

}  // namespace zelk
