// The warnings a finished map deserves: a picture that shows no value, or
// one whose every value is drawn in one end colour, is not what its reader
// takes it for. Each warning says why, and which option with which range
// would show values. Nothing here needs PLplot.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/colour_scale.h"
#include "map/grid.h"
#include "map/points_selection.h"

namespace zelk::map {

// map_warnings: the warnings for the map of `grid` drawn with the value
// range `chosen` (nothing: the values' own).
//
// Returns: one line each, without the program's name and without newline:
//   - when no cell has a value: what the cells are instead (the outcomes'
//     reasons), and the first of these that shows values, each evaluated
//     here on the map's own cells (`threads` threads): --a-range with the
//     default semimajor axes for the map's eccentricities; that with
//     --e-range 0:1; a range of a up to 100 a_p with --e-range 0:1 (for
//     t_ejec, where only very eccentric orbits can be ejected); or that none
//     of them does;
//   - when `chosen` lies wholly above or below the values: every value is
//     drawn in one end colour, and the values' own range (rounded outward)
//     would show them.
// Empty when the map shows what it should.
std::vector<std::string> map_warnings(const Grid& grid, const std::optional<ValueRange>& chosen, int threads);

// value_range_warning: the warning for values spanning `values` drawn
// with the value range `chosen`, when it lies wholly above or below them
// (the second kind above); nothing otherwise, and when there is no value
// or no chosen range.
std::optional<std::string> value_range_warning(const ValueExtent& values, const std::optional<ValueRange>& chosen);

// bplane_warnings: the warnings for the b-plane map of `grid` drawn with
// the value range `chosen`: when no point has a value, what the points are
// instead; the value range's warning (value_range_warning).
std::vector<std::string> bplane_warnings(const BPlaneGrid& grid, const std::optional<ValueRange>& chosen);

// points_warnings: one line for each catalog of `selections` of which no
// object is drawn on the map of inclination `inc_deg`: that it holds no
// object, or how many of its objects lie outside the map's ranges and how
// many have an inclination farther than `points_inc_deg` from inc_deg.
std::vector<std::string> points_warnings(const std::vector<PointsSelection>& selections, double inc_deg,
                                         const std::optional<double>& points_inc_deg);

// outward_range: lo and hi rounded outward to a power of ten no larger than
// a hundredth of hi - lo, as "LO:HI", each in its shortest form.
std::string outward_range(double lo, double hi);

}  // namespace zelk::map
