// The (U, theta) grid at typical b, and the slow speed of each direction.
#include "validation/direction_accuracy.h"

#include <cmath>
#include <limits>

#include "validation/accuracy_sample.h"

namespace zelk::validation {

namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

double radians(double degrees) { return degrees * PI / DEGREES_PER_HALF_TURN; }

// The largest change of the integrated Delta a read at SPREAD_HILL_RADII
// instead, over the comparison's own denominator (0 where either run has
// no bound Delta a).
double reading_spread(const Encounter& en, const EncounterVelocity& velocity, double xi, double zeta,
                      const ComparisonSettings& settings, const EncounterComparison& cmp) {
    const double scale = std::max(std::fabs(cmp.delta_a_integrated), cmp.delta_a_floor);
    double spread = 0;
    for (double hill_radii : SPREAD_HILL_RADII) {
        ComparisonSettings other = settings;
        other.read_hill_radii = hill_radii;
        const EncounterComparison again = compare_encounter(en, velocity, xi, zeta, other);
        if (again.outcome != ComparisonOutcome::compared || !again.delta_a_compared) continue;
        spread = std::max(spread, std::fabs(again.delta_a_integrated - cmp.delta_a_integrated) / scale);
    }
    return spread;
}

}  // namespace

DirectionGrid full_direction_grid() {
    DirectionGrid grid;
    // To 2.4, near the fastest bound encounter (1 + sqrt 2, theta = 180
    // degrees): retrograde orbits meet the planet at U 1.5-2.4.
    grid.u = {0.035, 0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.4, 0.48, 0.55, 0.65, 0.75, 0.87, 1.0, 1.15, 1.3,
              1.5, 1.75, 2.0, 2.2, 2.4};
    for (double theta = 10.0; theta <= 170.0; theta += 10.0) grid.theta_deg.push_back(theta);
    // phi on both sides of each case (asc-post 0-90, asc-pre 90-180,
    // desc-post 0 to -90, desc-pre -90 to -180), none at +-90 (i = 0).
    grid.phi_deg = {-150.0, -110.0, -60.0, -20.0, 20.0, 60.0, 110.0, 150.0};
    grid.b_over_sigma = {1.1, 2.0, 4.0};
    for (double psi = 0.0; psi < 360.0; psi += 30.0) grid.psi_deg.push_back(psi);
    return grid;
}

DirectionGrid quick_direction_grid() {
    DirectionGrid grid;
    grid.u = {0.3, 0.55};
    grid.theta_deg = {60.0, 120.0};
    grid.phi_deg = {30.0};
    grid.b_over_sigma = {2.0};
    grid.psi_deg = {0.0, 120.0, 240.0};
    return grid;
}

DirectionAccuracy measure_directions(std::int32_t planet, const DirectionGrid& grid,
                                     const ComparisonSettings& settings) {
    DirectionAccuracy acc;
    acc.planet = planet;
    acc.u = grid.u;
    acc.theta_deg = grid.theta_deg;
    acc.b_over_sigma = grid.b_over_sigma;
    acc.cells.resize(grid.u.size() * grid.theta_deg.size());
    std::vector<std::vector<double>> errors(acc.cells.size()), spreads(acc.cells.size());
    for (std::size_t iu = 0; iu < grid.u.size(); ++iu) {
        for (std::size_t it = 0; it < grid.theta_deg.size(); ++it) {
            const std::size_t k = iu * grid.theta_deg.size() + it;
            DirectionCell& cell = acc.cells[k];
            cell.u = grid.u[iu];
            cell.theta_deg = grid.theta_deg[it];
            SampleGrid one;
            one.u = {cell.u};
            one.theta_deg = {cell.theta_deg};
            one.phi_deg = grid.phi_deg;
            for (const OrbitSample& orbit : orbit_samples(planet, one)) {
                const Encounter& en = orbit.encounter;
                for (double b_over_sigma : grid.b_over_sigma) {
                    for (double psi_deg : grid.psi_deg) {
                        const double b = b_over_sigma * en.sigma_col, psi = radians(psi_deg);
                        const double xi = b * std::sin(psi), zeta = b * std::cos(psi);
                        const EncounterComparison cmp = compare_encounter(en, orbit.velocity, xi, zeta, settings);
                        ++cell.encounters;
                        if (cmp.outcome != ComparisonOutcome::compared) continue;
                        if (cmp.theory_bound != cmp.integrated_bound) ++cell.bound_one_side;
                        if (!cmp.delta_a_compared) continue;
                        ++cell.compared;
                        errors[k].push_back(cmp.delta_a_error);
                        spreads[k].push_back(reading_spread(en, orbit.velocity, xi, zeta, settings, cmp));
                    }
                }
            }
            cell.delta_a = median_and_worst(errors[k]);
            cell.spread_median = median_and_worst(spreads[k]).median;
        }
    }
    for (std::size_t it = 0; it < grid.theta_deg.size(); ++it) {
        std::vector<double> medians;
        for (std::size_t iu = 0; iu < grid.u.size(); ++iu) {
            const DirectionCell& cell = acc.cell(iu, it);
            medians.push_back(cell.compared > 0 ? cell.delta_a.median : std::nan(""));
        }
        acc.slow_u.push_back(slow_speed_from_above(grid.u, medians));
    }
    return acc;
}

double slow_speed_from_above(const std::vector<double>& u, const std::vector<double>& median_error) {
    // The fastest measured U at or below CAVEAT_ERROR seen so far, going down.
    std::size_t below = u.size();
    for (std::size_t k = u.size(); k-- > 0;) {
        if (std::isnan(median_error[k])) continue;
        if (median_error[k] <= CAVEAT_ERROR) {
            below = k;
            continue;
        }
        if (below == u.size()) return INFINITE;
        const double s = (std::log(CAVEAT_ERROR) - std::log(median_error[k])) /
                         (std::log(std::fmax(median_error[below], 1e-12)) - std::log(median_error[k]));
        return std::exp(std::log(u[k]) + s * (std::log(u[below]) - std::log(u[k])));
    }
    return 0.0;
}

}  // namespace zelk::validation
