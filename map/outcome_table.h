// What the tables of outcomes (cell_outcomes.h, bplane_outcomes.h) share:
// row k describes outcome k, and each row has a colour.
#pragma once

#include <cstddef>
#include <vector>

#include "map/figure_style.h"

namespace zelk::map {

// True when row k of `table` describes outcome k, for every row.
template <typename Table>
constexpr bool rows_in_order(const Table& table) {
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (static_cast<std::size_t>(table[k].outcome) != k) return false;
    }
    return true;
}

// The colours of a table's rows, in its order.
template <typename Table>
std::vector<Rgb> colours_of(const Table& table) {
    std::vector<Rgb> colours;
    for (const auto& row : table) colours.push_back(row.colour);
    return colours;
}

}  // namespace zelk::map
