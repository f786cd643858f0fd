// The collisions of a population: the intrinsic collision probability and
// the impact speeds (model/collision/intrinsic_collision.h) summed over
// every pair of one set of orbits, or over every orbit of one set against
// every orbit of another, as Bottke et al. (1994) and Farinella & Davis
// (1992) average the main belt.
//
// The pairs are taken row by row (a row: one orbit of the first set and
// its partners, in order), each row's sums kept apart and the rows summed
// in order at the end: the results are the same bit for bit however many
// threads take the rows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "model/collision/intrinsic_collision.h"

namespace zelk::table {

struct PopulationRequest {
    std::span<const CollisionOrbit> first;
    std::span<const CollisionOrbit> second;  // empty: the pairs within `first`
    double regularisation_radius_au = 0;     // the singular pairs' smoothing radius
    std::span<const double> bin_edges_kms;   // empty: no histogram
    std::size_t threads = 1;
};

struct PopulationCollisions {
    std::uint64_t bodies = 0;     // orbits of `first` (and of `second`)
    std::uint64_t pairs = 0;      // the pairs taken
    std::uint64_t meeting = 0;    // pairs whose radial ranges overlap
    std::uint64_t tangent = 0;    // of those, regularised over the radius
    std::uint64_t coplanar = 0;   // of those, regularised in latitude
    std::uint64_t comoving = 0;   // of those, sharing a velocity somewhere
    // Means over all pairs, those that never meet counted with P_i = 0.
    double p_i_mean_km2yr = 0;
    double p_i_median_km2yr = 0;
    // The impact speeds (at infinity) weighted by the pairs' rates: the
    // mean and rms over the population's collisions; NaN when no pair meets.
    double u_mean_kms = 0;
    double u_rms_kms = 0;
    // With bins: per bin, the mean over all pairs of the part of P_i whose
    // U lies in the bin (km^-2 yr^-1; with the part outside every bin they
    // add up to p_i_mean_km2yr), and the centre of the bin of the largest
    // rate per km/s (NaN when every bin is empty).
    std::vector<double> bin_p_i_km2yr;
    double outside_p_i_km2yr = 0;
    double u_most_probable_kms = 0;
};

// population_collisions: the sums of the request.
//
// Given: the request; `progress`, called on the calling thread now and
//   then with the number of pairs done, returns false to stop the run.
// Returned: the results, or nothing when stopped.
std::optional<PopulationCollisions> population_collisions(const PopulationRequest& request,
                                                          const std::function<bool(std::uint64_t)>& progress);

// The number of pairs of a request: n (n - 1) / 2 within one set, n m
// across two.
std::uint64_t population_pairs(std::size_t first, std::size_t second);

}  // namespace zelk::table
