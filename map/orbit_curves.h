// The curves in the (a, e) plane where the body's perihelion or aphelion
// lies at the planet's distance: between them orbits cross the planet's
// circle, outside them encounters are impossible.
#pragma once

#include <vector>

#include "map/grid.h"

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

// Points along each curve, enough to look smooth at any picture size.
inline constexpr int CURVE_POINTS = 600;

}  // namespace zelk::map
