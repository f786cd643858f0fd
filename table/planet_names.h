// Planet numbers from what a user writes in a catalog's planet column or in
// --planet: the common planet forms, and "all" in --planet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::table {

// The planet number (1..8) that `text` names: "3", "3.0", "earth",
// "JUPITER". Returns 0 and sets `problem` (a message about the "planet"
// value) for anything else, an empty text included.
std::int32_t planet_number(std::string_view text, std::string& problem);

// One item of --planet, blanks around it ignored: a planet, or "all" for
// planets 1 to 8 in order. Appends the planets named to `planets`; returns
// false when the item names none.
bool append_planets(std::string_view item, std::vector<std::int32_t>& planets);

}  // namespace zelk::table
