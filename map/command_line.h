// zelk-map's command line, read with CLI11: everything one run is asked to
// make.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "map/bplane_grid.h"
#include "map/figure.h"
#include "map/grid.h"

namespace zelk::map {

// A b-plane map: its grid and the circles drawn over it.
struct BPlaneRequest {
    BPlaneLayout layout;
    int largest_resonance = 0;  // the Valsecchi circles k:h with k, h up to this
};

struct MapRequest {
    GridLayout grid;
    FigureRequest figure;
    std::string data_path;      // the grid as CSV; empty: none
    bool show_timings = false;  // report how long evaluating and drawing took

    std::vector<std::string> points_paths;  // catalogs whose objects are drawn (--points)
    std::optional<double> points_inc_deg;   // --points-inc, degrees; nothing: every inclination
    std::string points_data_path;  // the drawn objects as CSV; empty: none (no --data or no --points)

    std::optional<BPlaneRequest> bplane;  // a b-plane map instead of the (a, e) map of `grid`
};

// The map the command line asks for, or the exit status when the run ends
// here: after the help or the version (written to standard output), or
// after a usage error (one line on standard error).
std::variant<MapRequest, int> read_command_line(int argc, const char* const* argv);

}  // namespace zelk::map
