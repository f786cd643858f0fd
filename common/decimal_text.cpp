#include "common/decimal_text.h"

#include <charconv>
#include <cmath>

namespace zelk {

NumberProblem read_decimal(std::string_view text, double& value) {
    if (text.empty()) return NumberProblem::empty;
    const char* first = text.data();
    const char* const last = first + text.size();
    // from_chars takes a minus sign only; a plus sign is common in catalogs,
    // but not one followed by another sign.
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+') return NumberProblem::not_a_number;
    }
    double read = 0;
    const auto [end, error] = std::from_chars(first, last, read, std::chars_format::general);
    if (error == std::errc::result_out_of_range) return NumberProblem::out_of_range;
    if (error != std::errc{} || end != last || !std::isfinite(read)) return NumberProblem::not_a_number;
    value = read;
    return NumberProblem::none;
}

std::optional<double> decimal_from_text(std::string_view text) {
    double value = 0;
    if (read_decimal(text, value) != NumberProblem::none) return std::nullopt;
    return value;
}

}  // namespace zelk
