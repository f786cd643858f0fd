#include "map/evaluation/points_selection.h"

#include <cmath>

namespace zelk::map {

namespace {

// Ends included: an object on the edge of a range is on the map.
bool within(double value, const Axis& axis) { return value >= axis.lo && value <= axis.hi; }

}  // namespace

Placement place_object(double a_au, double e, double inc_deg, const AeLayout& layout,
                       const std::optional<double>& points_inc_deg) {
    // A NaN (an orbit without a semimajor axis) is within no range.
    if (!within(a_au, layout.a_axis) || !within(e, layout.e_axis)) return Placement::off_the_map;
    if (points_inc_deg && !(std::fabs(inc_deg - layout.inc_deg) <= *points_inc_deg)) {
        return Placement::other_inclination;
    }
    return Placement::drawn;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace zelk::map
