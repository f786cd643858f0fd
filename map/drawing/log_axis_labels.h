// Which values to label on a logarithmic axis. PLplot labels only powers of
// ten, too few on the one or two decades a map usually spans.
#pragma once

#include <string>
#include <vector>

namespace zelk::map {

inline constexpr int LOG_AXIS_FEWEST = 3;  // fewer leave the scale hard to read
inline constexpr int LOG_AXIS_MOST = 9;    // more crowd the axis

// The values in [lo, hi] (0 < lo < hi) to label, ascending: the densest of
// the sequences 1-1.5-2-3-4-5-7, 1-2-3-5-7, 1-2-5, 1-3 and the powers of
// ten (each times the powers of ten) that gives at most LOG_AXIS_MOST
// labels, so that a position can be read anywhere along the axis (0.5, 0.7,
// 1, 1.5, 2, 3, 4 over 0.5 to 4 au); when that gives fewer than
// LOG_AXIS_FEWEST, every integer times a power of ten, or, on a span too
// short even for that, evenly spaced round values as on a linear axis; when
// even the powers of ten are too many, every second, third, ... of them.
std::vector<double> log_axis_labels(double lo, double hi);

// The fewest significant digits a label is written with (those of %g).
inline constexpr int LABEL_FEWEST_DIGITS = 6;

// log_axis_label_texts: the numbers written at `values` (ascending, as
// log_axis_labels gives them): each in the shortest of the forms %.Ng, N
// from LABEL_FEWEST_DIGITS up to 17, that tells every label from its
// neighbours, so that a narrow range never shows one number twice.
std::vector<std::string> log_axis_label_texts(const std::vector<double>& values);

}  // namespace zelk::map
