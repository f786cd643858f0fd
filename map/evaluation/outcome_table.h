// What a point of a map can show, for any kind of map: a table of outcomes,
// one row per outcome, with its key in the --data file, its colour, its
// legend text and the reason a warning gives for it. Row 0 is the outcome
// that has a value, coloured by the colour map; every other outcome is
// drawn in its own colour outside it. Nothing here needs PLplot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zelk::map {

struct Rgb {
    int r, g, b;  // 0..255
};

struct OutcomeStyle {
    std::uint8_t outcome;          // the row's own index: the kind's outcome, as a number
    std::string_view key;          // the outcome column of the --data file
    Rgb colour;                    // row 0: unused, the colour map decides
    std::string_view legend_text;  // PLplot text; row 0: none
    std::string_view reason;       // plain text, why the point has no value (for warnings); row 0: none
};

using OutcomeTable = std::span<const OutcomeStyle>;

// The row of the outcome that has a value.
inline constexpr std::uint8_t VALUED_OUTCOME = 0;

// The row of a kind's outcome (an enum whose values count the rows).
template <typename Outcome>
constexpr std::uint8_t row_of_outcome(Outcome outcome) {
    return static_cast<std::uint8_t>(outcome);
}

// True when row k of `table` describes outcome k, for every row.
template <typename Table>
constexpr bool rows_in_order(const Table& table) {
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (table[k].outcome != k) return false;
    }
    return true;
}

}  // namespace zelk::map
