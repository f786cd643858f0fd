// The colours of a map and its cells: PLplot's two colour tables as the map
// uses them (the palette, colour map 0, for ink, lines and legend boxes;
// colour map 1 for the cells), and the cells drawn as two images in the
// current PLplot window: the outcomes in their own colours, then the values
// through viridis.
#pragma once

#include "map/cell_outcomes.h"
#include "map/colour_scale.h"
#include "map/figure_style.h"
#include "map/grid.h"

namespace zelk::map {

// Loads the fixed colours and one slot per cell outcome into colour map 0.
void use_palette();

// Colour map 1 as viridis, for the cells' values and the colour bar.
void use_viridis();

// Draws every cell that has no value in its outcome's colour. Leaves colour
// map 1 as the outcome colours.
void draw_outcome_layer(const Grid& grid);

// Draws every cell that has a value, clamped to the scale, through viridis.
// Leaves colour map 1 as viridis.
void draw_value_layer(const Grid& grid, const ColourScale& scale);

}  // namespace zelk::map
