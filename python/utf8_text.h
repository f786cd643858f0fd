// Text read from files as UTF-8, widened to the UCS-4 of numpy's unicode
// arrays. No Python here.
#pragma once

#include <cstddef>
#include <string_view>

namespace zelk::python {

// The character that stands for bytes that are not UTF-8 (U+FFFD, as
// Python's errors="replace" gives).
inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// widen_utf8: the characters of `text`, written to `out` (when not
// nullptr); returns how many there are.
//
// Notes:
//   Well-formed UTF-8 (RFC 3629: no overlong forms, no surrogates, nothing
//   past U+10FFFF) is decoded. Anything else becomes REPLACEMENT_CHARACTER,
//   one for each maximal part of a sequence that could begin a well-formed
//   one, or for a byte that begins none (the Unicode Standard's practice,
//   section 3.9, which Python's bytes.decode("utf-8", "replace") follows).
//   Call it with nullptr first to size the output.
std::size_t widen_utf8(std::string_view text, char32_t* out);

}  // namespace zelk::python
