// Doubles as the shortest decimal text that reads back to the same double.
#pragma once

#include <cstddef>

namespace zelk::table {

// Room write_shortest needs at its output. Its longest text is 24 characters
// ("-2.2250738585072014e-308"), but digits are copied in blocks of fixed
// size that may write scratch bytes past the text's end.
inline constexpr std::size_t SHORTEST_NUMBER_ROOM = 56;

// Writes `value` at `out` (SHORTEST_NUMBER_ROOM bytes of room; the text is
// not terminated, and bytes after it may be overwritten) and returns the
// end of the text. The text is exactly what
// std::to_chars(out, out + SHORTEST_NUMBER_ROOM, value) writes: the fewest
// significant digits that read back to `value` (the closest such digits),
// in plain notation ("0.0785", "123456") or in exponent notation
// ("1.5e-07", "1e+22"), whichever is shorter, plain on a tie.
//
// The digits come from the Dragonbox algorithm (Jeon 2020), which finds the
// same digits as the Ryu algorithm behind std::to_chars at about a fifth of
// the cost; zero, infinities, NaN and plain integers beyond 2^53 (written
// digit for digit) are left to std::to_chars, and so is everything in a build
// without Dragonbox.
char* write_shortest(double value, char* out);

}  // namespace zelk::table
