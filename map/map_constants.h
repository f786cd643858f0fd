// Defaults and limits of zelk-map, each with its unit and the reason for it.
#pragma once

#include "map/quantity.h"

namespace zelk::map {

// Status the program exits with when the command line cannot be used.
inline constexpr int EXIT_USAGE = 2;
// Status for a failure after the command line was accepted (an output file
// that cannot be written).
inline constexpr int EXIT_FAILURE_AT_RUN = 1;

// What the map shows when --quantity is not given: the collision time is
// defined wherever encounters are possible.
inline constexpr Quantity DEFAULT_QUANTITY = Quantity::t_col;

// Inclination used when --inc is not given, degrees: typical of the
// Jupiter-family comets and near-Earth asteroids.
inline constexpr double DEFAULT_INC_DEG = 10.0;

// Inclinations the calculator accepts lie strictly between these, degrees.
inline constexpr double INC_LOWEST_DEG = 0.0;
inline constexpr double INC_HIGHEST_DEG = 180.0;

// Eccentricities the calculator accepts lie strictly between these; a range
// may touch them because cells are evaluated at their centres.
inline constexpr double E_LOWEST = 0.0;
inline constexpr double E_HIGHEST = 1.0;

// The default semimajor-axis range holds every orbit that crosses the
// planet's circle with an eccentricity up to this value: from a_p/(1+e) to
// a_p/(1-e). Higher eccentricities would stretch the axis beyond 10 a_p.
inline constexpr double DEFAULT_A_RANGE_E_CAP = 0.9;

// Picture size when --size is not given, pixels (a paper figure at 150 dpi).
inline constexpr int DEFAULT_WIDTH_PX = 900;
inline constexpr int DEFAULT_HEIGHT_PX = 700;
// Text shrinks with the picture: below this it is too small to read.
inline constexpr int MIN_WIDTH_PX = 600;
inline constexpr int MIN_HEIGHT_PX = 450;
// Beyond this a picture is larger than any screen or printer needs.
inline constexpr int MAX_SIDE_PX = 10000;

// Grid when --cells is not given: about one cell per pixel of the default
// map area, so that the default picture looks smooth.
inline constexpr int DEFAULT_CELLS_A = 600;
inline constexpr int DEFAULT_CELLS_E = 450;
// Per side: a contour needs two cells each way.
inline constexpr int MIN_CELLS_PER_SIDE = 2;
// Per side; 4000 x 4000 cells hold about 0.4 GB and exceed any picture.
inline constexpr int MAX_CELLS_PER_SIDE = 4000;

// Output picture when --output is not given.
inline constexpr const char* DEFAULT_OUTPUT = "zelk-map.png";

}  // namespace zelk::map
