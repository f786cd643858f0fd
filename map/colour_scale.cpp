#include "map/colour_scale.h"

#include <algorithm>
#include <limits>

namespace zelk::map {

ColourScale colour_scale(const Grid& grid, const std::optional<ValueRange>& chosen) {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    for (const Cell& cell : grid.cells) {
        if (cell.outcome != CellOutcome::ok) continue;
        lowest = std::min(lowest, cell.value);
        highest = std::max(highest, cell.value);
    }

    ColourScale scale;
    scale.any_value = lowest <= highest;
    if (chosen) {
        scale.lo = chosen->lo;
        scale.hi = chosen->hi;
        scale.values_below = scale.any_value && lowest < scale.lo;
        scale.values_above = scale.any_value && highest > scale.hi;
    } else if (scale.any_value) {
        scale.lo = lowest;
        scale.hi = highest;
        if (!(scale.lo < scale.hi)) {
            scale.lo -= HALF_WIDTH_OF_FLAT_SCALE;
            scale.hi += HALF_WIDTH_OF_FLAT_SCALE;
        }
    }
    return scale;
}

}  // namespace zelk::map
