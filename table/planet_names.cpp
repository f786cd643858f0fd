#include "table/planet_names.h"

#include <cctype>

#include "model/planets.h"
#include "table/field_quote.h"
#include "table/number_field.h"

namespace zelk::table {

namespace {

constexpr std::string_view ALL_PLANETS = "all";

bool same_letters_ignoring_case(std::string_view x, std::string_view y) {
    if (x.size() != y.size()) return false;
    for (std::size_t k = 0; k < x.size(); ++k) {
        if (std::tolower(static_cast<unsigned char>(x[k])) != std::tolower(static_cast<unsigned char>(y[k]))) {
            return false;
        }
    }
    return true;
}

// A number that is a whole planet number ("3", "+3", "3.0"), or 0.
std::int32_t planet_from_number(std::string_view text) {
    double value = 0;
    if (read_number(text, value) != NumberProblem::none) return 0;
    for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) {
        if (value == number) return number;
    }
    return 0;
}

}  // namespace

std::int32_t planet_number(std::string_view text, std::string& problem) {
    if (text.empty()) {
        problem = "planet is empty";
        return 0;
    }
    if (const std::int32_t number = planet_from_number(text); is_planet_number(number)) return number;
    if (const std::int32_t number = planet_number_by_name(text)) return number;
    problem = "planet " + quote_field(text) + " is not 1 to 8 or a planet's name";
    return 0;
}

bool append_planets(std::string_view item, std::vector<std::int32_t>& planets, std::string& problem) {
    // Blanks around a list item ("earth, mars") are not part of it.
    const std::size_t first = item.find_first_not_of(' ');
    item = first == std::string_view::npos ? std::string_view() : item.substr(first, item.find_last_not_of(' ') + 1 - first);
    if (same_letters_ignoring_case(item, ALL_PLANETS)) {
        for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) planets.push_back(number);
        return true;
    }
    const std::int32_t number = planet_number(item, problem);
    if (number == 0) return false;
    planets.push_back(number);
    return true;
}

}  // namespace zelk::table
