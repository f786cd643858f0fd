// The ranges an axis or the colour bar can span, and the default range of
// semimajor axes, which must be one of them however small the
// eccentricities.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/evaluation/axis.h"
#include "map/evaluation/orbit_curves.h"
#include "map/tests/test_names.h"

namespace zelk::map::test {
namespace {

struct RangeCase {
    const char* label;
    double lo, hi;
    bool drawable;
};

const RangeCase range_cases[] = {
    {"the default eccentricities", 0, 1, true},
    {"a narrow range of a", 5.2, 5.20001, true},
    {"a range of two ten-billionths of its end", 5, 5.000000001, true},
    {"a range below a ten-billionth of its end", 5, 5.0000000001, false},
    {"a double's step", 1, 1.0000000000000002, false},
    {"tiny numbers of a width below 1e-12", 0, 1e-300, false},
    {"tiny numbers 1e-12 apart", 0, 1e-12, true},
    {"huge numbers", -1e300, 1e300, true},
    {"a width beyond the largest double", -1e308, 1e308, false},
    {"reversed", 2, 1, false},
    {"no width", 3, 3, false},
    {"not a number", std::nan(""), 1, false},
    {"an infinite end", 0, std::numeric_limits<double>::infinity(), false},
};

class RangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeTest, IsDrawnWhenItsNumbersAndCellsTellApart) {
    const RangeCase& c = GetParam();
    EXPECT_EQ(range_drawable(c.lo, c.hi), c.drawable);
}

INSTANTIATE_TEST_SUITE_P(Axis, RangeTest, testing::ValuesIn(range_cases), NameByLabel());

TEST(Axis, TheDefaultSemimajorAxesCanBeDrawnForAnyEccentricities) {
    for (double e_hi : {1.0, 0.3, 1e-6, 1e-12, 1e-300}) {
        const SemimajorAxisRange range = default_a_range(5.2028, e_hi);
        EXPECT_TRUE(range_drawable(range.lo_au, range.hi_au)) << "e up to " << e_hi;
        EXPECT_LE(range.lo_au, 5.2028 / (1 + e_hi)) << "e up to " << e_hi;
        EXPECT_GE(range.hi_au, 5.2028 / (1 - std::min(e_hi, 0.9))) << "e up to " << e_hi;
    }
}

}  // namespace
}  // namespace zelk::map::test
