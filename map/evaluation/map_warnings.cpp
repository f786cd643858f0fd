#include "map/evaluation/map_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/shortest_number.h"

namespace zelk::map {

namespace {

// The unit an outward range is rounded to: at most this share of its span.
constexpr double ROUNDING_SHARE = 0.01;

}  // namespace

ValueRange rounded_outward(double lo, double hi) {
    const double largest_unit = (hi - lo) * ROUNDING_SHARE;
    // A range without width, or without a finite one, has no unit to round to.
    if (!(largest_unit > 0.0) || !std::isfinite(largest_unit)) return {lo, hi};
    const int power = static_cast<int>(std::floor(std::log10(largest_unit)));
    // n units as the double nearest to the decimal n x 10^power.
    const auto units = [power](double n) {
        return power < 0 ? n / std::pow(10.0, -power) : n * std::pow(10.0, power);
    };
    const double unit = units(1.0);
    // A slack of a billionth of a unit keeps an end that is already round.
    const double lo_rounded = units(std::floor(lo / unit + 1e-9));
    const double hi_rounded = units(std::ceil(hi / unit - 1e-9));
    return {lo_rounded == 0.0 ? 0.0 : lo_rounded, hi_rounded};
}

std::string range_text(const ValueRange& range) { return shortest_text(range.lo) + ":" + shortest_text(range.hi); }

std::string outward_range(double lo, double hi) { return range_text(rounded_outward(lo, hi)); }

std::string reasons_without_value(const Raster& raster) {
    const std::vector<bool> present = outcomes_present(raster);
    std::vector<std::string_view> found;
    for (const OutcomeStyle& style : raster.outcomes) {
        if (style.outcome != VALUED_OUTCOME && present[style.outcome]) found.push_back(style.reason);
    }
    std::string text;
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (k > 0) text += k + 1 == found.size() ? " or " : ", ";
        text += found[k];
    }
    return text;
}

std::optional<std::string> value_range_warning(const ValueExtent& values, const std::optional<ValueRange>& chosen) {
    if (!values.any() || !chosen) return std::nullopt;
    const double lowest = values.lowest;
    const double highest = values.highest;
    if (!(highest <= chosen->lo || lowest >= chosen->hi)) return std::nullopt;
    const bool above = highest <= chosen->lo;
    char shown[96];
    std::snprintf(shown, sizeof shown, "%.4g to %.4g", lowest, highest);
    // The range the map would take by itself, rounded outward.
    const ColourScale own_scale = colour_scale(values, std::nullopt);
    const std::string own = outward_range(own_scale.lo, own_scale.hi);
    return "--value-range " + shortest_text(chosen->lo) + ":" + shortest_text(chosen->hi) + " lies wholly " +
           (above ? "above" : "below") + " the map's values (" + shown + "): every cell with a value has the colour of its " +
           (above ? "bottom" : "top") + " end; --value-range " + own + " would show them apart";
}

std::vector<std::string> points_warnings(const std::vector<PointsSelection>& selections, const PointsPlane& plane,
                                         std::size_t most_drawn) {
    std::vector<std::string> warnings;
    for (const PointsSelection& selection : selections) {
        const std::string catalog = "--points " + selection.path + ": ";
        if (selection.beyond_most > 0) {
            warnings.push_back(catalog + std::to_string(selection.beyond_most) +
                               " objects on the map are not drawn: a map draws at most " +
                               std::to_string(most_drawn) + " objects, the first read");
        }
        if (!selection.drawn.empty() || selection.beyond_most > 0) continue;
        if (selection.objects() == 0) {
            warnings.push_back(catalog + "the catalog holds no orbit to draw");
            continue;
        }
        std::string why = std::to_string(selection.off_the_map) + " outside the map's ranges";
        if (plane.band) {
            why += ", " + std::to_string(selection.outside_band) +
                   (plane.y_is_inc ? " with e farther than " + shortest_text(*plane.band) + " from the map's "
                                   : " with i farther than " + shortest_text(*plane.band) + " degrees from the map's ") +
                   shortest_text(plane.fixed);
        }
        warnings.push_back(catalog + "none of its " + std::to_string(selection.objects()) + " objects is drawn (" +
                           why + ")");
    }
    return warnings;
}

std::vector<std::string> map_warnings(const Raster& raster, const std::optional<ValueRange>& chosen,
                                      const std::function<std::string()>& empty_map_warning) {
    const ValueExtent values = value_extent(raster);
    if (!values.any()) return {empty_map_warning()};
    std::vector<std::string> warnings;
    if (auto warning = value_range_warning(values, chosen)) warnings.push_back(std::move(*warning));
    return warnings;
}

}  // namespace zelk::map
