// The legend names exactly what the map draws: the outcome colours that
// occur, and only the lines that have a part on the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/legend_entries.h"
#include "model/planets.h"
#include "test_names.h"

namespace zelk::map::test {
namespace {

struct LegendCase {
    const char* label;
    std::int32_t planet;
    Axis a_axis, e_axis;
    Quantity quantity;
    std::vector<std::string> expected;  // the entries' texts, in order
};

const LegendCase legend_cases[] = {
    {"jupiter far inside its orbit: no line at all", 5, {1, 2, 20, true}, {0, 1, 10, false}, Quantity::t_col,
     {"encounters impossible"}},
    {"jupiter's default map: every line", 5, {5.2028 / 2, 52.028, 40, true}, {0, 1, 30, false}, Quantity::t_col,
     {"encounters impossible", "method fails (U#dx#u ≈ 0)", "q = a#dp#u (perihelion)", "Q = a#dp#u (aphelion)",
      "a = a#dp#u", "Tisserand T = 3"}},
    {"earth outside its orbit: no aphelion curve, no a = a_p", 3, {1.5, 3, 20, true}, {0.4, 0.9, 10, false},
     Quantity::t_col, {"encounters impossible", "q = a#dp#u (perihelion)", "Tisserand T = 3"}},
    {"a narrow range at the planet: only a = a_p", 5, {5.2, 5.21, 10, true}, {0.3, 0.31, 10, false},
     Quantity::u, {"a = a#dp#u"}},
    {"tisserand inside the orbit: T = 3 and no outcome box", 5, {3, 4, 20, true}, {0, 0.3, 20, false},
     Quantity::tisserand, {"Tisserand T = 3"}},
};

class LegendTest : public testing::TestWithParam<LegendCase> {};

TEST_P(LegendTest, NamesOnlyWhatIsDrawn) {
    const LegendCase& c = GetParam();
    const Grid grid = evaluate_grid({c.planet, 10.0, c.quantity, c.a_axis, c.e_axis}, 1);
    std::vector<std::string> texts;
    for (const LegendEntry& entry : legend_entries(grid)) texts.push_back(entry.text);
    EXPECT_EQ(texts, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Legend, LegendTest, testing::ValuesIn(legend_cases), NameByLabel());

}  // namespace
}  // namespace zelk::map::test
