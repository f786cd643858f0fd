#include "table/number_field.h"

#include <charconv>
#include <cmath>

namespace zelk::table {

NumberProblem read_number(std::string_view text, double& value) {
    if (text.empty()) return NumberProblem::empty;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign only; a plus sign is common in catalogs.
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) return NumberProblem::out_of_range;
    if (error != std::errc{} || end != last || !std::isfinite(value)) return NumberProblem::not_a_number;
    return NumberProblem::none;
}

}  // namespace zelk::table
