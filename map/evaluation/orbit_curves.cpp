#include "map/evaluation/orbit_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelk::map {

namespace {

// Samples e = e_of_a(a) for a in [a_from, a_to] (already inside the axes),
// evenly in the drawn a coordinate.
template <typename EOfA>
std::vector<CurvePoint> sample(const Axis& a_axis, double a_from, double a_to, EOfA e_of_a) {
    std::vector<CurvePoint> points;
    if (!(a_from < a_to)) return points;
    const double from = a_axis.drawn(a_from);
    const double to = a_axis.drawn(a_to);
    for (int k = 0; k < CURVE_POINTS; ++k) {
        const double drawn = from + (to - from) * k / (CURVE_POINTS - 1);
        const double a = a_axis.logarithmic ? std::pow(10.0, drawn) : drawn;
        points.push_back({a, e_of_a(a)});
    }
    return points;
}

// a where the curve meets eccentricity e: a_p / (1 - e) for the perihelion
// curve (infinite at e = 1), a_p / (1 + e) for the aphelion curve.
double a_at_perihelion_e(double planet_a_au, double e) {
    return e < 1.0 ? planet_a_au / (1.0 - e) : std::numeric_limits<double>::infinity();
}

}  // namespace

std::vector<CurvePoint> perihelion_curve(double planet_a_au, const Axis& a_axis, const Axis& e_axis) {
    // e grows with a along this curve.
    const double a_from = std::max(a_axis.lo, a_at_perihelion_e(planet_a_au, e_axis.lo));
    const double a_to = std::min(a_axis.hi, a_at_perihelion_e(planet_a_au, e_axis.hi));
    return sample(a_axis, a_from, a_to, [planet_a_au](double a) { return 1.0 - planet_a_au / a; });
}

std::vector<CurvePoint> aphelion_curve(double planet_a_au, const Axis& a_axis, const Axis& e_axis) {
    // e falls as a grows along this curve.
    const double a_from = std::max(a_axis.lo, planet_a_au / (1.0 + e_axis.hi));
    const double a_to = std::min(a_axis.hi, planet_a_au / (1.0 + e_axis.lo));
    return sample(a_axis, a_from, a_to, [planet_a_au](double a) { return planet_a_au / a - 1.0; });
}

SemimajorAxisRange default_a_range(double planet_a_au, double e_hi) {
    const double e_floor = std::max(e_hi, DEFAULT_A_RANGE_E_FLOOR);
    const double e_cap = std::min(e_floor, DEFAULT_A_RANGE_E_CAP);
    return {planet_a_au / (1.0 + e_floor), planet_a_au / (1.0 - e_cap)};
}

}  // namespace zelk::map
