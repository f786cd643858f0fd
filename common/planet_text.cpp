#include "common/planet_text.h"

#include "common/decimal_text.h"
#include "common/text_case.h"
#include "model/planets.h"

namespace zelk {

std::optional<std::int32_t> planet_from_number(double value) {
    for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) {
        if (value == number) return number;
    }
    return std::nullopt;
}

std::optional<std::int32_t> planet_from_text(std::string_view text) {
    text = trim_blanks(text);
    if (const auto value = decimal_from_text(text)) return planet_from_number(*value);
    for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) {
        if (equal_ignoring_case(text, short_name(planet_row(number)))) return number;
    }
    return std::nullopt;
}

}  // namespace zelk
