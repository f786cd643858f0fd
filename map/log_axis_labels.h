// Which values to label on a logarithmic axis. PLplot labels only powers of
// ten, too few on the one or two decades a map usually spans.
#pragma once

#include <vector>

namespace zelk::map {

inline constexpr int LOG_AXIS_FEWEST = 3;  // fewer leave the scale hard to read
inline constexpr int LOG_AXIS_MOST = 9;    // more crowd the axis

// The values in [lo, hi] (0 < lo < hi) to label, ascending: the 1-2-5
// sequence (1, 2, 5, 10, 20, ...) when it gives LOG_AXIS_FEWEST to
// LOG_AXIS_MOST labels; on a longer span powers of ten (every second, third,
// ... when there are still too many); on a shorter span every integer times a
// power of ten, or, on a span too short even for that, evenly spaced round
// values as on a linear axis.
std::vector<double> log_axis_labels(double lo, double hi);

}  // namespace zelk::map
