// The q = a_p and Q = a_p curves: on the right curve, and cut to the map.
#include <gtest/gtest.h>

#include <cmath>

#include "map/evaluation/orbit_curves.h"
#include "map/tests/test_names.h"

namespace zelk::map::test {
namespace {

enum class Curve { perihelion, aphelion };

struct CurveCase {
    const char* label;
    Curve curve;
    double planet_a_au;
    Axis a_axis, e_axis;
    bool empty;
    CurvePoint first, last;  // when not empty
};

const Axis jupiter_a{2.6014, 52.028, 10, true};
const Axis all_e{0, 1, 10, false};

const CurveCase curve_cases[] = {
    {"perihelion from the planet to e = 1 beyond the map", Curve::perihelion, 5.2028, jupiter_a,
     all_e, false, {5.2028, 0}, {52.028, 0.9}},
    {"aphelion from e = 1 to the planet", Curve::aphelion, 5.2028, jupiter_a, all_e, false,
     {2.6014, 1}, {5.2028, 0}},
    {"perihelion cut by the e range", Curve::perihelion, 1, Axis{0.5, 10, 10, false},
     Axis{0.2, 0.5, 10, false}, false, {1.25, 0.2}, {2, 0.5}},
    {"aphelion cut by the a range", Curve::aphelion, 5.2028, Axis{1, 4, 10, true}, all_e, false,
     {2.6014, 1}, {4, 5.2028 / 4 - 1}},
    {"no perihelion curve inside the planet's orbit", Curve::perihelion, 5.2028,
     Axis{1, 4, 10, true}, all_e, true, {}, {}},
    {"no aphelion curve outside the planet's orbit", Curve::aphelion, 1, Axis{1.5, 9, 10, true},
     all_e, true, {}, {}},
};

class OrbitCurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(OrbitCurveTest, RunsAlongItsCurveAndEndsAtTheMapsEdge) {
    const CurveCase& c = GetParam();
    const std::vector<CurvePoint> points = c.curve == Curve::perihelion
                                              ? perihelion_curve(c.planet_a_au, c.a_axis, c.e_axis)
                                              : aphelion_curve(c.planet_a_au, c.a_axis, c.e_axis);
    if (c.empty) {
        EXPECT_TRUE(points.empty());
        return;
    }
    ASSERT_EQ(points.size(), static_cast<std::size_t>(CURVE_POINTS));
    for (const CurvePoint& point : points) {
        // The perihelion a(1 - e) or aphelion a(1 + e) at the planet's distance.
        const double apsis = c.curve == Curve::perihelion ? point.a_au * (1 - point.e)
                                                          : point.a_au * (1 + point.e);
        EXPECT_NEAR(apsis, c.planet_a_au, 1e-12 * c.planet_a_au);
        EXPECT_GE(point.a_au, c.a_axis.lo * (1 - 1e-12));
        EXPECT_LE(point.a_au, c.a_axis.hi * (1 + 1e-12));
    }
    EXPECT_NEAR(points.front().a_au, c.first.a_au, 1e-9);
    EXPECT_NEAR(points.front().e, c.first.e, 1e-9);
    EXPECT_NEAR(points.back().a_au, c.last.a_au, 1e-9);
    EXPECT_NEAR(points.back().e, c.last.e, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(OrbitCurves, OrbitCurveTest, testing::ValuesIn(curve_cases), NameByLabel());

}  // namespace
}  // namespace zelk::map::test
