// Numbers and planets from text: one rule for every program. Each row is a
// text and what it reads as, or that it is refused and why.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/decimal_text.h"
#include "common/planet_text.h"
#include "common/text_case.h"

namespace {

using zelk::NumberProblem;

struct DecimalCase {
    const char* text;
    NumberProblem problem;
    double value;  // when none
};

const DecimalCase decimal_cases[] = {
    {"2.77", NumberProblem::none, 2.77},
    {"-0.5", NumberProblem::none, -0.5},
    {"+1e-3", NumberProblem::none, 1e-3},
    {".5", NumberProblem::none, 0.5},
    {"+.5", NumberProblem::none, 0.5},
    {"3.", NumberProblem::none, 3.0},
    {"1.5E+02", NumberProblem::none, 150.0},
    {"0.1", NumberProblem::none, 0.1},
    {"4.9e-324", NumberProblem::none, 4.9e-324},
    {"", NumberProblem::empty, 0},
    {"+-3", NumberProblem::not_a_number, 0},
    {"-+3", NumberProblem::not_a_number, 0},
    {"++3", NumberProblem::not_a_number, 0},
    {"+", NumberProblem::not_a_number, 0},
    {"-", NumberProblem::not_a_number, 0},
    {"1.2.3", NumberProblem::not_a_number, 0},
    {" 3", NumberProblem::not_a_number, 0},
    {"3 ", NumberProblem::not_a_number, 0},
    {"0x10", NumberProblem::not_a_number, 0},
    {"1.5d-3", NumberProblem::not_a_number, 0},
    {"1e", NumberProblem::not_a_number, 0},
    {"inf", NumberProblem::not_a_number, 0},
    {"-infinity", NumberProblem::not_a_number, 0},
    {"nan", NumberProblem::not_a_number, 0},
    {"1e999", NumberProblem::out_of_range, 0},
    {"-1e999", NumberProblem::out_of_range, 0},
};

TEST(DecimalText, ReadsTheCommonFormAndRefusesTheRest) {
    for (const DecimalCase& c : decimal_cases) {
        double value = -42;
        EXPECT_EQ(zelk::read_decimal(c.text, value), c.problem) << '"' << c.text << '"';
        if (c.problem == NumberProblem::none) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(value, -42) << '"' << c.text << "\" must leave the value alone";
        }
    }
}

struct PlanetCase {
    const char* text;
    std::optional<std::int32_t> planet;
};

const PlanetCase planet_cases[] = {
    {"3", 3},         {"+3", 3},          {"3.0", 3},     {"3e0", 3},        {"0.3e1", 3},   {"1", 1},
    {"8", 8},         {"earth", 3},       {"EARTH", 3},   {"Jupiter", 5},    {"nEpTuNe", 8}, {"mercury", 1},
    {"0", {}},        {"9", {}},          {"-3", {}},     {"3.5", {}},       {"+-3", {}},    {"pluto", {}},
    {"", {}},         {" earth", 3},      {"earth\t", 3}, {"jupiter2", {}},  {" 3 ", 3},     {"4294967299", {}},
    {"  ", {}},       {"ea rth", {}},
    {"Jupiter  ", 5}, {"ear", {}},
};

TEST(PlanetText, TakesNumbersAndNamesInAnyCase) {
    for (const PlanetCase& c : planet_cases) {
        EXPECT_EQ(zelk::planet_from_text(c.text), c.planet) << '"' << c.text << '"';
    }
}

TEST(TextCase, ComparesLettersInEitherCaseOnly) {
    EXPECT_TRUE(zelk::equal_ignoring_case("ALL", "all"));
    EXPECT_FALSE(zelk::equal_ignoring_case("all", "alll"));
    EXPECT_FALSE(zelk::equal_ignoring_case("a_b", "a-b"));
    EXPECT_FALSE(zelk::equal_ignoring_case("\xC9", "\xE9")) << "only ASCII letters fold";
    EXPECT_EQ(zelk::trim_blanks(" \t earth \t"), "earth");
    EXPECT_EQ(zelk::trim_blanks("   "), "");
}

}  // namespace
