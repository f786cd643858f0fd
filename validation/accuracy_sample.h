// The encounters the accuracy is measured on: orbits chosen by their
// encounter velocity (size U, direction theta, phi), so that U covers the
// slow encounters (0.035 to 0.6) and fast ones (to 1.3), and b-plane points
// from just outside the collision radius to the Hill radius.
#pragma once

#include <cstdint>
#include <vector>

#include "model/opik/encounter.h"
#include "model/bplane/encounter_velocity.h"
#include "validation/encounter_comparison.h"

namespace zelk::validation {

struct SampleGrid {
    std::vector<double> u;          // encounter velocities, planet's circular speed
    std::vector<double> theta_deg;  // angle of U from the planet's velocity
    std::vector<double> phi_deg;    // angle of U about Y from Z towards X (sets the case)
    std::vector<double> b_rp;       // impact parameters, planetary radii
    std::vector<double> psi_deg;    // angle of the point about the planet: xi = b sin psi, zeta = b cos psi
};

// The grid of the full run (validation/run-accuracy).
SampleGrid full_grid();

// A handful of encounters for the test suite.
SampleGrid quick_grid();

// The first impact parameter of every orbit is this multiple of its
// collision radius, so that each U starts near the surface; the grid's
// b_rp follow where they lie above it and within the Hill radius.
inline constexpr double FIRST_B_OVER_SIGMA = 1.1;

// Incoming orbits with a above this many a_p are left out: bound orbits
// only, with room for the encounter to change them.
inline constexpr double LARGEST_X = 20.0;

struct OrbitSample {
    double u = 0, theta_deg = 0, phi_deg = 0;  // as asked for
    Encounter encounter;                       // the model's record after evaluate_geometry
    EncounterVelocity velocity;                // in the case of phi
};

// orbit_samples: the bound orbits of the grid's (u, theta, phi) for a
// planet (orbit_from_velocity; a in au and i in degrees for the model),
// whose encounter velocity the model defines.
std::vector<OrbitSample> orbit_samples(std::int32_t planet, const SampleGrid& grid);

// impact_parameters_rp: the b of the grid for one orbit, planetary radii:
// FIRST_B_OVER_SIGMA x sigma, then the grid's values above it up to the
// Hill radius.
std::vector<double> impact_parameters_rp(const Encounter& encounter, const SampleGrid& grid);

// The other start-and-reading distances, Hill radii, whose results give
// the spread of the integrated Delta a.
inline constexpr double SPREAD_HILL_RADII[] = {2.0, 8.0};

// One encounter measured: the sample and the errors of the theory.
struct Measurement {
    std::int32_t planet = 0;
    double u = 0, theta_deg = 0, phi_deg = 0, b_rp = 0, psi_deg = 0;
    double hill_rp = 0;    // the planet's Hill radius, planetary radii
    double sigma_rp = 0;   // the orbit's collision radius, planetary radii
    ComparisonOutcome outcome = ComparisonOutcome::setup_failed;
    bool reading_reached = false;  // the body got to the reading distance within TIME_CAP
    bool theory_bound = false, integrated_bound = false;  // as in EncounterComparison
    bool delta_a_compared = false;
    double delta_a_theory = 0, delta_a_integrated = 0;  // planet units
    double delta_a_error = 0;  // relative (encounter_comparison.h)
    // How much the integrated Delta a moves when the body is started and
    // read at SPREAD_HILL_RADII instead of READ_HILL_RADII: the largest
    // change, over the same denominator as delta_a_error (0 where either
    // run has no bound Delta a).
    double delta_a_spread = 0;
    double e_error = 0;        // absolute
    double inc_error_deg = 0;  // absolute, degrees
    long steps = 0;
};

// measure_planet: every encounter of the grid for one planet.
std::vector<Measurement> measure_planet(std::int32_t planet, const SampleGrid& grid,
                                        const ComparisonSettings& settings);

}  // namespace zelk::validation
