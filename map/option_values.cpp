#include "map/option_values.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "model/planets.h"

namespace zelk::map {

namespace {

// Splits at the only `separator` in text; nothing when there is not exactly one.
std::optional<std::pair<std::string_view, std::string_view>> split_once(std::string_view text,
                                                                         char separator) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos || text.find(separator, at + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

std::optional<double> number_from_text(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> integer_from_text(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::pair<double, double>> number_pair_from_text(std::string_view text, char separator) {
    const auto parts = split_once(text, separator);
    if (!parts) return std::nullopt;
    const auto first = number_from_text(parts->first);
    const auto second = number_from_text(parts->second);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

std::optional<std::pair<int, int>> integer_pair_from_text(std::string_view text) {
    auto parts = split_once(text, 'x');
    if (!parts) parts = split_once(text, 'X');
    if (!parts) return std::nullopt;
    const auto first = integer_from_text(parts->first);
    const auto second = integer_from_text(parts->second);
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

std::optional<std::int32_t> planet_from_text(std::string_view text) {
    if (const auto number = integer_from_text(text)) {
        if (is_planet_number(*number)) return *number;
        return std::nullopt;
    }
    if (const std::int32_t number = planet_number_by_name(text)) return number;
    return std::nullopt;
}

}  // namespace zelk::map
