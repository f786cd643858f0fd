// The error of the theory's Delta a at typical b over the encounter's speed
// U and direction theta: the region where a slow encounter makes the theory
// unreliable, and the slow-encounter speed of each direction read from it.
// At the same U an orbit met at theta above 90 degrees (inside the planet's
// orbit, overtaken by the planet) is followed by the planet for longer than
// one met at theta below 90 degrees, and the Sun's pull during the passage
// matters more (docs/trust.md).
#pragma once

#include <cstdint>
#include <vector>

#include "validation/accuracy_statistics.h"
#include "validation/encounter_comparison.h"

namespace zelk::validation {

struct DirectionGrid {
    std::vector<double> u;             // encounter velocities, planet's circular speed
    std::vector<double> theta_deg;     // angle of U from the planet's velocity
    std::vector<double> phi_deg;       // angle of U about Y from Z towards X (sets the case)
    std::vector<double> b_over_sigma;  // impact parameters, collision radii (typical b)
    std::vector<double> psi_deg;       // angle of the point about the planet
};

// The grid of the full run (validation/run-directions): U 0.035 to 2.4,
// theta 10 to 170 degrees every 10, eight phi, b 1.1 to 4 collision radii,
// twelve points about the planet at each.
DirectionGrid full_direction_grid();

// A handful of encounters for the test suite.
DirectionGrid quick_direction_grid();

// One (U, theta) of the grid measured over its phi, b and psi.
struct DirectionCell {
    double u = 0, theta_deg = 0;
    int encounters = 0;       // every sample (0: the grid has no bound orbit there)
    int compared = 0;         // both sides bound: Delta a compared
    int bound_one_side = 0;   // the theory and the integration disagree on whether the body stays bound
    Spread delta_a;           // relative error of Delta a (encounter_comparison.h)
    double spread_median = 0; // median change of the integrated Delta a read at 2 or 8 Hill radii
};

struct DirectionAccuracy {
    std::int32_t planet = 0;
    std::vector<double> u, theta_deg;   // the grid's, ascending
    std::vector<double> b_over_sigma;   // the grid's impact parameters, collision radii
    std::vector<DirectionCell> cells;   // cells[iu * theta_deg.size() + it]
    // Per theta: the U below which some U's median error exceeds
    // CAVEAT_ERROR (slow_speed_from_above).
    std::vector<double> slow_u;

    const DirectionCell& cell(std::size_t iu, std::size_t it) const { return cells[iu * theta_deg.size() + it]; }
};

// measure_directions: every encounter of the grid for one planet.
DirectionAccuracy measure_directions(std::int32_t planet, const DirectionGrid& grid,
                                     const ComparisonSettings& settings);

// slow_speed_from_above: the U above which the median errors of every
// sampled U stay at or below CAVEAT_ERROR, going down from the fastest U
// to the fastest above it, interpolated in log U and log error; U without
// a measurement (error NaN) are passed over. 0 when every U is at or below,
// infinity when the fastest measured is above.
double slow_speed_from_above(const std::vector<double>& u, const std::vector<double>& median_error);

}  // namespace zelk::validation
