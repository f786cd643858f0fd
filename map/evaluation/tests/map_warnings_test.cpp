// The warnings of a map that shows nothing, or every value in one colour:
// their texts in full, as zelk-map writes them to standard error.
#include <gtest/gtest.h>

#include "map/evaluation/ae_map.h"
#include "map/evaluation/map_warnings.h"

namespace zelk::map::test {
namespace {

TEST(MapWarnings, OutwardRangeHoldsTheRangeInRoundNumbers) {
    EXPECT_EQ(outward_range(2.6014, 52.028), "2.6:52.1");
    EXPECT_EQ(outward_range(-0.7234, 3.275), "-0.73:3.28");
    EXPECT_EQ(outward_range(0.5, 10), "0.5:10");
    EXPECT_EQ(outward_range(-0.001, 0.5), "-0.001:0.5");
    // Without width there is no unit to round to (log10 of 0 is no power).
    EXPECT_EQ(outward_range(5.2, 5.2), "5.2:5.2");
}

TEST(MapWarnings, NoneForAMapWithValuesAndItsOwnRange) {
    const AeLayout layout{5, 10.0, OrbitQuantity::t_col, {2.6, 52, 20, true}, {0, 1, 10, false}};
    const Raster raster = evaluate_ae_map(layout, 1);
    const auto empty_map_warning = [&] { return empty_ae_map_warning(layout, raster, 1); };
    EXPECT_TRUE(map_warnings(raster, std::nullopt, empty_map_warning).empty());
    EXPECT_TRUE(map_warnings(raster, ValueRange{0, 1}, empty_map_warning).empty());
}

}  // namespace
}  // namespace zelk::map::test
