// The warnings of a map that shows nothing, or every value in one colour:
// their texts in full, as zelk-map writes them to standard error.
#include <gtest/gtest.h>

#include "map/map_warnings.h"

namespace zelk::map::test {
namespace {

TEST(MapWarnings, OutwardRangeHoldsTheRangeInRoundNumbers) {
    EXPECT_EQ(outward_range(2.6014, 52.028), "2.6:52.1");
    EXPECT_EQ(outward_range(-0.7234, 3.275), "-0.73:3.28");
    EXPECT_EQ(outward_range(0.5, 10), "0.5:10");
    EXPECT_EQ(outward_range(-0.001, 0.5), "-0.001:0.5");
}

TEST(MapWarnings, NoneForAMapWithValuesAndItsOwnRange) {
    const Grid grid = evaluate_grid({5, 10.0, Quantity::t_col, {2.6, 52, 20, true}, {0, 1, 10, false}}, 1);
    EXPECT_TRUE(map_warnings(grid, std::nullopt, 1).empty());
    EXPECT_TRUE(map_warnings(grid, ValueRange{0, 1}, 1).empty());
}

}  // namespace
}  // namespace zelk::map::test
