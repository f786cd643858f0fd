// Medians over bins, and the crossings of CAVEAT_ERROR.
#include "validation/accuracy_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelk::validation {

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

int bin_of(double value, const double* edges, int bins) {
    for (int k = 0; k < bins; ++k) {
        if (value >= edges[k] && value < edges[k + 1]) return k;
    }
    return -1;
}

// Where log(error) crosses log(CAVEAT_ERROR) between (x0, e0) and (x1, e1),
// in log x.
double log_crossing(double x0, double e0, double x1, double e1) {
    const double s = (std::log(CAVEAT_ERROR) - std::log(e0)) / (std::log(e1) - std::log(e0));
    return std::exp(std::log(x0) + s * (std::log(x1) - std::log(x0)));
}

// The b beyond which the median error over the encounters at each b of
// one U stays above CAVEAT_ERROR out to the largest b sampled: the crossing
// between the last b at or below it and the next (the first b when every b
// is above; infinity when the largest is at or below).
double distant_threshold(const std::vector<const Measurement*>& at_u) {
    std::vector<double> bs;
    for (const Measurement* m : at_u) bs.push_back(m->b_rp);
    std::sort(bs.begin(), bs.end());
    bs.erase(std::unique(bs.begin(), bs.end()), bs.end());
    std::vector<double> medians;
    for (double b : bs) {
        std::vector<double> errors;
        for (const Measurement* m : at_u) {
            if (m->b_rp == b) errors.push_back(m->delta_a_error);
        }
        medians.push_back(median_and_worst(errors).median);
    }
    std::size_t k = bs.size();
    while (k > 0 && medians[k - 1] > CAVEAT_ERROR) --k;
    if (k == bs.size()) return INFINITE;
    if (k == 0) return bs.front();
    return log_crossing(bs[k - 1], std::fmax(medians[k - 1], 1e-12), bs[k], medians[k]);
}

}  // namespace

Spread median_and_worst(std::vector<double> values) {
    Spread s;
    s.count = static_cast<int>(values.size());
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    s.median = n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
    s.worst = values.back();
    return s;
}

double slow_threshold(const std::vector<double>& u, const std::vector<double>& typical_error) {
    for (std::size_t k = 0; k < u.size(); ++k) {
        if (!(typical_error[k] <= CAVEAT_ERROR)) continue;
        if (k == 0) return 0.0;
        return log_crossing(u[k - 1], typical_error[k - 1], u[k], typical_error[k]);
    }
    return INFINITE;
}

PlanetAccuracy accuracy_of_planet(std::int32_t planet, const std::vector<Measurement>& measurements) {
    PlanetAccuracy acc;
    acc.planet = planet;
    std::vector<double> errors[U_BINS][B_BINS], e_errors[U_BINS][B_BINS], inc_errors[U_BINS][B_BINS],
        spreads[U_BINS][B_BINS];
    for (const Measurement& m : measurements) {
        acc.hill_rp = m.hill_rp;
        ++acc.encounters;
        switch (m.outcome) {
            case ComparisonOutcome::compared: break;
            case ComparisonOutcome::collided: ++acc.collided; break;
            case ComparisonOutcome::captured: ++acc.captured; break;
            default: ++acc.not_placed; break;
        }
        if (m.outcome == ComparisonOutcome::compared && !m.delta_a_compared) ++acc.unbound;
        if (m.outcome == ComparisonOutcome::compared && !m.reading_reached) ++acc.not_read;
        const int ub = bin_of(m.u, U_EDGES, U_BINS), bb = bin_of(m.b_rp, B_EDGES_RP, B_BINS);
        if (m.outcome == ComparisonOutcome::compared && m.theory_bound != m.integrated_bound) {
            int& total = m.theory_bound ? acc.unbound_integrated_only : acc.unbound_theory_only;
            ++total;
            if (ub >= 0) ++(m.theory_bound ? acc.unbound_integrated_only_by_u : acc.unbound_theory_only_by_u)[ub];
        }
        if (ub < 0 || bb < 0) continue;
        BinStatistics& bin = acc.bins[ub][bb];
        ++bin.encounters;
        if (!m.delta_a_compared) {
            ++bin.not_compared;
            continue;
        }
        ++acc.compared;
        errors[ub][bb].push_back(m.delta_a_error);
        e_errors[ub][bb].push_back(m.e_error);
        inc_errors[ub][bb].push_back(m.inc_error_deg);
        spreads[ub][bb].push_back(m.delta_a_spread);
    }
    for (int ub = 0; ub < U_BINS; ++ub) {
        for (int bb = 0; bb < B_BINS; ++bb) {
            BinStatistics& bin = acc.bins[ub][bb];
            bin.delta_a = median_and_worst(errors[ub][bb]);
            bin.e = median_and_worst(e_errors[ub][bb]);
            bin.inc_deg = median_and_worst(inc_errors[ub][bb]);
            bin.spread_median = median_and_worst(spreads[ub][bb]).median;
        }
    }

    for (const Measurement& m : measurements) acc.u.push_back(m.u);
    std::sort(acc.u.begin(), acc.u.end());
    acc.u.erase(std::unique(acc.u.begin(), acc.u.end()), acc.u.end());
    for (double u : acc.u) {
        std::vector<const Measurement*> at_u;
        std::vector<double> typical;
        for (const Measurement& m : measurements) {
            if (m.u != u || !m.delta_a_compared) continue;
            at_u.push_back(&m);
            if (m.b_rp <= TYPICAL_B_OVER_SIGMA * m.sigma_rp) typical.push_back(m.delta_a_error);
        }
        acc.typical_error.push_back(typical.empty() ? INFINITE : median_and_worst(typical).median);
        acc.distant_b_rp.push_back(distant_threshold(at_u));
    }
    acc.slow_u = slow_threshold(acc.u, acc.typical_error);
    return acc;
}

}  // namespace zelk::validation
