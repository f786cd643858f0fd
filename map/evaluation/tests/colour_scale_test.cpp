// The values at the ends of the colour bar, and when arrows mark values
// beyond them.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "map/evaluation/colour_scale.h"
#include "map/evaluation/orbit_outcomes.h"
#include "map/tests/test_names.h"

namespace zelk::map::test {
namespace {

struct ScaleCase {
    const char* label;
    std::vector<RasterCell> cells;
    std::optional<ValueRange> chosen;
    ColourScale expected;
};

constexpr RasterCell value(double v) { return {row_of_outcome(OrbitOutcome::ok), v}; }
constexpr RasterCell without(OrbitOutcome outcome) { return {row_of_outcome(outcome), 99}; }

const ScaleCase scale_cases[] = {
    {"values' own range, other cells ignored",
     {value(-1.5), without(OrbitOutcome::impossible), value(2.5), without(OrbitOutcome::cannot_eject)},
     std::nullopt, {true, -1.5, 2.5, false, false}},
    {"equal values widened", {value(2), value(2)}, std::nullopt, {true, 1.5, 2.5, false, false}},
    {"no value at all", {without(OrbitOutcome::impossible)}, std::nullopt, {false, 0, 1, false, false}},
    {"chosen range inside the values", {value(-3), value(0), value(7)}, ValueRange{-1, 5},
     {true, -1, 5, true, true}},
    {"chosen range holding the values", {value(0), value(1)}, ValueRange{-1, 5},
     {true, -1, 5, false, false}},
    {"chosen range below every value", {value(8), value(9)}, ValueRange{0, 1},
     {true, 0, 1, false, true}},
    // A range of values too narrow to draw is one value, widened.
    {"values a double's step apart widened about their middle", {value(1), value(1 + 0x1p-52)}, std::nullopt,
     {true, 0.5, 1.5, false, false}},
    {"equal values too large for half a unit widened by a share", {value(1e300), value(1e300)}, std::nullopt,
     {true, 1e300 - FLAT_SCALE_SHARE * 1e300, 1e300 + FLAT_SCALE_SHARE * 1e300, false, false}},
};

class ColourScaleTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ColourScaleTest, SpansTheValuesOrTheChosenRange) {
    const ScaleCase& c = GetParam();
    Raster raster = blank_raster({1, 2, static_cast<int>(c.cells.size()), false}, {0, 1, 1, false}, {}, ORBIT_OUTCOMES);
    raster.cells = c.cells;
    const ColourScale scale = colour_scale(value_extent(raster), c.chosen);
    EXPECT_EQ(scale.any_value, c.expected.any_value);
    if (c.expected.any_value) {
        EXPECT_EQ(scale.lo, c.expected.lo);
        EXPECT_EQ(scale.hi, c.expected.hi);
    }
    EXPECT_EQ(scale.values_below, c.expected.values_below);
    EXPECT_EQ(scale.values_above, c.expected.values_above);
}

INSTANTIATE_TEST_SUITE_P(ColourScale, ColourScaleTest, testing::ValuesIn(scale_cases), NameByLabel());

}  // namespace
}  // namespace zelk::map::test
