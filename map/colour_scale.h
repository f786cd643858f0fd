// The range of values that the colour map spans.
#pragma once

#include <optional>

#include "map/grid.h"

namespace zelk::map {

struct ValueRange {
    double lo;
    double hi;
};

struct ColourScale {
    bool any_value = false;  // false: no cell has a value, nothing to scale
    double lo = 0;           // value at the bottom of the colour map
    double hi = 1;           // value at the top (hi > lo)
    bool values_below = false;  // some values lie below lo (drawn in lo's colour)
    bool values_above = false;  // some values lie above hi (drawn in hi's colour)
};

// The scale for `grid`: the chosen range, or else the values' own range
// (widened by HALF_WIDTH_OF_FLAT_SCALE each way when all values are equal).
ColourScale colour_scale(const Grid& grid, const std::optional<ValueRange>& chosen);

inline constexpr double HALF_WIDTH_OF_FLAT_SCALE = 0.5;

}  // namespace zelk::map
