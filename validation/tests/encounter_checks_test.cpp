// A handful of integrated encounters: the integration converges, keeps the
// Jacobi constant, and with a massless planet gives back the incoming orbit;
// the set-up reaches its b-plane point; and the theory agrees with the
// integration to the error the full run measured for a good case, and
// fails where the full run found it fails (a slow Jupiter encounter).
#include <gtest/gtest.h>
#include <gsl/gsl_errno.h>

#include <cmath>

#include "model/constants.h"
#include "model/opik/geometry.h"
#include "model/bplane/orbit_from_velocity.h"
#include "model/planets.h"
#include "validation/encounter_comparison.h"
#include "validation/integration_checks.h"

namespace {

using namespace zelk;
using namespace zelk::validation;

class EncounterChecks : public ::testing::Test {
protected:
    void SetUp() override { gsl_set_error_handler_off(); }
};

std::string label(const CheckCase& c) {
    return std::string(short_name(planet_row(c.planet))) + " U " + std::to_string(c.u) + " b " +
           std::to_string(c.b_rp);
}

// Every representative case of the full run (Earth and Jupiter, U 0.1 to
// 1.3, b 10 to 400 planetary radii): Delta a at tolerance 1e-10 within
// 1e-9 of itself at 1e-14 (measured: 4e-10 at most), the Jacobi constant
// to 1e-12 (measured: 1e-13), and m = 0 giving back a, e, i to 1e-12
// (measured: 3e-13).
TEST_F(EncounterChecks, IntegrationConvergesKeepsJacobiAndMasslessPlanetChangesNothing) {
    for (const CheckCase& c : check_cases()) {
        const CheckResult r = run_check(c);
        ASSERT_TRUE(r.done) << label(c);
        EXPECT_LT(r.tolerance_change[1], 1e-9) << label(c);
        EXPECT_LT(r.jacobi_change, 1e-12) << label(c);
        EXPECT_LT(r.massless_a, 1e-12) << label(c);
        EXPECT_LT(r.massless_e, 1e-12) << label(c);
        EXPECT_LT(r.massless_inc_deg, 1e-11) << label(c);
        // The fixed Sun differs from the true problem by O(m): for the Earth
        // (m = 3e-6) far below the errors of the theory.
        if (c.planet == 3) {
            EXPECT_LT(std::fabs(r.fixed_sun_change), 1e-3) << label(c);
        }
    }
}

struct Expected {
    CheckCase which;
    double delta_a_low, delta_a_high;  // the relative error of Delta a lies between
    double e_limit, inc_limit_deg;     // and those of e' and i' below
};

// The errors of the full run for these encounters (validation/accuracy.txt),
// with room for the last digits: a good case must stay good, a bad one bad.
const Expected EXPECTED[] = {
    // Earth, U = 0.3, b = 10: measured 0.45%, e' 1.4e-4, i' 7e-4 degrees.
    {{3, 0.3, 90.0, 30.0, 10.0, 60.0}, 0.002, 0.007, 5e-4, 5e-3},
    // Earth, U = 1, b = 10: measured 0.11%.
    {{3, 1.0, 120.0, 30.0, 10.0, 60.0}, 0.0003, 0.003, 5e-4, 5e-3},
    // Jupiter, U = 0.05, b = 200: the theory misses by 90% and more.
    {{5, 0.05, 90.0, 30.0, 200.0, 0.0}, 0.5, 10.0, 1.0, 10.0},
    // Jupiter, U = 0.55, b = 2 collision radii, the same point on orbits
    // met from outside and from inside: measured 0.30% (e' 0.014, i'
    // 0.1 degrees) at theta = 60 degrees, 15% (0.019, 0.22) at 130.
    {{5, 0.55, 60.0, 30.0, 16.9, 120.0}, 0.0005, 0.02, 0.03, 0.5},
    {{5, 0.55, 130.0, 30.0, 16.9, 120.0}, 0.08, 0.4, 0.04, 0.5},
};

TEST_F(EncounterChecks, TheoryAgreesToItsMeasuredError) {
    for (const Expected& x : EXPECTED) {
        const CheckCase& c = x.which;
        const double theta = c.theta_deg * PI / 180.0, phi = c.phi_deg * PI / 180.0;
        const OrbitFromVelocity orbit = orbit_from_velocity(c.u, std::sin(theta) * std::sin(phi), std::cos(theta),
                                                            std::sin(theta) * std::cos(phi));
        Encounter en = make_encounter(c.planet, orbit.a * planet_row(c.planet).a_au, orbit.e, orbit.inc * 180.0 / PI);
        evaluate_geometry(en);
        const EncounterVelocity v = encounter_velocity(en, orbit.encounter_case);
        const double b = c.b_rp * en.r_planet, psi = c.psi_deg * PI / 180.0;
        const double xi = b * std::sin(psi), zeta = b * std::cos(psi);
        const EncounterComparison cmp = compare_encounter(en, v, xi, zeta, ComparisonSettings{});
        ASSERT_EQ(cmp.outcome, ComparisonOutcome::compared) << label(c);
        ASSERT_TRUE(cmp.delta_a_compared) << label(c);
        // The body passes the point asked for.
        EXPECT_NEAR(cmp.setup.xi, xi, SETUP_TOLERANCE * b + SETUP_ABSOLUTE) << label(c);
        EXPECT_NEAR(cmp.setup.zeta, zeta, SETUP_TOLERANCE * b + SETUP_ABSOLUTE) << label(c);
        EXPECT_GT(cmp.delta_a_error, x.delta_a_low) << label(c);
        EXPECT_LT(cmp.delta_a_error, x.delta_a_high) << label(c);
        EXPECT_LT(cmp.e_error, x.e_limit) << label(c);
        EXPECT_LT(cmp.inc_error_deg, x.inc_limit_deg) << label(c);
    }
}

}  // namespace
