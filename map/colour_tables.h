// PLplot's two colour tables as the map uses them: the palette (colour map
// 0) for ink, lines and legend boxes, and colour map 1 for the cells.
#pragma once

#include "map/cell.h"
#include "map/figure_style.h"

namespace zelk::map {

// Loads PALETTE into colour map 0.
void use_palette();

// Colour map 1 as viridis, for the cells' values and the colour bar.
void use_viridis();

// Colour map 1 as one colour per cell outcome, entry k for the outcome of
// value k: a value of k + 0.5 over the range 0 .. CELL_OUTCOME_COUNT picks it.
void use_outcome_colours();

// The palette slot of an outcome's colour (ok: the background).
PaletteSlot outcome_slot(CellOutcome outcome);

}  // namespace zelk::map
