// The grid as a CSV file: one row per cell.
#pragma once

#include <cstdio>

#include "map/grid.h"

namespace zelk::map {

// Writes a header line "a_au,e,<value column>,outcome", then one line per
// cell, e rows from the lowest e up, a from the lowest a within each row.
// Numbers are in the shortest form that reads back to the same double; the
// value is empty when the cell has none (outcome other than ok). Returns
// false when writing failed.
bool write_grid_csv(const Grid& grid, std::FILE* file);

}  // namespace zelk::map
