#include "table/pair_population.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/worker_threads.h"

namespace zelk::table {

namespace {

// The sums of one row of pairs, in the pairs' order.
struct RowSums {
    double p = 0;         // sum of P_i
    double p_u = 0;       // sum of P_i <U>
    double p_u2 = 0;      // sum of P_i <U^2>
    double outside = 0;   // the parts of P_i outside every bin
    std::uint64_t meeting = 0, tangent = 0, coplanar = 0, comoving = 0;
};

class Rows {
public:
    explicit Rows(const PopulationRequest& request)
        : request_(request),
          within_(request.second.empty()),
          partners_(within_ ? request.first : request.second),
          bins_(request.bin_edges_kms.empty() ? 0 : request.bin_edges_kms.size() - 1),
          sums_(request.first.size()),
          histograms_(request.first.size() * bins_),
          p_values_(population_pairs(request.first.size(), request.second.size())) {
        std::uint64_t offset = 0;
        offsets_.reserve(request.first.size());
        for (std::size_t i = 0; i < request.first.size(); ++i) {
            offsets_.push_back(offset);
            offset += row_pairs(i);
        }
    }

    std::size_t count() const { return request_.first.size(); }
    std::uint64_t row_pairs(std::size_t i) const {
        return within_ ? partners_.size() - 1 - i : partners_.size();
    }

    // Takes the pairs of row i.
    void take(std::size_t i) {
        const CollisionOrbit& orbit = request_.first[i];
        RowSums& sums = sums_[i];
        const std::span<double> histogram(histograms_.data() + i * bins_, bins_);
        double* p_value = p_values_.data() + offsets_[i];
        for (std::size_t j = within_ ? i + 1 : 0; j < partners_.size(); ++j, ++p_value) {
            const IntrinsicCollision c = intrinsic_collision(orbit, partners_[j], request_.regularisation_radius_au);
            if (c.meeting != CollisionMeeting::meet) {
                *p_value = 0.0;
                continue;
            }
            *p_value = c.p_i_km2yr;
            sums.p += c.p_i_km2yr;
            sums.p_u += c.p_i_km2yr * c.u_mean_kms;
            sums.p_u2 += c.p_i_km2yr * (c.u_rms_kms * c.u_rms_kms);
            ++sums.meeting;
            sums.tangent += c.tangent;
            sums.coplanar += c.coplanar;
            sums.comoving += c.comoving;
            if (bins_ > 0) {
                sums.outside += impact_speed_histogram(orbit, partners_[j], request_.regularisation_radius_au,
                                                       request_.bin_edges_kms, histogram);
            }
        }
    }

    // The rows' sums, in row order.
    PopulationCollisions total() {
        PopulationCollisions result;
        result.bodies = request_.first.size();
        result.pairs = p_values_.size();
        RowSums all;
        std::vector<double> bins(bins_, 0.0);
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            const RowSums& row = sums_[i];
            all.p += row.p;
            all.p_u += row.p_u;
            all.p_u2 += row.p_u2;
            all.outside += row.outside;
            result.meeting += row.meeting;
            result.tangent += row.tangent;
            result.coplanar += row.coplanar;
            result.comoving += row.comoving;
            for (std::size_t k = 0; k < bins_; ++k) bins[k] += histograms_[i * bins_ + k];
        }
        const double pairs = static_cast<double>(result.pairs);
        result.p_i_mean_km2yr = all.p / pairs;
        result.u_mean_kms = all.p > 0 ? all.p_u / all.p : NAN;
        result.u_rms_kms = all.p > 0 ? std::sqrt(all.p_u2 / all.p) : NAN;
        // The median: the middle value, or the mean of the two middle values.
        const std::size_t middle = p_values_.size() / 2;
        std::nth_element(p_values_.begin(), p_values_.begin() + static_cast<std::ptrdiff_t>(middle), p_values_.end());
        result.p_i_median_km2yr = p_values_[middle];
        if (p_values_.size() % 2 == 0) {
            const double below = *std::max_element(p_values_.begin(), p_values_.begin() + static_cast<std::ptrdiff_t>(middle));
            result.p_i_median_km2yr = 0.5 * (below + result.p_i_median_km2yr);
        }
        if (bins_ > 0) {
            result.bin_p_i_km2yr.resize(bins_);
            for (std::size_t k = 0; k < bins_; ++k) result.bin_p_i_km2yr[k] = bins[k] / pairs;
            result.outside_p_i_km2yr = all.outside / pairs;
            const std::span<const double> edges = request_.bin_edges_kms;
            double densest = 0;
            result.u_most_probable_kms = NAN;
            for (std::size_t k = 0; k < bins_; ++k) {
                const double density = bins[k] / (edges[k + 1] - edges[k]);
                if (density > densest) {
                    densest = density;
                    result.u_most_probable_kms = 0.5 * (edges[k] + edges[k + 1]);
                }
            }
        }
        return result;
    }

private:
    const PopulationRequest& request_;
    bool within_;
    std::span<const CollisionOrbit> partners_;
    std::size_t bins_;
    std::vector<RowSums> sums_;
    std::vector<double> histograms_;  // bins_ a row
    std::vector<double> p_values_;    // every pair's P_i, in row order
    std::vector<std::uint64_t> offsets_;  // where each row's values begin
};

}  // namespace

std::uint64_t population_pairs(std::size_t first, std::size_t second) {
    const auto n = static_cast<std::uint64_t>(first);
    if (second == 0) return n < 2 ? 0 : n * (n - 1) / 2;
    return n * static_cast<std::uint64_t>(second);
}

std::optional<PopulationCollisions> population_collisions(const PopulationRequest& request,
                                                          const std::function<bool(std::uint64_t)>& progress) {
    Rows rows(request);
    std::atomic<std::size_t> next_row{0};
    std::atomic<std::uint64_t> pairs_done{0};
    std::atomic<bool> stop{false};
    const std::size_t parts = std::max<std::size_t>(1, std::min(request.threads, rows.count()));
    run_parts(parts, [&](std::size_t part) {
        while (!stop.load(std::memory_order_relaxed)) {
            const std::size_t i = next_row.fetch_add(1);
            if (i >= rows.count()) return;
            rows.take(i);
            const std::uint64_t done = pairs_done.fetch_add(rows.row_pairs(i)) + rows.row_pairs(i);
            if (part == 0 && !progress(done)) stop = true;
        }
    });
    if (stop) return std::nullopt;
    return rows.total();
}

}  // namespace zelk::table
