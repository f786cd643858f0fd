// One run of zelk-map: evaluate the grid, write the data file, draw.
#pragma once

#include "map/command_line.h"

namespace zelk::map {

// Makes what `request` asks for. The picture and the data file replace
// their targets only when both are complete. Returns the exit status:
// EXIT_DONE, or EXIT_TROUBLE after a one-line message on standard error when
// an output file cannot be written. A map written whole that shows no value,
// or every value in one end colour, gets a warning line on standard error
// (map_warnings.h) and still EXIT_DONE.
int make_map(const MapRequest& request);

}  // namespace zelk::map
