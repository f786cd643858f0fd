// Everything one run of zelk-map is asked to make.
#pragma once

#include <string>

#include "map/figure.h"
#include "map/grid.h"

namespace zelk::map {

struct MapRequest {
    GridLayout grid;
    FigureRequest figure;
    std::string data_path;      // the grid as CSV; empty: none
    bool show_timings = false;  // report how long evaluating and drawing took
};

}  // namespace zelk::map
