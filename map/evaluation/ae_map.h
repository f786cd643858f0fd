// The (a, e) map: one planet and inclination, one quantity of the report
// of an orbit, over semimajor axis and eccentricity; each cell the orbit
// at its centre (evaluate_orbit_cell).
#pragma once

#include <cstdint>
#include <string>

#include "map/evaluation/orbit_quantities.h"
#include "map/evaluation/raster.h"

namespace zelk::map {

struct AeLayout {
    std::int32_t planet = 0;  // 1..8
    double inc_deg = 0;       // inclination to the planet's plane, degrees
    OrbitQuantity quantity = OrbitQuantity::t_col;
    Axis a_axis;  // semimajor axis, au
    Axis e_axis;  // eccentricity
};

// Evaluates every cell of `layout`, spreading the rows over `threads`
// threads (1 or more). The raster's columns are a_au, e and the quantity's;
// it keeps each cell's Tisserand parameter.
Raster evaluate_ae_map(const AeLayout& layout, int threads);

// empty_ae_map_warning: the warning of the map of `layout`, evaluated as
// `raster`, when no cell has a value.
//
// Returns: what the cells are instead (reasons_without_value), and the
//   first of these ranges that shows values, each evaluated here on the
//   map's own cells (`threads` threads): --a-range with the default
//   semimajor axes for the map's eccentricities; that with --e-range 0:1; a
//   range of a up to 100 a_p with --e-range 0:1 (for t_ejec, where only
//   very eccentric orbits can be ejected); or that none of them does.
std::string empty_ae_map_warning(const AeLayout& layout, const Raster& raster, int threads);

}  // namespace zelk::map
