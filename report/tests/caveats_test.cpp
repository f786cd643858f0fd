// The caveats of a row: which words apply to which orbits, and the
// thresholds of the b-plane's.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "report/caveats.h"
#include "report/orbit_report.h"

namespace {

using namespace zelk::report;

struct CaveatCase {
    const char* label;
    std::int32_t planet;
    double a_au, e, inc_deg;
    const char* expected;
};

const CaveatCase cases[] = {
    {"Jupiter Trojan (co-orbital, slow, near-tangent)", 5, 5.21, 0.07, 12.0, "co-orbital;slow-encounter;near-tangent"},
    {"Pluto against Neptune", 8, 39.48, 0.25, 17.0, "resonance 3:2;near-tangent"},
    {"a Hilda against Jupiter (no encounter, still in resonance; 3:2, the larger first)", 5, 3.97, 0.15, 8.0,
     "resonance 3:2"},
    {"2:1 Kirkwood gap, Jupiter", 5, 3.28, 0.1, 5.0, "resonance 2:1"},
    {"main-belt orbit in the Earth's 4:1, 0.0006 au wide: below the osculating wobble", 3, 2.52, 0.2, 5.0, ""},
    {"main-belt orbit in Mars's 2:1, 0.0012 au wide: the same", 4, 2.4185, 0.15, 5.0, ""},
    {"retrograde Trojan-like orbit: resonances not judged", 5, 5.21, 0.07, 150.0, "near-tangent"},
    {"the calculator's example: near-tangent only", 3, 1.33, 0.26, 1.09, "near-tangent"},
    {"Jupiter-family comet met from inside Jupiter's orbit (U 0.47, theta 139 degrees): slow by its direction", 5,
     3.5, 0.6, 10.0, "slow-encounter"},
    // Real Jupiter-family comets (JPL's elements, i turned to Jupiter's
    // plane), U 0.48-0.60, theta 127-139 degrees: the theory's Delta a is
    // off by tens of per cent against the integration.
    {"52P/Harrington-Abell against Jupiter", 5, 3.859222154814254, 0.540048863643431, 11.007456968168032,
     "slow-encounter"},
    {"67P/Churyumov-Gerasimenko against Jupiter", 5, 3.4622494897650684, 0.6409081306555051, 6.288047436753463,
     "slow-encounter"},
    {"103P/Hartley 2 against Jupiter", 5, 3.4752247422237854, 0.6938063720725233, 14.292591590033075,
     "slow-encounter"},
    {"Jupiter crosser met from outside (U 0.55, theta 80 degrees): fast enough", 5, 10.27, 0.611, 10.0, ""},
    {"Ceres against Jupiter", 5, 2.77, 0.08, 10.0, ""},
    {"1P/Halley against the Earth: ejected only by a grazing passage", 3, 17.93, 0.9679, 162.19,
     "unbinding-passages-hit;ill-conditioned-ejection"},
    {"1P/Halley against Jupiter", 5, 17.93, 0.9679, 162.19, ""},
    {"long-period comet against Jupiter: 85 % of the disc beyond R_H", 5, 300.0, 0.99, 10.0, "ejection-beyond-hill"},
    {"Halley-type comet against Jupiter: the disc within R_H", 5, 10.0, 0.9, 150.0, ""},
    {"in the Earth's plane", 3, 1.5, 0.5, 1e-9, "near-coplanar"},
    {"in the Earth's plane, retrograde", 3, 1.5, 0.5, 180.0 - 1e-9, "near-coplanar"},
    {"in Jupiter's plane: two ejections a revolution, all within R_H", 5, 20.0, 0.8, 0.001,
     "near-coplanar;ejection-beyond-hill"},
    {"rejected", 3, 0.0, 0.5, 1.0, ""},
};

TEST(Caveats, WhichWordsApply) {
    for (const CaveatCase& c : cases) {
        const OrbitReport report = report_orbit(c.planet, c.a_au, c.e, c.inc_deg);
        EXPECT_EQ(std::string(orbit_caveats(report, c.a_au, c.e, c.inc_deg)), c.expected) << c.label;
    }
}

TEST(Caveats, SlowEncounterAtTheMeasuredSpeedOfItsDirection) {
    // Just below and above the slow speed of each direction, for the
    // Earth and Jupiter: the word follows U and theta both.
    struct Crosser {
        std::int32_t planet;
        double a_au, e, inc_deg;
    };
    for (const Crosser c : {Crosser{3, 1.2, 0.3, 5.0}, Crosser{5, 4.4, 0.5, 5.0}}) {
        const std::int32_t planet = c.planet;
        OrbitReport report = report_orbit(planet, c.a_au, c.e, c.inc_deg);
        ASSERT_TRUE(report.has_report) << planet;
        report.ux_warning = false;
        for (const double theta_deg : {30.0, 60.0, 90.0, 120.0}) {
            report.encounter.theta = theta_deg * M_PI / 180.0;
            const double edge = slow_encounter_speed(planet, theta_deg);
            ASSERT_TRUE(std::isfinite(edge)) << planet << " " << theta_deg;
            for (const double factor : {0.999, 1.001}) {
                report.u = factor * edge;
                const std::string words(orbit_caveats(report, c.a_au, c.e, c.inc_deg));
                EXPECT_EQ(words.find("slow-encounter") != std::string::npos, factor < 1.0)
                    << planet << " " << theta_deg << " " << report.u;
            }
        }
    }
}

TEST(Caveats, SlowEncounterSpeedDependsOnDirection) {
    // Jupiter at U = 0.55: the theory holds to a few per cent for orbits
    // met from outside (theta 60 degrees) and is off by tens of per cent
    // for orbits met from inside (theta 130 degrees), up to U = 1 and
    // beyond. The speed is the nearest measured theta's.
    EXPECT_LT(slow_encounter_speed(5, 60.0), 0.55);
    EXPECT_GT(slow_encounter_speed(5, 130.0), 1.0);
    EXPECT_EQ(slow_encounter_speed(5, 126.0), slow_encounter_speed(5, 130.0));
    EXPECT_EQ(slow_encounter_speed(5, 124.0), slow_encounter_speed(5, 120.0));
    EXPECT_NE(slow_encounter_speed(5, 124.0), slow_encounter_speed(5, 126.0));
    EXPECT_EQ(slow_encounter_speed(5, 0.0), slow_encounter_speed(5, 10.0));
    EXPECT_EQ(slow_encounter_speed(5, 180.0), slow_encounter_speed(5, 170.0));
    EXPECT_EQ(bplane_caveats(5, 0.55, 60.0, 1.0), "");
    EXPECT_EQ(bplane_caveats(5, 0.55, 130.0, 1.0), "slow-encounter");
}

TEST(Caveats, NearCoplanarBelowSinIOfTheCollisionRadius) {
    // Earth crosser; the collision radius (planet units) is nearly the
    // same at both inclinations.
    const double sigma = report_orbit(3, 1.5, 0.5, 0.01).encounter.sigma_col;
    const double edge_deg = std::asin(sigma) * 180.0 / M_PI;
    for (const double factor : {0.999, 1.001}) {
        const double inc_deg = factor * edge_deg;
        const OrbitReport report = report_orbit(3, 1.5, 0.5, inc_deg);
        const bool near = orbit_caveats(report, 1.5, 0.5, inc_deg).find("near-coplanar") != std::string_view::npos;
        EXPECT_EQ(near, factor < 1.0) << inc_deg;
    }
}

TEST(Caveats, IllConditionedEjectionWhereANeighbouringEChangesIt) {
    // 1P/Halley against the Earth: e = 0.9680 gives t_ejec_miss 1.1e8 Myr,
    // 0.9679 gives 4.1e8, 0.9678 no ejection; far from that border the
    // same orbit is well-conditioned.
    for (const double e : {0.9680, 0.9679}) {
        const OrbitReport report = report_orbit(3, 17.93, e, 162.19);
        ASSERT_EQ(report.ejection, zelk::EjectionCase::possible) << e;
        EXPECT_NE(orbit_caveats(report, 17.93, e, 162.19).find("ill-conditioned-ejection"), std::string_view::npos) << e;
    }
    const OrbitReport far = report_orbit(3, 17.93, 0.99, 162.19);
    ASSERT_EQ(far.ejection, zelk::EjectionCase::possible);
    EXPECT_EQ(orbit_caveats(far, 17.93, 0.99, 162.19).find("ill-conditioned-ejection"), std::string_view::npos);
}

TEST(Caveats, TheSameWordsAreTheSameText) {
    const OrbitReport report = report_orbit(8, 39.48, 0.25, 17.0);
    EXPECT_EQ(orbit_caveats(report, 39.48, 0.25, 17.0).data(), orbit_caveats(report, 39.5, 0.25, 17.0).data());
}

TEST(Caveats, DistantEncounterBeyondTheFittedRule) {
    // Earth, U = 0.2: 0.05 (0.2 / 0.071)^2 of the Hill radius (235.9 radii),
    // 93.6 planetary radii.
    EXPECT_FALSE(distant_encounter(3, 0.2, 93.0));
    EXPECT_TRUE(distant_encounter(3, 0.2, 94.0));
    EXPECT_EQ(bplane_caveats(3, 0.2, 90.0, 94.0), "distant-encounter");
    EXPECT_EQ(bplane_caveats(5, 0.3, 90.0, 1.0), "slow-encounter");
    EXPECT_EQ(bplane_caveats(5, 0.3, 90.0, 50.0), "slow-encounter;distant-encounter");
    EXPECT_EQ(bplane_caveats(3, 0.6, 90.0, 230.0), "");
}

}  // namespace
