// What a b-plane map shows beside its points: its title and axis labels at
// one scale, the legend, and over the points the collision disc's edge and
// the Valsecchi circles with their labels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "map/drawing/figure.h"
#include "map/drawing/legend_entries.h"
#include "map/evaluation/bplane_map.h"
#include "map/evaluation/resonance_circles.h"

namespace zelk::map {

// bplane_figure: the figure of `map` over (xi, zeta) at equal scales (the
// colour bar spanning central_range unless --value-range says otherwise),
// with the Valsecchi circles `circles` (of k, h up to `largest`). The
// figure refers to its arguments, which must outlive its drawing.
Figure bplane_figure(const BPlaneMap& map, const std::vector<ResonanceCircle>& circles, int largest);

// The title: planet, orbit and case, e.g. "Earth, a = 0.92 au, e = 0.19,
// i = 3.3°, desc-post" (the colour bar names the quantity).
std::string bplane_title(const BPlaneLayout& layout);

// bplane_legend_entries: the legend of a b-plane map.
//
// Given: the map, whether the collision disc meets the window, the radius
//   it is drawn with (drawn_disc_radius), how many Valsecchi circles are
//   drawn and the largest k and h.
// Returns: a colour box for the collision disc when it meets the window
//   (with its own radius, and "drawn larger" when it is), and for each
//   other outcome than bound that some point has, in the order of
//   BPLANE_OUTCOMES; then a line for the circles when any is drawn.
std::vector<LegendEntry> bplane_legend_entries(const BPlaneMap& map, bool disc_drawn, double disc_radius_rp,
                                               std::size_t circles_drawn, int largest);

}  // namespace zelk::map
