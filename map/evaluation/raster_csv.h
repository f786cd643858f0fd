// A map as a CSV file: one row per cell, for any kind of map.
#pragma once

#include <cstdio>

#include "map/evaluation/raster.h"

namespace zelk::map {

// Writes a header line "X,Y,VALUE,outcome" (the raster's column names),
// then one line per cell: the rows of constant y from the lowest up, within
// a row from the lowest x; each line the cell's centre (x, y), its value
// (empty when it has none) and its outcome's key. Numbers are in the
// shortest form that reads back to the same double. Returns false when
// writing failed.
bool write_raster_csv(const Raster& raster, std::FILE* file);

}  // namespace zelk::map
