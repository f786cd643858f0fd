// The slow speed of a direction read from the medians going down in U, and
// the encounters that only one side leaves bound counted apart.
#include <gtest/gtest.h>
#include <gsl/gsl_errno.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/constants.h"
#include "model/opik/geometry.h"
#include "model/bplane/orbit_from_velocity.h"
#include "model/planets.h"
#include "validation/accuracy_sample.h"
#include "validation/accuracy_statistics.h"
#include "validation/direction_accuracy.h"
#include "validation/encounter_comparison.h"

namespace {

using namespace zelk;
using namespace zelk::validation;

constexpr double NONE = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

struct SpeedCase {
    const char* label;
    std::vector<double> u, error;
    double expected;
};

TEST(SlowSpeedFromAbove, TheFastestErrorAboveFivePerCentSetsIt) {
    const SpeedCase cases[] = {
        {"every U within 5%", {0.1, 0.2, 0.4}, {0.04, 0.02, 0.01}, 0.0},
        {"the fastest above 5%: every U", {0.1, 0.2, 0.4}, {0.5, 0.01, 0.06}, INF},
        {"above, below, above again, below: the last crossing, in log U and log error",
         {0.1, 0.2, 0.4, 0.8}, {0.5, 0.02, 0.1, 0.01}, 0.4 * std::pow(2.0, std::log(2.0) / std::log(10.0))},
        {"a U without a measurement is passed over", {0.1, 0.2, 0.4}, {0.5, NONE, 0.005},
         0.1 * std::pow(4.0, std::log(10.0) / std::log(100.0))},
        {"nothing measured", {0.1, 0.2}, {NONE, NONE}, 0.0},
    };
    for (const SpeedCase& c : cases) {
        const double speed = slow_speed_from_above(c.u, c.error);
        if (std::isinf(c.expected)) EXPECT_TRUE(std::isinf(speed)) << c.label;
        else EXPECT_NEAR(speed, c.expected, 1e-12) << c.label;
    }
}

class BoundOnOneSide : public ::testing::Test {
protected:
    void SetUp() override { gsl_set_error_handler_off(); }
};

// Jupiter, U = 0.48, theta = 140 degrees, phi = 30 degrees: at 1.1
// collision radii, psi = 60 degrees, the theory ejects the body and the
// integration keeps it; at 4 collision radii, psi = 0, the other way.
TEST_F(BoundOnOneSide, CountedApartFromTheBothUnbound) {
    SampleGrid grid;
    grid.u = {0.48};
    grid.theta_deg = {140.0};
    grid.phi_deg = {30.0};
    const std::vector<OrbitSample> orbits = orbit_samples(5, grid);
    ASSERT_EQ(orbits.size(), 1u);
    const Encounter& en = orbits.front().encounter;
    struct Point {
        double b_over_sigma, psi_deg;
        bool theory_bound, integrated_bound;
    };
    std::vector<Measurement> measurements;
    for (const Point p : {Point{1.1, 60.0, false, true}, Point{4.0, 0.0, true, false}}) {
        const double b = p.b_over_sigma * en.sigma_col, psi = p.psi_deg * PI / 180.0;
        const EncounterComparison cmp =
            compare_encounter(en, orbits.front().velocity, b * std::sin(psi), b * std::cos(psi), ComparisonSettings{});
        ASSERT_EQ(cmp.outcome, ComparisonOutcome::compared) << p.b_over_sigma;
        EXPECT_EQ(cmp.theory_bound, p.theory_bound) << p.b_over_sigma;
        EXPECT_EQ(cmp.integrated_bound, p.integrated_bound) << p.b_over_sigma;
        EXPECT_FALSE(cmp.delta_a_compared) << p.b_over_sigma;
        Measurement m;
        m.planet = 5;
        m.u = 0.48;
        m.b_rp = b / en.r_planet;
        m.sigma_rp = en.sigma_col / en.r_planet;
        m.outcome = cmp.outcome;
        m.theory_bound = cmp.theory_bound;
        m.integrated_bound = cmp.integrated_bound;
        measurements.push_back(m);
    }
    // And one both sides leave unbound: counted as unbound, not apart.
    Measurement both = measurements.front();
    both.theory_bound = both.integrated_bound = false;
    measurements.push_back(both);

    const PlanetAccuracy acc = accuracy_of_planet(5, measurements);
    EXPECT_EQ(acc.unbound, 3);
    EXPECT_EQ(acc.unbound_theory_only, 1);
    EXPECT_EQ(acc.unbound_integrated_only, 1);
    EXPECT_EQ(acc.unbound_theory_only_by_u[3], 1);  // U 0.3-0.6
    EXPECT_EQ(acc.unbound_integrated_only_by_u[3], 1);
}

}  // namespace
