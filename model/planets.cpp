#include "model/planets.h"

#include <algorithm>
#include <cctype>

namespace zelk {

std::int32_t planet_number_by_name(std::string_view name) {
    const auto same_letter = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    for (std::int32_t number = 1; number <= PLANET_COUNT; ++number) {
        const std::string_view planet = short_name(planet_row(number));
        if (name.size() == planet.size() && std::equal(name.begin(), name.end(), planet.begin(), same_letter)) {
            return number;
        }
    }
    return 0;
}

}  // namespace zelk
