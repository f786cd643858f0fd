// The theory at the b-plane point the setup reached, the integration read at
// the same distance as it started, and their differences.
#include "validation/encounter_comparison.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/constants.h"
#include "model/planets.h"

namespace zelk::validation {

namespace {

double degrees(double radians) { return radians * DEGREES_PER_HALF_TURN / PI; }

// The smaller of the two extreme |Delta a| at impact parameter b: 1/a'
// ranges over 1 - U^2 - 2U cos(theta -+ gamma), tan(gamma/2) = c/b; an
// extreme that leaves the orbit unbound does not count (infinity when
// both do).
double smaller_extreme_change(const EncounterVelocity& v, double x, double b) {
    const double gamma = 2.0 * std::atan(v.c / b);
    double smallest = std::numeric_limits<double>::infinity();
    for (double theta_after : {v.theta - gamma, v.theta + gamma}) {
        const double inv_a = (1.0 - v.u * v.u) - 2.0 * v.u * std::cos(theta_after);
        if (inv_a > 0.0) smallest = std::min(smallest, std::fabs(1.0 / inv_a - x));
    }
    return smallest;
}

}  // namespace

EncounterComparison compare_encounter(const Encounter& en, const EncounterVelocity& velocity, double xi,
                                      double zeta, const ComparisonSettings& settings) {
    EncounterComparison cmp;
    cmp.b = std::hypot(xi, zeta);
    const ThreeBodyProblem problem = circular_problem(planet_row(en.planet).mass, settings.sun);
    const double distance = settings.read_hill_radii * en.r_hill;

    cmp.setup = set_up_encounter(problem, en, velocity, xi, zeta, distance, settings.time_cap);
    if (cmp.setup.outcome != SetupOutcome::placed) {
        cmp.outcome = ComparisonOutcome::setup_failed;
        return cmp;
    }
    // The theory at the point the setup reached (within SETUP_TOLERANCE).
    cmp.theory = post_encounter(velocity, cmp.setup.xi, cmp.setup.zeta);
    if (cmp.theory.outcome == PostEncounterOutcome::undefined) {
        cmp.outcome = ComparisonOutcome::theory_undefined;
        return cmp;
    }
    cmp.run = integrate_encounter(problem, cmp.setup.start, cmp.setup.t_start,
                                  cmp.setup.t_closest + settings.time_cap, cmp.setup.t_closest, {distance},
                                  en.r_planet, settings.tolerance);
    if (cmp.run.failed || cmp.run.collided || cmp.run.step_limit) {
        cmp.outcome = cmp.run.failed     ? ComparisonOutcome::integration_failed
                      : cmp.run.collided ? ComparisonOutcome::collided
                                         : ComparisonOutcome::captured;
        return cmp;
    }
    cmp.outcome = ComparisonOutcome::compared;

    const Elements& after = cmp.run.readings.front().elements;
    cmp.e_error = std::fabs(cmp.theory.e - after.e);
    cmp.inc_error_deg = std::fabs(degrees(cmp.theory.inc - after.inc));
    cmp.theory_bound = cmp.theory.outcome == PostEncounterOutcome::bound;
    cmp.integrated_bound = after.a > 0.0;
    cmp.delta_a_compared = cmp.theory_bound && cmp.integrated_bound;
    if (cmp.delta_a_compared) {
        cmp.delta_a_theory = cmp.theory.a - en.x;
        cmp.delta_a_integrated = after.a - en.x;
        cmp.delta_a_floor = DELTA_A_FLOOR_SHARE * smaller_extreme_change(velocity, en.x, cmp.b);
        cmp.delta_a_error = std::fabs(cmp.delta_a_theory - cmp.delta_a_integrated) /
                            std::max(std::fabs(cmp.delta_a_integrated), cmp.delta_a_floor);
    }
    return cmp;
}

}  // namespace zelk::validation
