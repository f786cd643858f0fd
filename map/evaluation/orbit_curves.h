// The curves in the (a, e) plane where the body's perihelion or aphelion
// lies at the planet's distance: between them orbits cross the planet's
// circle, outside them encounters are impossible.
#pragma once

#include <vector>

#include "map/evaluation/axis.h"

namespace zelk::map {

struct CurvePoint {
    double a_au;
    double e;
};

// Points of q = a(1-e) = a_p, i.e. e = 1 - a_p/a, for a >= a_p, clipped to
// the axes and evenly spaced along the drawn a axis. Empty when the curve
// misses the map.
std::vector<CurvePoint> perihelion_curve(double planet_a_au, const Axis& a_axis, const Axis& e_axis);

// Points of Q = a(1+e) = a_p, i.e. e = a_p/a - 1, for a <= a_p, likewise.
std::vector<CurvePoint> aphelion_curve(double planet_a_au, const Axis& a_axis, const Axis& e_axis);

// The semimajor axes a map shows when no range is given: every orbit that
// crosses the planet's circle with an eccentricity up to e_hi, capped at
// DEFAULT_A_RANGE_E_CAP: from a_p/(1+e_hi) (aphelion at a_p) to
// a_p/(1-e_cap) (perihelion at a_p), au; e_hi taken as at least
// DEFAULT_A_RANGE_E_FLOOR.
struct SemimajorAxisRange {
    double lo_au;
    double hi_au;
};
SemimajorAxisRange default_a_range(double planet_a_au, double e_hi);

// Higher eccentricities would stretch the default a axis beyond 10 a_p.
inline constexpr double DEFAULT_A_RANGE_E_CAP = 0.9;
// For eccentricities up to this, the default a axis spans a_p (1 -+ this)
// at least: a narrower one could not be drawn (MIN_RANGE_SHARE, axis.h).
inline constexpr double DEFAULT_A_RANGE_E_FLOOR = 1e-6;

// Points along each curve, enough to look smooth at any picture size.
inline constexpr int CURVE_POINTS = 600;

}  // namespace zelk::map
