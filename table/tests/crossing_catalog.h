// A large catalog of orbits crossing the Earth's, for long runs.
#pragma once

#include <string>

namespace zelk::table::testing {

// `rows` rows of a, e, i (no names) after their header.
std::string crossing_catalog(int rows);

// `rows` rows of name, a, e, i, om, w (inclination, node and argument of
// perihelion on the ecliptic: the rows zelk-table gives the real geometry,
// the MOID) after their header: orbits from inside Mercury's to beyond
// Neptune's, of every shape and orientation. Every `bad_every`-th row
// (0: none) has no eccentricity and cannot be read.
std::string oriented_catalog(int rows, int bad_every = 0);

}  // namespace zelk::table::testing
