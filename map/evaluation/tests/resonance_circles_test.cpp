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

// The labels' boxes: on their circles, wholly within the window, clear of
// each other (with the gap) and of the disc; those that cannot be so
// placed are left out and counted.
struct LabelCase {
    const char* label;
    std::vector<ResonanceCircle> circles;
    double half_window;
    double disc_radius;
    std::size_t left_out;
};

ResonanceCircle circle(int k, int h, double centre, double radius) {
    return {k, h, CircleOutcome::circle, centre, radius};
}

const LabelCase label_cases[] = {
    {"three nested circles in a wide window", {circle(1, 1, 8, 9), circle(3, 4, -6, 4.7), circle(7, 8, -121, 120)}, 90,
     2.3, 0},
    {"circles that all pass near the planet", {circle(1, 1, 8, 9), circle(8, 7, 4.3, 4.5), circle(7, 6, 4.0, 4.2),
                                               circle(6, 5, 3.7, 3.8), circle(5, 4, 3.3, 3.35)},
     20, 0.5, 0},
    {"a line across the window", {{1, 1, CircleOutcome::line, 3.0, 0.0}, circle(2, 3, -4, 3)}, 20, 0.5, 0},
    // Six labels on one small circle (0.4 across, a label 0.24 wide): five
    // fit round it.
    {"more labels than room", {circle(1, 1, 1, 0.2), circle(2, 1, 1, 0.2), circle(3, 1, 1, 0.2),
                               circle(4, 1, 1, 0.2), circle(5, 1, 1, 0.2), circle(6, 1, 1, 0.2)},
     2, 0.1, 1},
    {"a circle that grazes the window: no room on it", {circle(1, 1, -100, 80.1)}, 20, 0.5, 1},
    {"a circle round the disc, no wider than a label", {circle(1, 1, 0, 1.0)}, 20, 0.9, 1},
};

// Checks the placement of `circles`: each placed label on its circle, in
// the window, outside the disc, and no two boxes (grown by the gap)
// overlapping; returns how many were left out.
std::size_t checked_placement(const std::vector<ResonanceCircle>& circles, const Axis& xi_axis,
                              const Axis& zeta_axis, const LabelSize& size, double disc_radius) {
    const LabelPlacement placement = label_positions(circles, xi_axis, zeta_axis, size, disc_radius, {});
    EXPECT_EQ(placement.positions.size(), circles.size());
    std::size_t left_out = 0;
    const double gap = LABEL_GAP_SHARE * size.half_height;
    for (std::size_t k = 0; k < circles.size(); ++k) {
        SCOPED_TRACE(resonance_label(circles[k]));
        if (!placement.positions[k]) {
            ++left_out;
            continue;
        }
        const BPlanePosition& at = *placement.positions[k];
        const ResonanceCircle& c = circles[k];
        if (c.outcome == CircleOutcome::line) {
            EXPECT_EQ(at.zeta_rp, c.centre_zeta_rp);
        } else {
            EXPECT_NEAR(std::hypot(at.xi_rp, at.zeta_rp - c.centre_zeta_rp), c.radius_rp, 1e-12 * c.radius_rp);
        }
        const LabelBox box = label_box(c, at, size);
        EXPECT_GE(box.left, xi_axis.lo);
        EXPECT_LE(box.right, xi_axis.hi);
        EXPECT_GE(box.bottom, zeta_axis.lo);
        EXPECT_LE(box.top, zeta_axis.hi);
        // The disc's nearest point to the box's centre lies outside the box.
        EXPECT_FALSE(box_meets_disc(box, disc_radius));
        for (std::size_t m = 0; m < k; ++m) {
            if (!placement.positions[m]) continue;
            const LabelBox other = label_box(circles[m], *placement.positions[m], size);
            const bool apart = box.right + gap <= other.left || other.right + gap <= box.left ||
                               box.top + gap <= other.bottom || other.top + gap <= box.bottom;
            EXPECT_TRUE(apart) << "overlaps the label of " << resonance_label(circles[m]);
        }
    }
    EXPECT_EQ(left_out, placement.left_out);
    return left_out;
}

class LabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LabelTest, OnTheirCirclesApartAndClearOfTheDisc) {
    const LabelCase& c = GetParam();
    const Axis xi_axis{-c.half_window, c.half_window, 10, false};
    const Axis zeta_axis{-c.half_window, c.half_window, 10, false};
    const LabelSize size{0.02 * c.half_window, 0.03 * c.half_window};
    EXPECT_EQ(checked_placement(c.circles, xi_axis, zeta_axis, size, c.disc_radius), c.left_out);
}

INSTANTIATE_TEST_SUITE_P(ResonanceCircles, LabelTest, testing::ValuesIn(label_cases), NameByLabel());

// The crowded maps: the Apophis-like keyhole orbit against the Earth at
// +-92 planetary radii and zoomed in to the disc, and a 67P-like orbit
// against Jupiter; labels the size of those on the default picture (a
// frame of 120 mm for the window, text of 2.5 mm).
TEST(ResonanceCircles, LabelsOfCrowdedMapsNeverOverlap) {
    struct Crowded {
        std::int32_t planet;
        double a_au, e, inc_deg;
        EncounterCase encounter_case;
        double xi_lo, xi_hi, zeta_lo, zeta_hi;
    };
    const Crowded maps[] = {
        {3, 0.922, 0.191, 3.33, EncounterCase::desc_post, -92, 92, -92, 92},
        {3, 0.922, 0.191, 3.33, EncounterCase::desc_post, -4, 4, -3, 5},
        {5, 3.46, 0.64, 7.04, EncounterCase::asc_post, -369, 369, -369, 369},
    };
    for (const Crowded& m : maps) {
        BPlaneLayout layout;
        layout.planet = m.planet;
        layout.a_au = m.a_au;
        layout.e = m.e;
        layout.inc_deg = m.inc_deg;
        layout.encounter_case = m.encounter_case;
        layout.xi_axis = {m.xi_lo, m.xi_hi, 10, false};
        layout.zeta_axis = {m.zeta_lo, m.zeta_hi, 10, false};
        const double sigma = collision_radius_rp(met_orbit(layout));
        const std::vector<ResonanceCircle> circles = resonance_circles(layout, sigma, 8);
        ASSERT_GT(circles.size(), 10u);
        constexpr double FRAME_MM = 120.0, TEXT_MM = 2.5;
        const double per_mm = (m.xi_hi - m.xi_lo) / FRAME_MM;
        const LabelSize size{0.5 * 0.7 * TEXT_MM * per_mm, 0.5 * 1.3 * TEXT_MM * per_mm};
        SCOPED_TRACE(std::to_string(m.planet) + " " + std::to_string(m.xi_hi));
        const std::size_t left_out = checked_placement(circles, layout.xi_axis, layout.zeta_axis, size, sigma);
        EXPECT_LT(left_out, circles.size());  // the crowding leaves some out, not all
    }
}

}  // namespace
}  // namespace zelk::map::test
