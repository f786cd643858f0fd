// The b-plane map of a real approach: the b-plane figure (bplane_figure.h)
// with the approach named in the title and its b-plane point marked, and
// the approaches of --points files marked over the circles.
#pragma once

#include <string>
#include <vector>

#include "map/drawing/figure.h"
#include "map/evaluation/approach_map.h"

namespace zelk::map {

// approach_figure: the figure of `map` (evaluate_approach_map) with its
// circles, titled for the approach, the approach's own point (own) marked
// as a larger diamond and `marks` (planetary radii) as small dots. The
// figure refers to its arguments, which must outlive its drawing.
Figure approach_figure(const BPlaneMap& map, const std::vector<ResonanceCircle>& circles, int largest,
                       const ApproachLayout& layout, const BPlanePosition& own, const std::vector<BPlanePosition>& marks);

// The title: planet, the approach's name and v-infinity, e.g. "Earth,
// Apophis-like 2029, v∞ = 5.86 km/s, U = 0.197".
std::string approach_title(const ApproachLayout& layout);

}  // namespace zelk::map
