// Doubles as the shortest decimal text that reads back to the same double:
// the text std::to_chars writes without a format, character for character.
#pragma once

#include <cstddef>
#include <string>

namespace zelk {

// Room write_shortest needs at its output: the longest text is 24
// characters ("-2.2250738585072014e-308").
inline constexpr std::size_t SHORTEST_NUMBER_ROOM = 32;

// Writes `value` at `out` (SHORTEST_NUMBER_ROOM bytes of room; the text is
// not terminated) and returns the end of the text: the fewest significant
// digits that read back to the same double (the nearest such when there are
// several), in plain notation ("0.0785", "123456") or exponent notation
// ("1.5e-07", "1e+22"), whichever is shorter, plain on a tie; "inf", "-inf",
// "nan" and "-nan" for the values that are not finite.
char* write_shortest(double value, char* out);

// The same text as a string, for messages and summaries.
std::string shortest_text(double value);

}  // namespace zelk
