// The cells of a map drawn as two images in the current PLplot window: the
// outcomes in their own colours, then the values through viridis.
#pragma once

#include "map/colour_scale.h"
#include "map/grid.h"

namespace zelk::map {

// Draws every cell that has no value in its outcome's colour. Leaves colour
// map 1 as the outcome colours.
void draw_outcome_layer(const Grid& grid);

// Draws every cell that has a value, clamped to the scale, through viridis.
// Leaves colour map 1 as viridis.
void draw_value_layer(const Grid& grid, const ColourScale& scale);

}  // namespace zelk::map
