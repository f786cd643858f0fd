// The exit statuses of zelk-table and zelk-map (the calculator never ends
// normally; libf2c ends it).
#pragma once

namespace zelk {

inline constexpr int EXIT_DONE = 0;          // everything asked was done
inline constexpr int EXIT_ROWS_SKIPPED = 1;  // done, but rows could not be read and were skipped
inline constexpr int EXIT_TROUBLE = 2;       // a usage error, or a file that cannot be read or written

}  // namespace zelk
