// Doubles as the shortest decimal text that reads back to the same double.
#pragma once

#include <cstddef>

namespace zelk::table {

// Room write_shortest needs at its output: the longest text is 24
// characters ("-2.2250738585072014e-308").
inline constexpr std::size_t SHORTEST_NUMBER_ROOM = 32;

// Writes `value` at `out` (SHORTEST_NUMBER_ROOM bytes of room; the text is
// not terminated) and returns the end of the text: std::to_chars's shortest
// round trip, in plain notation ("0.0785", "123456") or in exponent
// notation ("1.5e-07", "1e+22"), whichever is shorter.
char* write_shortest(double value, char* out);

}  // namespace zelk::table
