// The measured errors gathered into bins of U and b, and the thresholds of
// the slow-encounter and distant-encounter caveats read from them.
#pragma once

#include <cstdint>
#include <vector>

#include "validation/accuracy_sample.h"

namespace zelk::validation {

// Edges of the bins of U (planet's circular speed) and b (planetary radii;
// the last bin reaches to the Hill radius).
inline constexpr double U_EDGES[] = {0.03, 0.07, 0.15, 0.3, 0.6, 1.4};
inline constexpr double B_EDGES_RP[] = {1.0, 5.0, 15.0, 30.0, 60.0, 150.0, 1e9};
inline constexpr int U_BINS = 5;
inline constexpr int B_BINS = 6;

// The error above which a caveat is attached: 5% in Delta a.
inline constexpr double CAVEAT_ERROR = 0.05;

// "Typical b" for the slow-encounter threshold: the encounters from the
// collision radius to this many collision radii, where a close encounter
// changes the orbit most.
inline constexpr double TYPICAL_B_OVER_SIGMA = 4.0;

// Median and largest of a set of errors.
struct Spread {
    int count = 0;
    double median = 0;
    double worst = 0;
};

Spread median_and_worst(std::vector<double> values);

struct BinStatistics {
    int encounters = 0;     // every sample in the bin
    int not_compared = 0;   // not placed, collided, captured, or an unbound Delta a
    Spread delta_a;         // relative error of Delta a
    Spread e;               // absolute error of e'
    Spread inc_deg;         // absolute error of i', degrees
    double spread_median = 0;  // median spread of the integrated Delta a
};

struct PlanetAccuracy {
    std::int32_t planet = 0;
    double hill_rp = 0;  // Hill radius, planetary radii
    int encounters = 0, compared = 0, not_placed = 0, collided = 0, captured = 0, unbound = 0,
        not_read = 0;  // counts of every sample, by what became of it
    // Of the unbound: the encounters where the theory and the integration
    // disagree on whether the body stays bound, the cases ejection turns on
    // (counted apart from the Delta a errors, which need both bound), in
    // total and by bin of U.
    int unbound_integrated_only = 0;  // the theory leaves it bound, the integration does not
    int unbound_theory_only = 0;      // the integration leaves it bound, the theory does not
    int unbound_integrated_only_by_u[U_BINS] = {};
    int unbound_theory_only_by_u[U_BINS] = {};
    BinStatistics bins[U_BINS][B_BINS];
    // Per U of the grid: the median Delta a error at typical b, and the b
    // (planetary radii) beyond which the median error at each b stays above
    // CAVEAT_ERROR (infinity: never, within the Hill radius).
    std::vector<double> u;
    std::vector<double> typical_error;
    std::vector<double> distant_b_rp;
    double slow_u = 0;  // the slow-encounter threshold (slow_threshold)
};

// accuracy_of_planet: the statistics of one planet's measurements.
PlanetAccuracy accuracy_of_planet(std::int32_t planet, const std::vector<Measurement>& measurements);

// slow_threshold: the U at which, going up from the slowest U sampled, the
// median Delta a error at typical b first falls to CAVEAT_ERROR,
// interpolated in log U and log error between the two grid values about
// it; 0 when it is already below at the slowest U, infinity when never.
double slow_threshold(const std::vector<double>& u, const std::vector<double>& typical_error);

}  // namespace zelk::validation
