// Messages about a field of a catalog row: the column, what is wrong, and
// the field's text quoted back.
#pragma once

#include <string>
#include <string_view>

namespace zelk::catalog {

// Longest part of a field (bytes) quoted back in a message about it.
inline constexpr std::size_t QUOTED_FIELD_BYTES = 40;

// `text` in double quotes, cut to QUOTED_FIELD_BYTES (then "..." follows)
// and with line breaks and tabs written as \n, \r and \t, so that a message
// stays on one line of reasonable length.
std::string quote_field(std::string_view text);

// Reads the number in `text` (the common decimal form) into `value`; or
// leaves it and sets `problem`: "COLUMN is empty", "COLUMN is not a number:
// "TEXT"", "COLUMN is out of range: "TEXT"". Returns whether it was read.
bool read_number_field(std::string_view column, std::string_view text, double& value, std::string& problem);

}  // namespace zelk::catalog
