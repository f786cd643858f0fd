// A field's text as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace zelk::table {

// `text` in double quotes, cut to QUOTED_FIELD_BYTES (then "..." follows)
// and with line breaks and tabs written as \n, \r and \t, so that a message
// stays on one line of reasonable length.
std::string quote_field(std::string_view text);

}  // namespace zelk::table
