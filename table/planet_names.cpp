#include "table/planet_names.h"

#include "common/planet_text.h"
#include "common/text_case.h"
#include "model/planets.h"

namespace zelk::table {

namespace {

constexpr std::string_view ALL_PLANETS = "all";

}  // namespace

bool append_planets(std::string_view item, std::vector<std::int32_t>& planets) {
    if (equal_ignoring_case(trim_blanks(item), ALL_PLANETS)) {
        for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) planets.push_back(number);
        return true;
    }
    const auto number = planet_from_text(item);
    if (!number) return false;
    planets.push_back(*number);
    return true;
}

}  // namespace zelk::table
