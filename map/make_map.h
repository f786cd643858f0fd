// One run of zelk-map: evaluate the grid, write the data file, draw.
#pragma once

#include "map/map_request.h"

namespace zelk::map {

// Makes what `request` asks for. Returns the exit status: 0, or
// EXIT_FAILURE_AT_RUN after a one-line message on standard error when an
// output file cannot be written.
int make_map(const MapRequest& request);

}  // namespace zelk::map
