// A large catalog of orbits crossing the Earth's, for long runs.
#pragma once

#include <string>

namespace zelk::table::testing {

// `rows` rows of a, e, i (no names) after their header.
std::string crossing_catalog(int rows);

}  // namespace zelk::table::testing
