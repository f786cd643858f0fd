// What the colours and lines of a map mean: the colour bar beside the map
// and the legend below it.
#pragma once

#include <string_view>
#include <vector>

#include "map/drawing/legend_entries.h"
#include "map/evaluation/colour_scale.h"

namespace zelk::map {

// The colour bar for `colour`, right of the map, labelled `label` (the
// quantity and its unit, PLplot text); arrows at an end mark values beyond
// it. Needs colour map 1 as viridis.
void draw_colour_bar(const ColourScale& colour, std::string_view label);

// The legend at the foot of the page: `entries` in rows of LEGEND_COLUMNS
// (none when there is nothing to name). Sets the viewport to the whole page.
// Returns the height of its top above the page's bottom edge, normalised
// page coordinates (0 when there is no legend).
double draw_legend(const std::vector<LegendEntry>& entries, double scale);

}  // namespace zelk::map
