// What the legend below a map lists: the outcome colours that occur on the
// map, then the lines that are drawn, and nothing else. Nothing here needs
// PLplot, so that the tests can read the legend without a picture.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "map/bplane_grid.h"
#include "map/drawn_overlays.h"
#include "map/grid.h"
#include "map/points_selection.h"

namespace zelk::map {

// What stands before an entry's text.
enum class LegendSample {
    box,     // a box of the entry's colour
    line,    // a line of its colour and style
    symbol,  // its symbol (a character) in its colour
};

struct LegendEntry {
    std::string text;        // PLplot text (escapes such as #d and #u)
    LegendSample sample;
    int colour;              // palette slot (figure_style.h)
    int line_style = 1;      // PLplot line style; lines only
    std::string symbol = {};  // UTF-8; symbols only
};

// legend_entries: the legend of the map of `grid`, in the order drawn.
//
// Given: the grid (outcomes, layout and Tisserand parameters of its cells).
// Returns: a colour box for every outcome other than ok that some cell has,
// in the order of CELL_OUTCOMES; then a line for each of q = a_p, Q = a_p,
// a = a_p and T = 3 that the map draws (drawn_overlays.h). Empty when the
// map has only values and no line. The second form takes the lines that the
// figure has already found (drawn_overlays(grid)).
std::vector<LegendEntry> legend_entries(const Grid& grid);
std::vector<LegendEntry> legend_entries(const Grid& grid, const DrawnOverlays& drawn);

// points_legend_entries: one entry per catalog of `selections`, in order:
// the symbol of its marker (MARKER_STYLES) and "NAME: N drawn", NAME the
// file's name without its directories and N the objects drawn.
std::vector<LegendEntry> points_legend_entries(const std::vector<PointsSelection>& selections);

// bplane_legend_entries: the legend of a b-plane map.
//
// Given: the grid, whether the collision disc's edge meets the window, how
//   many Valsecchi circles are drawn and the largest k and h.
// Returns: a colour box for the collision disc when its edge meets the
//   window (with its radius), and for each other outcome than bound that
//   some point has, in the order of POINT_OUTCOMES; then a line for the
//   circles when any is drawn.
std::vector<LegendEntry> bplane_legend_entries(const BPlaneGrid& grid, bool disc_drawn, std::size_t circles_drawn,
                                               int largest);

// plplot_literal: `text` as PLplot text that shows it as it stands (its
// escape character '#' doubled).
std::string plplot_literal(std::string_view text);

}  // namespace zelk::map
