// The shortest form of a double is std::to_chars's, character for
// character, over every kind of double: random bit patterns (every
// magnitude, subnormals), whole numbers around 2^53 and 10^15..10^23 where
// the plain form must give the exact value's digits, powers of ten, and the
// values that are not finite.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/shortest_number.h"

namespace {

std::string shortest(double value) {
    char text[zelk::SHORTEST_NUMBER_ROOM];
    return std::string(text, zelk::write_shortest(value, text));
}

std::string to_chars_form(double value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

void expect_same_as_to_chars(double value) {
    ASSERT_EQ(shortest(value), to_chars_form(value)) << "bits " << std::bit_cast<std::uint64_t>(value);
}

TEST(ShortestNumber, IsToCharsForRandomBitPatterns) {
    std::mt19937_64 random(20261213);
    for (int n = 0; n < 2'000'000; ++n) {
        const double value = std::bit_cast<double>(random());
        if (std::isnan(value)) continue;
        expect_same_as_to_chars(value);
    }
}

TEST(ShortestNumber, IsToCharsForDecimalsOfEveryLength) {
    // Values as catalogs and the model give them: few digits, and results
    // of arithmetic with all seventeen.
    std::mt19937_64 random(1951);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int n = 0; n < 1'000'000; ++n) {
        const double scale = std::pow(10.0, static_cast<int>(unit(random) * 60) - 30);
        expect_same_as_to_chars(unit(random) * scale);
        expect_same_as_to_chars(std::round(unit(random) * 1e4) / 1e4 * scale);
    }
}

TEST(ShortestNumber, IsToCharsForWholeNumbersAndPowersOfTen) {
    std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 10.0, 1e15, 1e16, 1e21, 1e22, 1e23, 123456789012345680000.0,
                                  5e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (int power = -320; power <= 308; ++power) values.push_back(std::pow(10.0, power));
    constexpr std::int64_t TWO_TO_53 = std::int64_t{1} << 53;
    for (std::int64_t whole = TWO_TO_53 - 100; whole < TWO_TO_53 + 100; ++whole) {
        values.push_back(static_cast<double>(whole));
        values.push_back(static_cast<double>(whole) * 1000 + 7);
        values.push_back(static_cast<double>(whole) * 12345);
    }
    for (const double value : values) expect_same_as_to_chars(value);
    EXPECT_EQ(shortest(std::numeric_limits<double>::quiet_NaN()), "nan");
}

}  // namespace
