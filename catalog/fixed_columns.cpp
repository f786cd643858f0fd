#include "catalog/fixed_columns.h"

#include <initializer_list>

#include "common/text_case.h"

namespace zelk::catalog {

namespace {

// The 1-based column of `span`'s decimal point for a Fortran field of
// `decimals` decimals (right-aligned).
constexpr int point_column(ColumnSpan span, int decimals) { return span.last - decimals; }

bool has_char_at(std::string_view line, int column, char c) {
    return static_cast<int>(line.size()) >= column && line[static_cast<std::size_t>(column - 1)] == c;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr int FEWEST_DASHES = 10;

}  // namespace

std::string_view column_text(std::string_view line, ColumnSpan span) {
    const auto first = static_cast<std::size_t>(span.first - 1);
    if (line.size() <= first) return {};
    return trim_blanks(line.substr(first, static_cast<std::size_t>(span.last - span.first + 1)));
}

bool looks_like_mpcorb_line(std::string_view line) {
    using namespace mpcorb;
    constexpr int ANGLE_DECIMALS = 5;
    for (const ColumnSpan span : {ARGUMENT_OF_PERIHELION, NODE, INCLINATION}) {
        if (!has_char_at(line, point_column(span, ANGLE_DECIMALS), '.')) return false;
    }
    return has_char_at(line, point_column(ECCENTRICITY, 7), '.') &&
           has_char_at(line, point_column(MEAN_DAILY_MOTION, 8), '.');
}

bool looks_like_cometels_line(std::string_view line) {
    using namespace cometels;
    constexpr int ANGLE_DECIMALS = 4;
    for (const ColumnSpan span : {ARGUMENT_OF_PERIHELION, NODE, INCLINATION}) {
        if (!has_char_at(line, point_column(span, ANGLE_DECIMALS), '.')) return false;
    }
    if (!has_char_at(line, point_column(PERIHELION_DISTANCE, 6), '.') ||
        !has_char_at(line, point_column(ECCENTRICITY, 6), '.')) {
        return false;
    }
    const std::string_view year = column_text(line, PERIHELION_YEAR);
    if (year.size() != 4) return false;
    for (const char c : year) {
        if (!is_digit(c)) return false;
    }
    return true;
}

bool is_dash_line(std::string_view line) {
    line = trim_blanks(line);
    if (!line.empty() && line.back() == '\r') line = trim_blanks(line.substr(0, line.size() - 1));
    if (static_cast<int>(line.size()) < FEWEST_DASHES) return false;
    for (const char c : line) {
        if (c != '-') return false;
    }
    return true;
}

}  // namespace zelk::catalog
