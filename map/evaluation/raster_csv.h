// A map as a CSV file: one row per cell, for any kind of map.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "map/evaluation/raster.h"

namespace zelk::map {

// Columns a kind of map writes after a line's own: their header (each name
// preceded by a comma) and what a cell's line gets (",CELL..." appended),
// from the cell's centre (x, y).
struct FurtherColumns {
    std::string header;
    std::function<void(std::string& line, double x, double y)> append;
};

// Writes a header line "X,Y,VALUE,outcome" (the raster's column names),
// then one line per cell: the rows of constant y from the lowest up, within
// a row from the lowest x; each line the cell's centre (x, y), its value
// (empty when it has none) and its outcome's key, then the `further`
// columns when given. Numbers are in the shortest form that reads back to
// the same double. Returns false when writing failed.
bool write_raster_csv(const Raster& raster, std::FILE* file, const FurtherColumns* further = nullptr);

}  // namespace zelk::map
