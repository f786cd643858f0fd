// The colours of a map and its cells: PLplot's two colour tables as the map
// uses them (the palette, colour map 0, for ink, lines and legend boxes;
// colour map 1 for the cells), and the cells drawn as two images in the
// current PLplot window: the outcomes in their own colours, then the values
// through viridis.
#pragma once

#include <functional>
#include <optional>
#include <span>

#include "map/cell_outcomes.h"
#include "map/colour_scale.h"
#include "map/figure_style.h"
#include "map/grid.h"

namespace zelk::map {

// Loads the fixed colours into colour map 0, and from FIRST_OUTCOME_SLOT on
// one slot per outcome of the picture's table: `outcome_colours`, row k in
// slot FIRST_OUTCOME_SLOT + k.
void use_palette(std::span<const Rgb> outcome_colours);

// The palette of the (a, e) maps: the outcomes of CELL_OUTCOMES.
void use_palette();

// Colour map 1 as viridis, for the cells' values and the colour bar.
void use_viridis();

// The outcome of cell (i, j) of a picture: a row of its outcome table, or
// nothing for a cell that has a value.
using OutcomeOfCell = std::function<std::optional<int>(int i, int j)>;
// The value of cell (i, j), or nothing for a cell drawn in an outcome's colour.
using ValueOfCell = std::function<std::optional<double>(int i, int j)>;

// Draws, over x_axis.cells x y_axis.cells cells spread evenly over the drawn
// axes, every cell that has an outcome in the colour of its row of
// `outcome_colours`. Leaves colour map 1 as those colours.
void draw_outcome_cells(const Axis& x_axis, const Axis& y_axis, std::span<const Rgb> outcome_colours,
                        const OutcomeOfCell& outcome_of);

// Draws every cell that has a value, clamped to the scale, through viridis.
// Leaves colour map 1 as viridis.
void draw_value_cells(const Axis& x_axis, const Axis& y_axis, const ColourScale& scale, const ValueOfCell& value_of);

// The two layers of an (a, e) map.
void draw_outcome_layer(const Grid& grid);
void draw_value_layer(const Grid& grid, const ColourScale& scale);

}  // namespace zelk::map
