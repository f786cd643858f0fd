#include "table/planet_names.h"

#include "common/planet_text.h"
#include "common/text_case.h"
#include "model/planets.h"
#include "table/field_quote.h"

namespace zelk::table {

namespace {

constexpr std::string_view ALL_PLANETS = "all";

}  // namespace

std::int32_t planet_number(std::string_view text, std::string& problem) {
    if (text.empty()) {
        problem = "planet is empty";
        return 0;
    }
    if (const auto number = planet_from_text(text)) return *number;
    problem = "planet " + quote_field(text) + " is not 1 to 8 or a planet's name";
    return 0;
}

bool append_planets(std::string_view item, std::vector<std::int32_t>& planets) {
    item = trim_blanks(item);
    if (equal_ignoring_case(item, ALL_PLANETS)) {
        for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) planets.push_back(number);
        return true;
    }
    const auto number = planet_from_text(item);
    if (!number) return false;
    planets.push_back(*number);
    return true;
}

}  // namespace zelk::table
