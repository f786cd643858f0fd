// The (a, i) map: one planet and eccentricity, one quantity of the report
// of an orbit, over semimajor axis and inclination (the plane in which the
// Tisserand parameter is read); each cell the orbit at its centre
// (evaluate_orbit_cell), as on the (a, e) map.
#pragma once

#include <cstdint>
#include <string>

#include "map/evaluation/orbit_quantities.h"
#include "map/evaluation/raster.h"

namespace zelk::map {

struct AiLayout {
    std::int32_t planet = 0;  // 1..8
    double e = 0;             // eccentricity, held fixed
    OrbitQuantity quantity = OrbitQuantity::t_col;
    Axis a_axis;  // semimajor axis, au
    Axis i_axis;  // inclination to the planet's plane, degrees
};

// Evaluates every cell of `layout`, spreading the rows over `threads`
// threads (1 or more). The raster's columns are a_au, i_deg and the
// quantity's; it keeps each cell's Tisserand parameter.
Raster evaluate_ai_map(const AiLayout& layout, int threads);

// empty_ai_map_warning: the warning of the map of `layout`, evaluated as
// `raster`, when no cell has a value.
//
// Returns: what the cells are instead (reasons_without_value), and
//   --a-range with the semimajor axes of the orbits of the map's
//   eccentricity that cross the planet's circle when that range shows
//   values (evaluated here on the map's own cells, `threads` threads); or
//   that it does not.
std::string empty_ai_map_warning(const AiLayout& layout, const Raster& raster, int threads);

}  // namespace zelk::map
