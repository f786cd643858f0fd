#include "map/evaluation/points_selection.h"

#include <cmath>

namespace zelk::map {

namespace {

// Ends included: an object on the edge of a range is on the map.
bool within(double value, const Axis& axis) { return value >= axis.lo && value <= axis.hi; }

}  // namespace

PointsPlane points_plane(const AeLayout& layout, const std::optional<double>& points_inc_deg) {
    return {layout.planet, layout.quantity, layout.a_axis, layout.e_axis, false, layout.inc_deg, points_inc_deg};
}

PointsPlane points_plane(const AiLayout& layout, const std::optional<double>& points_e) {
    return {layout.planet, layout.quantity, layout.a_axis, layout.i_axis, true, layout.e, points_e};
}

Placement place_object(double a_au, double e, double inc_deg, const PointsPlane& plane) {
    // A NaN (an orbit without a semimajor axis) is within no range.
    if (!within(a_au, plane.a_axis) || !within(plane.y_of(e, inc_deg), plane.y_axis)) return Placement::off_the_map;
    if (plane.band && !(std::fabs(plane.fixed_of(e, inc_deg) - plane.fixed) <= *plane.band)) {
        return Placement::outside_band;
    }
    return Placement::drawn;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace zelk::map
