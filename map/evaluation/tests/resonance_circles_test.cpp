// The Valsecchi circles a b-plane map draws, and where their labels go.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "map/evaluation/resonance_circles.h"
#include "map/tests/test_names.h"
#include "model/constants.h"
#include "report/bplane_report.h"

namespace zelk::map::test {
namespace {

// The keyhole orbit (Earth, a = 0.92 au, e = 0.19, i = 3.3 degrees) in a
// window of 40 collision radii each way.
BPlaneLayout keyhole_layout(double half_width_rp) {
    BPlaneLayout layout;
    layout.planet = 3;
    layout.a_au = 0.92;
    layout.e = 0.19;
    layout.inc_deg = 3.3;
    layout.encounter_case = EncounterCase::desc_post;
    layout.xi_axis = {-half_width_rp, half_width_rp, 10, false};
    layout.zeta_axis = {-half_width_rp, half_width_rp, 10, false};
    return layout;
}

// Whether some of 3600 points spread round the circle lie in the window.
bool sampled_in_window(const report::CircleReport& circle, const BPlaneLayout& layout) {
    for (int k = 0; k < 3600; ++k) {
        const double angle = 2.0 * PI * k / 3600.0;
        const double xi = circle.radius_rp * std::cos(angle);
        const double zeta = circle.centre_zeta_rp + circle.radius_rp * std::sin(angle);
        if (xi >= layout.xi_axis.lo && xi <= layout.xi_axis.hi && zeta >= layout.zeta_axis.lo &&
            zeta <= layout.zeta_axis.hi) {
            return true;
        }
    }
    return false;
}

TEST(ResonanceCircles, EveryResonanceInLowestTermsThatCrossesTheWindowOutsideTheDisc) {
    const double sigma = collision_radius_rp(met_orbit(keyhole_layout(1.0)));
    for (double half_width : {40.0 * sigma, 5.0 * sigma}) {
        const BPlaneLayout layout = keyhole_layout(half_width);
        std::vector<std::string> expected;
        for (int k = 1; k <= 8; ++k) {
            for (int h = 1; h <= 8; ++h) {
                const report::CircleReport circle = report::valsecchi_circle(3, 0.92, 0.19, 3.3, k, h);
                if (std::gcd(k, h) != 1 || circle.outcome != CircleOutcome::circle) continue;
                if (std::fabs(circle.centre_zeta_rp) + circle.radius_rp < sigma) continue;  // within the disc
                if (sampled_in_window(circle, layout)) expected.push_back(std::to_string(k) + ":" + std::to_string(h));
            }
        }
        std::vector<std::string> got;
        for (const ResonanceCircle& circle : resonance_circles(layout, sigma, 8)) {
            got.push_back(resonance_label(circle));
            const report::CircleReport model = report::valsecchi_circle(3, 0.92, 0.19, 3.3, circle.k, circle.h);
            EXPECT_EQ(circle.centre_zeta_rp, model.centre_zeta_rp) << resonance_label(circle);
            EXPECT_EQ(circle.radius_rp, model.radius_rp) << resonance_label(circle);
        }
        EXPECT_EQ(got, expected) << "half width " << half_width;
    }
    // 2:1 lies wholly within the disc (D = 1.63, R = 0.63, sigma = 2.31):
    // the case checks the rule.
    const report::CircleReport two_one = report::valsecchi_circle(3, 0.92, 0.19, 3.3, 2, 1);
    EXPECT_LT(std::fabs(two_one.centre_zeta_rp) + two_one.radius_rp, sigma);
}

// The labels' boxes: on the circle, wholly within the window, and clear of
// each other where there is room.
struct LabelCase {
    const char* label;
    std::vector<ResonanceCircle> circles;
    double half_window;
    bool on_circles;  // every label on its circle (not moved in from a circle that grazes the window)
    bool all_clear;   // every label clear of the others
};

ResonanceCircle circle(int k, int h, double centre, double radius) {
    return {k, h, CircleOutcome::circle, centre, radius};
}

const LabelCase label_cases[] = {
    {"three nested circles in a wide window", {circle(1, 1, 8, 9), circle(3, 4, -6, 4.7), circle(7, 8, -121, 120)}, 90,
     true, true},
    {"circles that all pass near the planet", {circle(1, 1, 8, 9), circle(8, 7, 4.3, 4.5), circle(7, 6, 4.0, 4.2),
                                               circle(6, 5, 3.7, 3.8), circle(5, 4, 3.3, 3.35)},
     20, true, true},
    {"a line across the window", {{1, 1, CircleOutcome::line, 3.0, 0.0}, circle(2, 3, -4, 3)}, 20, true, true},
    {"more labels than room", {circle(1, 1, 1, 1.2), circle(2, 1, 1.1, 1.2), circle(3, 1, 1.2, 1.2),
                               circle(4, 1, 1.3, 1.2), circle(5, 1, 1.4, 1.2)},
     2, true, false},
    {"a circle that grazes the window: its label moved in", {circle(1, 1, -100, 80.1)}, 20, false, true},
};

class LabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelTest, OnTheirCirclesWithinTheWindow) {
    const LabelCase& c = GetParam();
    const Axis xi_axis{-c.half_window, c.half_window, 10, false};
    const Axis zeta_axis{-c.half_window, c.half_window, 10, false};
    const double half_width = 0.02 * c.half_window, half_height = 0.03 * c.half_window;
    const std::vector<BPlanePosition> places = label_positions(c.circles, xi_axis, zeta_axis, half_width, half_height);
    ASSERT_EQ(places.size(), c.circles.size());
    for (std::size_t k = 0; k < places.size(); ++k) {
        const ResonanceCircle& circle = c.circles[k];
        const BPlanePosition& at = places[k];
        const double hw = half_width * resonance_label(circle).size();
        SCOPED_TRACE(resonance_label(circle));
        if (!c.on_circles) {
            // Nowhere on the circle does the box fit: it stands inside, over
            // the circle's point nearest the window's centre.
            EXPECT_EQ(at.xi_rp, 0.0);
        } else if (circle.outcome == CircleOutcome::line) {
            EXPECT_EQ(at.zeta_rp, circle.centre_zeta_rp);
        } else {
            EXPECT_NEAR(std::hypot(at.xi_rp, at.zeta_rp - circle.centre_zeta_rp), circle.radius_rp,
                        1e-12 * circle.radius_rp);
        }
        EXPECT_GE(at.xi_rp - hw, xi_axis.lo);
        EXPECT_LE(at.xi_rp + hw, xi_axis.hi);
        EXPECT_GE(at.zeta_rp - half_height, zeta_axis.lo);
        EXPECT_LE(at.zeta_rp + half_height, zeta_axis.hi);
        if (!c.all_clear) continue;
        for (std::size_t m = 0; m < k; ++m) {
            const double other_hw = half_width * resonance_label(c.circles[m]).size();
            const bool apart = std::fabs(at.xi_rp - places[m].xi_rp) >= hw + other_hw ||
                               std::fabs(at.zeta_rp - places[m].zeta_rp) >= 2 * half_height;
            EXPECT_TRUE(apart) << "overlaps the label of " << resonance_label(c.circles[m]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ResonanceCircles, LabelTest, testing::ValuesIn(label_cases), NameByLabel());

}  // namespace
}  // namespace zelk::map::test
