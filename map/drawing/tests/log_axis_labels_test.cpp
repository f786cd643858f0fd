// The numbers written under a logarithmic a axis.
#include <gtest/gtest.h>

#include <vector>

#include "map/drawing/log_axis_labels.h"
#include "map/tests/test_names.h"

namespace zelk::map::test {
namespace {

struct LabelCase {
    const char* label;
    double lo, hi;
    std::vector<double> expected;
};

const LabelCase label_cases[] = {
    {"earth default range, ends labelled", 0.5, 10, {0.5, 0.7, 1, 2, 3, 5, 7, 10}},
    {"jupiter default range", 5.2028 / 2, 52.028, {3, 5, 7, 10, 20, 30, 50}},
    {"under a decade: enough to read a position", 0.5, 4, {0.5, 0.7, 1, 1.5, 2, 3, 4}},
    {"less than a decade, from 1", 1, 4, {1, 1.5, 2, 3, 4}},
    {"neptune region", 15, 301, {20, 30, 50, 70, 100, 200, 300}},
    {"under three decades take 1-2-5", 1, 500, {1, 2, 5, 10, 20, 50, 100, 200, 500}},
    {"four decades take 1-3", 0.1, 1000, {0.1, 0.3, 1, 3, 10, 30, 100, 300, 1000}},
    {"many decades keep the powers of ten", 0.01, 1e5, {0.01, 0.1, 1, 10, 100, 1e3, 1e4, 1e5}},
    {"a short span takes round steps", 2, 2.9, {2, 2.2, 2.4, 2.6, 2.8}},
    {"too many powers of ten take every second", 1e-3, 1e12,
     {1e-3, 1e-1, 10, 1e3, 1e5, 1e7, 1e9, 1e11}},
    {"a narrow range takes round steps", 5.1, 5.3, {5.1, 5.15, 5.2, 5.25, 5.3}},
};

class LogAxisLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(LogAxisLabelTest, LabelsReadableValuesWithinTheRange) {
    const LabelCase& c = GetParam();
    const std::vector<double> labels = log_axis_labels(c.lo, c.hi);
    ASSERT_EQ(labels.size(), c.expected.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        EXPECT_NEAR(labels[k], c.expected[k], 1e-9 * c.expected[k]) << "label " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(LogAxis, LogAxisLabelTest, testing::ValuesIn(label_cases), NameByLabel());

}  // namespace
}  // namespace zelk::map::test
