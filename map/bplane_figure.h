// The whole picture of a b-plane map, drawn with PLplot into one file.
#pragma once

#include <string>
#include <vector>

#include "map/bplane_grid.h"
#include "map/figure.h"
#include "map/resonance_circles.h"

namespace zelk::map {

// Draws `grid` as a colour map over (xi, zeta) at equal scales (the colour
// bar spanning `request.value_range`, or else central_range), with the
// collision disc's edge, the Valsecchi circles `circles` (of k, h up to
// `largest`) and their labels, colour bar, legend, axes and title, and
// writes the picture to `fd`. Throws PlotFailure (plot_session.h) when the
// picture could not be drawn or written whole.
void draw_bplane_figure(const BPlaneGrid& grid, const std::vector<ResonanceCircle>& circles, int largest,
                        const FigureRequest& request, int fd);

// The title: planet, orbit and case, e.g. "Earth, a = 0.92 au, e = 0.19,
// i = 3.3°, desc-post" (the colour bar names the quantity).
std::string bplane_title(const BPlaneGrid& grid);

}  // namespace zelk::map
