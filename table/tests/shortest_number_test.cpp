// write_shortest must write exactly what std::to_chars writes for the
// shortest round trip, for doubles of every kind: random bit patterns, short
// decimals of every magnitude, powers of two and their neighbours,
// integers around 2^53, and the special values.
#include "table/shortest_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelk::table {

namespace {

struct ValueSet {
    const char* label;
    std::function<std::vector<double>()> values;
};

std::vector<double> random_bit_patterns() {
    std::mt19937_64 generator(20240601);
    std::vector<double> values;
    while (values.size() < 400000) {
        const double value = std::bit_cast<double>(generator());
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

std::vector<double> short_decimals() {
    std::mt19937_64 generator(7);
    std::uniform_int_distribution<long> digits(1, 99999999);
    std::uniform_int_distribution<int> exponent(-40, 40);
    std::vector<double> values;
    for (int k = 0; k < 200000; ++k) {
        const std::string text = std::to_string(digits(generator)) + "e" + std::to_string(exponent(generator));
        values.push_back(std::strtod(text.c_str(), nullptr) * (k % 2 == 0 ? 1 : -1));
    }
    return values;
}

std::vector<double> powers_of_two_and_neighbours() {
    std::vector<double> values;
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, HUGE_VAL)});
    }
    return values;
}

std::vector<double> powers_of_ten_and_round_numbers() {
    std::vector<double> values;
    for (int exponent = -325; exponent <= 308; ++exponent) {
        for (const int mantissa : {1, 2, 5, 9, 12, 99, 123}) {
            values.push_back(std::strtod((std::to_string(mantissa) + "e" + std::to_string(exponent)).c_str(), nullptr));
        }
    }
    return values;
}

std::vector<double> integers_around_two_to_the_53() {
    std::vector<double> values;
    const double two_to_the_53 = 9007199254740992.0;
    for (int k = 0; k < 20000; ++k) {
        values.insert(values.end(), {static_cast<double>(k), two_to_the_53 - k, two_to_the_53 + 2.0 * k,
                                     two_to_the_53 * 1000 + 2048.0 * k, 1e15 + k, 1e20 + 16384.0 * k});
    }
    return values;
}

std::vector<double> special_values() {
    using limits = std::numeric_limits<double>;
    return {0.0,
            -0.0,
            limits::infinity(),
            -limits::infinity(),
            limits::quiet_NaN(),
            limits::min(),
            limits::max(),
            limits::lowest(),
            limits::denorm_min(),
            limits::epsilon(),
            0.1,
            0.2,
            0.3,
            1.0 / 3.0,
            2.0 / 3.0,
            123456.0,
            1234567.0,
            0.0001,
            0.001,
            1e-5,
            1e21,
            1e22,
            1e23,
            5e-324,
            -1.5e-7};
}

const ValueSet VALUE_SETS[] = {
    {"random bit patterns", random_bit_patterns},
    {"short decimals of every magnitude", short_decimals},
    {"powers of two and their neighbours", powers_of_two_and_neighbours},
    {"powers of ten and round numbers", powers_of_ten_and_round_numbers},
    {"integers around 2^53", integers_around_two_to_the_53},
    {"zero, infinities, NaN and limits", special_values},
};

TEST(ShortestNumber, WritesWhatToCharsWrites) {
    for (const ValueSet& set : VALUE_SETS) {
        int failures = 0;
        for (const double value : set.values()) {
            char expected[SHORTEST_NUMBER_ROOM];
            char got[SHORTEST_NUMBER_ROOM];
            const std::string want(expected, std::to_chars(expected, expected + sizeof expected, value).ptr);
            const std::string have(got, write_shortest(value, got));
            if (want != have && ++failures <= 5) {
                ADD_FAILURE() << set.label << ": " << std::hexfloat << value << " expected " << want << ", got "
                              << have;
            }
        }
        EXPECT_EQ(0, failures) << set.label;
    }
}

}  // namespace

}  // namespace zelk::table
