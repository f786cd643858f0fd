// Lines drawn over the cells: where the body's perihelion or aphelion lies
// at the planet's distance, the planet's semimajor axis, and the Tisserand
// = 3 contour. Each line has a halo so that it stays visible on any colour.
#pragma once

#include <vector>

#include "map/drawn_overlays.h"
#include "map/figure_style.h"
#include "map/grid.h"

namespace zelk::map {

// Draws a polyline (window coordinates) twice: wide in the `halo` colour,
// then in `ink` with the PLplot line style `style`; `scale` multiplies the
// line widths.
void draw_haloed(const std::vector<double>& x, const std::vector<double>& y, int style, PaletteSlot ink,
                 PaletteSlot halo, double scale);

// Those of q = a_p, Q = a_p and a = a_p that `drawn` names, in the current
// PLplot window.
void draw_orbit_lines(const Grid& grid, const DrawnOverlays& drawn, double scale);

// The Tisserand = 3 contour through the cells' Tisserand parameters, when
// `drawn` names it.
void draw_tisserand_3_contour(const Grid& grid, const DrawnOverlays& drawn, double scale);

}  // namespace zelk::map
