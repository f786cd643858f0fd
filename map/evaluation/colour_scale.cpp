#include "map/evaluation/colour_scale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zelk::map {

ValueExtent value_extent(const Raster& raster) {
    ValueExtent values;
    for (const RasterCell& cell : raster.cells) {
        if (const std::optional<double> value = value_of(cell)) values.add(*value);
    }
    return values;
}

std::optional<ValueRange> central_range(const Raster& raster) {
    std::vector<double> values;
    for (const RasterCell& cell : raster.cells) {
        if (const std::optional<double> value = value_of(cell)) values.push_back(*value);
    }
    if (values.empty()) return std::nullopt;
    const auto tail = static_cast<std::size_t>(CENTRAL_RANGE_TAIL * static_cast<double>(values.size()));
    std::nth_element(values.begin(), values.begin() + tail, values.end());
    const double lo = values[tail];
    std::nth_element(values.begin(), values.end() - 1 - tail, values.end());
    const double hi = values[values.size() - 1 - tail];
    if (!range_drawable(lo, hi)) return std::nullopt;
    return ValueRange{lo, hi};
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
        if (!range_drawable(scale.lo, scale.hi)) {
            const double centre = scale.lo + (scale.hi - scale.lo) / 2.0;
            const double half_width = std::max(HALF_WIDTH_OF_FLAT_SCALE, FLAT_SCALE_SHARE * std::fabs(centre));
            scale.lo = centre - half_width;
            scale.hi = centre + half_width;
        }
    }
    return scale;
}

}  // namespace zelk::map
