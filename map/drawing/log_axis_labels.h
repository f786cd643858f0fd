// Which values to label on a logarithmic axis. PLplot labels only powers of
// ten, too few on the one or two decades a map usually spans.
#pragma once

#include <string>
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

// The fewest significant digits a label is written with (those of %g).
inline constexpr int LABEL_FEWEST_DIGITS = 6;

// log_axis_label_texts: the numbers written at `values` (ascending, as
// log_axis_labels gives them): each in the shortest of the forms %.Ng, N
// from LABEL_FEWEST_DIGITS up to 17, that tells every label from its
// neighbours, so that a narrow range never shows one number twice.
std::vector<std::string> log_axis_label_texts(const std::vector<double>& values);

}  // namespace zelk::map
