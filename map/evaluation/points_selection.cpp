#include "map/evaluation/points_selection.h"

#include <cctype>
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

namespace {

bool names(const std::string& name, const std::string& label) {
    const auto lower = [](std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    return !label.empty() && lower(name).find(lower(label)) != std::string::npos;
}

}  // namespace

std::vector<std::vector<const CatalogObject*>> labelled_objects(const std::vector<PointsSelection>& selections,
                                                                const std::vector<std::string>& labels) {
    std::vector<std::vector<const CatalogObject*>> found(labels.size());
    for (std::size_t k = 0; k < labels.size(); ++k) {
        for (const PointsSelection& selection : selections) {
            for (const CatalogObject& object : selection.drawn) {
                if (names(object.name, labels[k])) found[k].push_back(&object);
            }
        }
    }
    return found;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace zelk::map
