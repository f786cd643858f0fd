// The grid of encounters and the measurement of each.
#include "validation/accuracy_sample.h"

#include <algorithm>
#include <cmath>

#include "model/constants.h"
#include "model/opik/geometry.h"
#include "model/bplane/orbit_from_velocity.h"
#include "model/planets.h"

namespace zelk::validation {

namespace {

double radians(double degrees) { return degrees * PI / DEGREES_PER_HALF_TURN; }
double degrees(double radians) { return radians * DEGREES_PER_HALF_TURN / PI; }

}  // namespace

SampleGrid full_grid() {
    SampleGrid grid;
    grid.u = {0.035, 0.05, 0.07, 0.1, 0.15, 0.2, 0.3, 0.4, 0.55, 0.75, 1.0, 1.3};
    // theta before, at and after quadrature; phi: asc-post mostly normal,
    // desc-post mostly radial, asc-pre between.
    grid.theta_deg = {60.0, 90.0, 120.0};
    grid.phi_deg = {30.0, 110.0, -60.0};
    grid.b_rp = {1.5, 2.5, 4, 6, 10, 16, 25, 40, 60, 100, 150, 250, 400, 650, 1000, 1600, 2500, 4000};
    grid.psi_deg = {0.0, 60.0, 120.0, 180.0, 240.0, 300.0};
    return grid;
}

SampleGrid quick_grid() {
    SampleGrid grid;
    grid.u = {0.05, 0.3};
    grid.theta_deg = {90.0};
    grid.phi_deg = {30.0};
    grid.b_rp = {10, 100};
    grid.psi_deg = {0.0, 120.0};
    return grid;
}

std::vector<OrbitSample> orbit_samples(std::int32_t planet, const SampleGrid& grid) {
    std::vector<OrbitSample> samples;
    for (double u : grid.u) {
        for (double theta_deg : grid.theta_deg) {
            for (double phi_deg : grid.phi_deg) {
                const double theta = radians(theta_deg), phi = radians(phi_deg);
                const OrbitFromVelocity orbit = orbit_from_velocity(
                    u, std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
                if (!orbit.bound || orbit.a > LARGEST_X || !(orbit.e < 1.0)) continue;
                OrbitSample sample;
                sample.u = u;
                sample.theta_deg = theta_deg;
                sample.phi_deg = phi_deg;
                sample.encounter =
                    make_encounter(planet, orbit.a * planet_row(planet).a_au, orbit.e, degrees(orbit.inc));
                evaluate_geometry(sample.encounter);
                sample.velocity = encounter_velocity(sample.encounter, orbit.encounter_case);
                if (sample.velocity.check != BPlaneCheck::defined) continue;
                samples.push_back(sample);
            }
        }
    }
    return samples;
}

std::vector<double> impact_parameters_rp(const Encounter& en, const SampleGrid& grid) {
    const double sigma_rp = en.sigma_col / en.r_planet;
    const double hill_rp = en.r_hill / en.r_planet;
    std::vector<double> b_rp{FIRST_B_OVER_SIGMA * sigma_rp};
    for (double b : grid.b_rp) {
        if (b > b_rp.front() && b <= hill_rp) b_rp.push_back(b);
    }
    return b_rp;
}

std::vector<Measurement> measure_planet(std::int32_t planet, const SampleGrid& grid,
                                        const ComparisonSettings& settings) {
    std::vector<Measurement> measurements;
    for (const OrbitSample& orbit : orbit_samples(planet, grid)) {
        const Encounter& en = orbit.encounter;
        for (double b_rp : impact_parameters_rp(en, grid)) {
            for (double psi_deg : grid.psi_deg) {
                const double b = b_rp * en.r_planet;
                const double psi = radians(psi_deg);
                const EncounterComparison cmp =
                    compare_encounter(en, orbit.velocity, b * std::sin(psi), b * std::cos(psi), settings);
                Measurement m;
                m.planet = planet;
                m.u = orbit.u;
                m.theta_deg = orbit.theta_deg;
                m.phi_deg = orbit.phi_deg;
                m.b_rp = b_rp;
                m.psi_deg = psi_deg;
                m.hill_rp = en.r_hill / en.r_planet;
                m.sigma_rp = en.sigma_col / en.r_planet;
                m.outcome = cmp.outcome;
                m.steps = cmp.run.steps;
                if (cmp.outcome == ComparisonOutcome::compared) {
                    m.reading_reached = cmp.run.readings.front().reached;
                    m.theory_bound = cmp.theory_bound;
                    m.integrated_bound = cmp.integrated_bound;
                    m.delta_a_compared = cmp.delta_a_compared;
                    m.delta_a_theory = cmp.delta_a_theory;
                    m.delta_a_integrated = cmp.delta_a_integrated;
                    m.delta_a_error = cmp.delta_a_error;
                    m.e_error = cmp.e_error;
                    m.inc_error_deg = cmp.inc_error_deg;
                }
                if (m.delta_a_compared) {
                    const double scale = std::max(std::fabs(cmp.delta_a_integrated), cmp.delta_a_floor);
                    for (double hill_radii : SPREAD_HILL_RADII) {
                        ComparisonSettings other = settings;
                        other.read_hill_radii = hill_radii;
                        const EncounterComparison again = compare_encounter(
                            en, orbit.velocity, b * std::sin(psi), b * std::cos(psi), other);
                        if (again.outcome != ComparisonOutcome::compared || !again.delta_a_compared) continue;
                        m.delta_a_spread = std::max(
                            m.delta_a_spread, std::fabs(again.delta_a_integrated - cmp.delta_a_integrated) / scale);
                    }
                }
                measurements.push_back(m);
            }
        }
    }
    return measurements;
}

}  // namespace zelk::validation
