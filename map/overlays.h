// Lines drawn over the cells: where the body's perihelion or aphelion lies
// at the planet's distance, the planet's semimajor axis, and the Tisserand
// = 3 contour. Each line has a halo so that it stays visible on any colour.
#pragma once

#include "map/grid.h"

namespace zelk::map {

// q = a_p, Q = a_p and a = a_p, in the current PLplot window.
void draw_orbit_lines(const Grid& grid, double scale);

// The Tisserand = 3 contour through the cells' Tisserand parameters.
void draw_tisserand_3_contour(const Grid& grid, double scale);

}  // namespace zelk::map
