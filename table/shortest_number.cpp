#include "table/shortest_number.h"

#include <charconv>

namespace zelk::table {

char* write_shortest(double value, char* out) { return std::to_chars(out, out + SHORTEST_NUMBER_ROOM, value).ptr; }

}  // namespace zelk::table
