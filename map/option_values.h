// Reading the values of zelk-map's options from their text: numbers, pairs
// such as 0.5:10 and 900x700, and planets by number or name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace zelk::map {

// The whole text as a finite number (no blanks, no trailing characters).
std::optional<double> number_from_text(std::string_view text);

// The whole text as a decimal integer.
std::optional<int> integer_from_text(std::string_view text);

// Two numbers separated by `separator`, as in "0.5:10".
std::optional<std::pair<double, double>> number_pair_from_text(std::string_view text, char separator);

// Two integers separated by x or X, as in "900x700".
std::optional<std::pair<int, int>> integer_pair_from_text(std::string_view text);

// A planet number 1..8, or a planet's name in any case ("jupiter", "Jupiter").
std::optional<std::int32_t> planet_from_text(std::string_view text);

}  // namespace zelk::map
