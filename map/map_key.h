// What the colours and lines of a map mean: the colour bar beside the map
// and the legend below it.
#pragma once

#include "map/colour_scale.h"
#include "map/grid.h"
#include "map/quantity.h"

namespace zelk::map {

// The colour bar for `colour`, right of the map, labelled with the quantity
// and its unit; arrows at an end mark values beyond it. Needs colour map 1
// as viridis.
void draw_colour_bar(const ColourScale& colour, const QuantityInfo& quantity);

// The legend below the map: the outcome colours that occur in `grid`, then
// the overlay lines that the map draws (legend_entries.h); none when there
// is nothing to name.
void draw_legend(const Grid& grid, double scale);

}  // namespace zelk::map
