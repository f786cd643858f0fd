// The inclination to a planet's plane from ecliptic elements: worked cases,
// the Earth unchanged to the bit, accuracy near 0 and 180 degrees, and
// agreement with the spherical law of cosines elsewhere.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <numbers>
#include <random>

#include "model/reference_planes.h"

namespace {

struct PlaneCase {
    const char* label;
    std::int32_t planet;
    double inc_ecl_deg, node_deg;
    double expected_deg, tolerance_deg;
};

const PlaneCase plane_cases[] = {
    {"Toutatis against Mars (ecliptic 0.45 deg, node 124.4 deg)", 4, 0.45, 124.4, 1.7852, 0.0005},
    {"in Mercury's own plane", 1, 7.00497902, 48.33076593, 0.0, 1e-12},
    {"retrograde in Jupiter's plane", 5, 180.0 - 1.30439695, 100.47390909 + 180.0, 180.0, 1e-12},
    {"ecliptic orbit against Venus", 2, 0.0, 0.0, 3.39467605, 1e-12},
    {"node opposite Neptune's: inclinations add", 8, 5.0, 131.78422574 + 180.0, 5.0 + 1.77004347, 1e-12},
    {"node on Neptune's: inclinations subtract", 8, 5.0, 131.78422574, 5.0 - 1.77004347, 1e-12},
    {"polar orbit against Saturn", 6, 90.0, 113.66242448 + 90.0, 90.0, 1e-12},
};

TEST(ReferencePlanes, WorkedCases) {
    for (const PlaneCase& c : plane_cases) {
        EXPECT_NEAR(zelk::mutual_inclination_deg(c.planet, c.inc_ecl_deg, c.node_deg), c.expected_deg,
                    c.tolerance_deg)
            << c.label;
    }
}

TEST(ReferencePlanes, TheEarthKeepsTheCatalogInclinationToTheBit) {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> inc(0.0, 180.0), node(0.0, 360.0);
    for (int n = 0; n < 10000; ++n) {
        const double i = inc(random);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(zelk::mutual_inclination_deg(3, i, node(random))),
                  std::bit_cast<std::uint64_t>(i));
    }
}

// cos i' = cos i cos i_p + sin i sin i_p cos(node - node_p): fine away from
// 0 and 180 degrees, where the arccos loses digits.
TEST(ReferencePlanes, AgreesWithTheLawOfCosines) {
    constexpr double rad = std::numbers::pi / 180.0;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> inc(0.0, 180.0), node(0.0, 360.0);
    for (std::int32_t planet = 1; planet <= 8; ++planet) {
        const zelk::OrbitalPlane& p = zelk::planet_plane(planet);
        for (int n = 0; n < 2000; ++n) {
            const double i = inc(random), o = node(random);
            const double cosine = std::cos(i * rad) * std::cos(p.inc_deg * rad) +
                                  std::sin(i * rad) * std::sin(p.inc_deg * rad) * std::cos((o - p.node_deg) * rad);
            const double expected = std::acos(cosine) / rad;
            if (expected < 1.0 || expected > 179.0) continue;
            EXPECT_NEAR(zelk::mutual_inclination_deg(planet, i, o), expected, 1e-9) << planet << " " << i << " " << o;
        }
    }
}

}  // namespace
