// The range of values that the colour map spans. Nothing here needs PLplot.
#pragma once

#include <limits>
#include <optional>

#include "map/evaluation/raster.h"

namespace zelk::map {

struct ValueRange {
    double lo;
    double hi;
};

// The lowest and highest of the values a picture's cells have; lowest >
// highest when no cell has a value.
struct ValueExtent {
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();

    bool any() const { return lowest <= highest; }
    void add(double value) {
        if (value < lowest) lowest = value;
        if (value > highest) highest = value;
    }
};

// The values of the cells of `raster` that have one.
ValueExtent value_extent(const Raster& raster);

struct ColourScale {
    bool any_value = false;  // false: no cell has a value, nothing to scale
    double lo = 0;           // value at the bottom of the colour map
    double hi = 1;           // value at the top (hi > lo)
    bool values_below = false;  // some values lie below lo (drawn in lo's colour)
    bool values_above = false;  // some values lie above hi (drawn in hi's colour)
};

// The scale for values spanning `values`: the chosen range (which must be
// range_drawable), or else the values' own range; when that is too narrow
// to draw (all values equal, or nearly), a range about their middle
// HALF_WIDTH_OF_FLAT_SCALE each way, or FLAT_SCALE_SHARE of the middle
// where that is more.
ColourScale colour_scale(const ValueExtent& values, const std::optional<ValueRange>& chosen);

inline constexpr double HALF_WIDTH_OF_FLAT_SCALE = 0.5;
// Beyond a middle of 500,000, half a unit is too narrow a range to draw.
inline constexpr double FLAT_SCALE_SHARE = 1e-6;

// central_range: the range of the values of `raster` without the
// CENTRAL_RANGE_TAIL share of them at each end, or nothing when that range
// is too narrow to draw (all but a few values equal, or nearly:
// range_drawable) or there is no value.
//
// Notes: near the collision disc one encounter turns the orbit far more
// than across the rest of the b-plane; a colour map spanning those few
// values would leave the rest, the keyholes among them, in one colour. The
// colour bar's arrows mark the values beyond.
std::optional<ValueRange> central_range(const Raster& raster);

// The share of a map's values left beyond each end of its default colour
// range: a few extreme cells (by the collision disc of a b-plane, along the
// border of the region where the planet cannot eject the body on an (a, e)
// map) would otherwise leave the rest in one shade.
inline constexpr double CENTRAL_RANGE_TAIL = 0.02;

}  // namespace zelk::map
