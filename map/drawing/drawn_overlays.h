// Which of the lines over the cells an (a, e) map draws. The drawing
// (ae_figure.cpp) and the legend both ask here, so that the legend names
// exactly the lines that are on the picture; nothing here needs PLplot.
#pragma once

#include "map/evaluation/ae_map.h"

namespace zelk::map {

struct DrawnOverlays {
    bool perihelion = false;   // q = a_p: the curve e = 1 - a_p/a meets the map
    bool aphelion = false;     // Q = a_p: the curve e = a_p/a - 1 meets the map
    bool planet_a = false;     // a = a_p: the planet's semimajor axis lies strictly inside the a range
    bool tisserand_3 = false;  // T = 3: the cells' Tisserand parameters pass 3 between two neighbours
};

// drawn_overlays: the lines that the map of `layout`, evaluated as
// `raster`, draws over its cells.
//
// Given: the layout and the raster (each cell's Tisserand parameter).
// Returns: one flag per line, true when the line has a part on the map.
//
// Notes: the T = 3 contour is drawn through the cell centres (PLplot's
// plcont), so it exists exactly when two cells that are neighbours along a or
// along e have Tisserand parameters on either side of 3 (one below, the
// other not).
DrawnOverlays drawn_overlays(const AeLayout& layout, const Raster& raster);

// tisserand_3_crossed: true when some two neighbouring cells of a map of
// orbits have Tisserand parameters on either side of TISSERAND_LIMIT (3).
bool tisserand_3_crossed(const Raster& raster);

}  // namespace zelk::map
