// One run of zelk-map: evaluate the map, write the data files, draw.
#pragma once

#include "map/program/map_request.h"

namespace zelk::map {

// Makes what `request` asks for. The picture and the data files replace
// their targets only when all are complete. Returns the exit status:
//   EXIT_DONE           everything was written;
//   EXIT_ROWS_SKIPPED   everything was written, but rows of a --points
//                       catalog could not be read (one line each on standard
//                       error) and their objects are missing;
//   EXIT_TROUBLE        nothing was written: an output file cannot be
//                       written, or a --points catalog cannot be read or
//                       used (one line on standard error).
// A map written whole that shows no value, or every value in one end
// colour, or no object of a catalog, gets a warning line on standard error
// (map_warnings.h) and the status it would have had.
int make_map(const MapRequest& request);

}  // namespace zelk::map
