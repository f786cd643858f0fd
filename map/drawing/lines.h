// Lines drawn over the cells of a map, each with a halo so that it stays
// visible on any colour: polylines, and the Tisserand = 3 contour of a map
// of orbits.
#pragma once

#include <vector>

#include "map/drawing/figure_style.h"
#include "map/evaluation/raster.h"

namespace zelk::map {

// Draws a polyline (window coordinates) twice: wide in the `halo` colour,
// then in `ink` with the PLplot line style `style`; `scale` multiplies the
// line widths.
void draw_haloed(const std::vector<double>& x, const std::vector<double>& y, int style, PaletteSlot ink,
                 PaletteSlot halo, double scale);

// The Tisserand = 3 contour through the Tisserand parameters of the cells
// of a map of orbits, at the cells' centres in the current window.
void draw_tisserand_3_contour(const Raster& raster, double scale);

}  // namespace zelk::map
