// The summary zelk-table writes for a population (--pairs,
// --target-catalog): one CSV table in long form, a quantity a row,
//
//   quantity,value,u_from_kms,u_to_kms
//   bodies,682,,
//   ...
//   p_i_bin_km2yr,1.23e-19,4,4.5
//
// values in the shortest text that reads back to the same double (empty
// where there is none), the histogram's bins with their edges in km/s.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "table/pair_population.h"

namespace zelk::table {

struct PopulationSummary {
    const PopulationCollisions& collisions;
    std::uint64_t target_bodies = 0;     // orbits of the second catalog; 0: pairs within one
    double regularisation_radius_km = 0;
    std::span<const double> bin_edges_kms;  // empty: no histogram
};

// The summary's text, every line ended by a newline.
std::string summary_text(const PopulationSummary& summary);

}  // namespace zelk::table
