// The planets of --planet: the common planet forms, and "all".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelk::table {

// One item of --planet, blanks around it ignored: a planet, or "all" for
// planets 1 to 8 in order. Appends the planets named to `planets`; returns
// false when the item names none.
bool append_planets(std::string_view item, std::vector<std::int32_t>& planets);

}  // namespace zelk::table
