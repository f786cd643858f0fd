#include "map/colour_scale.h"

namespace zelk::map {

ValueExtent value_extent(const Grid& grid) {
    ValueExtent values;
    for (const Cell& cell : grid.cells) {
        if (cell.outcome == CellOutcome::ok) values.add(cell.value);
    }
    return values;
}

ColourScale colour_scale(const ValueExtent& values, const std::optional<ValueRange>& chosen) {
    ColourScale scale;
    scale.any_value = values.any();
    if (chosen) {
        scale.lo = chosen->lo;
        scale.hi = chosen->hi;
        scale.values_below = scale.any_value && values.lowest < scale.lo;
        scale.values_above = scale.any_value && values.highest > scale.hi;
    } else if (scale.any_value) {
        scale.lo = values.lowest;
        scale.hi = values.highest;
        if (!(scale.lo < scale.hi)) {
            scale.lo -= HALF_WIDTH_OF_FLAT_SCALE;
            scale.hi += HALF_WIDTH_OF_FLAT_SCALE;
        }
    }
    return scale;
}

}  // namespace zelk::map
