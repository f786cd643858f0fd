// The colours of a map and its cells: PLplot's two colour tables as the map
// uses them (the palette, colour map 0, for ink, lines and legend boxes;
// colour map 1 for the cells), and the cells drawn as two images in the
// current PLplot window: the outcomes in their own colours, then the values
// through viridis.
#pragma once

#include "map/drawing/figure_style.h"
#include "map/evaluation/colour_scale.h"
#include "map/evaluation/raster.h"

namespace zelk::map {

// Loads the fixed colours into colour map 0, and from FIRST_OUTCOME_SLOT on
// one slot per row of `outcomes`: row k in slot FIRST_OUTCOME_SLOT + k.
void use_palette(OutcomeTable outcomes);

// Colour map 1 as viridis, for the cells' values and the colour bar.
void use_viridis();

// Draws the cells of `raster`, spread evenly over the drawn axes: every
// cell without a value in the colour of its outcome, then, when the scale
// has any value, every cell with one, clamped to the scale, through
// viridis. Leaves colour map 1 as viridis when values were drawn.
void draw_cells(const Raster& raster, const ColourScale& scale);

}  // namespace zelk::map
