// The b-plane grid as a CSV file: one row per point.
#pragma once

#include <cstdio>

#include "map/bplane_grid.h"

namespace zelk::map {

// Writes a header line "xi_rp,zeta_rp,<value column>,outcome", then one line
// per point (a cell's centre), zeta rows from the lowest zeta up, xi from
// the lowest within each row; xi and zeta in planetary radii. Numbers are in
// the shortest form that reads back to the same double; the value is empty
// when the point has none (outcome other than bound). Returns false when
// writing failed.
bool write_bplane_csv(const BPlaneGrid& grid, std::FILE* file);

}  // namespace zelk::map
