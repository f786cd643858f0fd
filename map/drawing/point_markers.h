// The known objects of --points drawn as markers over the cells of a map
// of orbits ((a, e) or (a, i)).
#pragma once

#include <vector>

#include "map/evaluation/axis.h"
#include "map/evaluation/points_selection.h"

namespace zelk::map {

// Draws the drawn objects of every selection in the current PLplot window
// (a in its drawn coordinate, then e or i as `plane` says): selection k with MARKER_STYLES[k], the
// light edges of a catalog's markers first and then their dark insides, so
// that markers that overlap merge into one dark patch with one light edge.
// `width_px` and `height_px` are the picture's size; `scale` multiplies the
// markers' sizes as it does the line widths.
void draw_point_markers(const std::vector<PointsSelection>& selections, const PointsPlane& plane, int width_px,
                        int height_px, double scale);

}  // namespace zelk::map
