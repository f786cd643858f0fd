// The proof that an orbit's ejection stays put under a nudge of e: never
// given for an orbit whose re-evaluations at e -/+ the nudge do move it,
// and given for most orbits, which is what it is for.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "model/planets.h"
#include "report/orbit_report.h"
#include "report/steady_ejection.h"

namespace {

using namespace zelk::report;

constexpr double NUDGE = 1e-4;
constexpr double FACTOR = 2.0;

struct Tally {
    int possible = 0;
    int proven = 0;
    int moved = 0;
};

// Orbits of planet `planet` drawn by `draw` (a, e, i), tallied.
template <class Draw>
Tally tally(std::int32_t planet, int count, Draw draw) {
    Tally t;
    for (int n = 0; n < count; ++n) {
        const auto [a, e, inc] = draw();
        const OrbitReport report = report_orbit(planet, a, e, inc);
        if (!report.has_report || report.ejection != zelk::EjectionCase::possible) continue;
        ++t.possible;
        const bool moved = ejection_moved_by_nudge(report, a, e, inc, NUDGE, FACTOR);
        t.moved += moved ? 1 : 0;
        if (ejection_steady(report, e, NUDGE, FACTOR)) {
            ++t.proven;
            EXPECT_FALSE(moved) << "planet " << planet << " a " << a << " e " << e << " i " << inc;
        }
    }
    return t;
}

TEST(SteadyEjection, NeverProvenWhereANudgeMovesIt) {
    std::mt19937_64 random(2000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::int32_t planet = 1; planet <= zelk::PLANET_COUNT; ++planet) {
        const double a_p = zelk::planet_row(planet).a_au;
        // a from 0.3 to 300 times the planet's, e over (0, 1) with as many
        // draws near 1 (e = 1 - 10^-1 .. 10^-6), i over (0, 180).
        const Tally t = tally(planet, 40000, [&] {
            const double a = a_p * std::exp(std::log(0.3) + unit(random) * std::log(1000.0));
            const double e = unit(random) < 0.5 ? unit(random) : 1.0 - std::pow(10.0, -1.0 - 5.0 * unit(random));
            return std::array<double, 3>{a, e, 180.0 * unit(random)};
        });
        EXPECT_GT(t.possible, 1000) << planet;
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(SteadyEjection, NeverProvenAcrossTheBordersOfHalleysEjection) {
    // 1P/Halley against the Earth, e stepped by 1e-6 across 0.9678 - 0.9690
    // where the unbinding disc slips inside the collision radius.
    const Tally t = tally(3, 1200, [e = 0.9678]() mutable {
        e += 1e-6;
        return std::array<double, 3>{17.93, e, 162.19};
    });
    EXPECT_GT(t.moved, 0);
}

TEST(SteadyEjection, ProvesMostCrossersOfTheEarthAndOfJupiter) {
    // The orbits bench/table and bench/python time: crossers of the
    // planet's orbit.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const std::int32_t planet : {3, 5}) {
        const double a_p = zelk::planet_row(planet).a_au;
        const Tally t = tally(planet, 20000, [&] {
            const double a = a_p * (0.6 + 5.0 * unit(random));
            const double e_min = std::fabs(1.0 - a_p / a);
            return std::array<double, 3>{a, e_min + 1e-6 + (0.99 - e_min) * unit(random), 0.1 + 59.9 * unit(random)};
        });
        EXPECT_GT(t.proven, (t.possible - t.moved) * 8 / 10)
            << "planet " << planet << ": " << t.proven << " proven of " << t.possible << ", " << t.moved << " moved";
    }
}

}  // namespace
