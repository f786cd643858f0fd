#include "map/map_warnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "common/shortest_number.h"
#include "map/orbit_curves.h"
#include "model/planets.h"

namespace zelk::map {

namespace {

// The unit an outward range is rounded to: at most this share of its span.
constexpr double ROUNDING_SHARE = 0.01;

// The widest a range tried for t_ejec: up to a_p / (1 - e) with this e
// (100 a_p): only orbits this eccentric come close with energy enough to
// be unbound by a small planet.
constexpr double FAR_E_CAP = 0.99;

std::string shortest(double value) {
    char digits[SHORTEST_NUMBER_ROOM];
    return std::string(digits, write_shortest(value, digits));
}

// [lo, hi] rounded outward to a power of ten no larger than ROUNDING_SHARE
// of its span; a low end of -0 becomes 0.
ValueRange rounded_outward(double lo, double hi) {
    const int power = static_cast<int>(std::floor(std::log10((hi - lo) * ROUNDING_SHARE)));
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

// "LO:HI", each end in its shortest decimal form (which reads back as the
// same double).
std::string range_text(const ValueRange& range) { return shortest(range.lo) + ":" + shortest(range.hi); }

// A range to suggest: the option text and the axes it gives.
struct Suggestion {
    std::string options;
    Axis a_axis;
    Axis e_axis;
};

// The suggestion of an a range [lo, hi] (rounded outward) and, when
// `with_e_range`, of the e range 0:1, on the cells of `layout`.
Suggestion suggestion(const GridLayout& layout, double lo, double hi, bool with_e_range) {
    Suggestion s;
    const ValueRange a_range = rounded_outward(lo, hi);
    s.a_axis = layout.a_axis;
    s.a_axis.lo = a_range.lo;
    s.a_axis.hi = a_range.hi;
    s.e_axis = layout.e_axis;
    s.options = "--a-range " + range_text(a_range);
    if (with_e_range) {
        s.e_axis.lo = 0.0;
        s.e_axis.hi = 1.0;
        s.options += " --e-range 0:1";
    }
    return s;
}

bool same_axis(const Axis& first, const Axis& second) {
    return first.lo == second.lo && first.hi == second.hi;
}

bool any_value(const Grid& grid) {
    return std::any_of(grid.cells.begin(), grid.cells.end(),
                       [](const Cell& cell) { return cell.outcome == CellOutcome::ok; });
}

// "a, b or c": the reasons of the outcomes that occur, in table order.
std::string reasons(const Grid& grid) {
    std::vector<std::string_view> found;
    for (const OutcomeStyle& style : CELL_OUTCOMES) {
        if (style.outcome == CellOutcome::ok) continue;
        const bool occurs = std::any_of(grid.cells.begin(), grid.cells.end(),
                                        [&style](const Cell& cell) { return cell.outcome == style.outcome; });
        if (occurs) found.push_back(style.reason);
    }
    std::string text;
    for (std::size_t k = 0; k < found.size(); ++k) {
        if (k > 0) text += k + 1 == found.size() ? " or " : ", ";
        text += found[k];
    }
    return text;
}

std::string empty_map_warning(const Grid& grid, int threads) {
    const GridLayout& layout = grid.layout;
    const double planet_a = planet_row(layout.planet).a_au;
    const SemimajorAxisRange own_e = default_a_range(planet_a, layout.e_axis.hi);
    const SemimajorAxisRange all_e = default_a_range(planet_a, 1.0);
    const std::vector<Suggestion> candidates = {
        suggestion(layout, own_e.lo_au, own_e.hi_au, false),
        suggestion(layout, all_e.lo_au, all_e.hi_au, true),
        suggestion(layout, all_e.lo_au, planet_a / (1.0 - FAR_E_CAP), true),
    };
    std::string text = "no cell of the map has a value: in every cell " + reasons(grid) + "; ";
    for (const Suggestion& candidate : candidates) {
        if (same_axis(candidate.a_axis, layout.a_axis) && same_axis(candidate.e_axis, layout.e_axis)) continue;
        GridLayout tried = layout;
        tried.a_axis = candidate.a_axis;
        tried.e_axis = candidate.e_axis;
        if (any_value(evaluate_grid(tried, threads))) return text + candidate.options + " would show values";
    }
    return text + "no --a-range or --e-range tried shows any (another --quantity may)";
}

}  // namespace

std::string outward_range(double lo, double hi) { return range_text(rounded_outward(lo, hi)); }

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
    return "--value-range " + shortest(chosen->lo) + ":" + shortest(chosen->hi) + " lies wholly " +
           (above ? "above" : "below") + " the map's values (" + shown + "): every cell with a value has the colour of its " +
           (above ? "bottom" : "top") + " end; --value-range " + own + " would show them apart";
}

std::vector<std::string> points_warnings(const std::vector<PointsSelection>& selections, double inc_deg,
                                         const std::optional<double>& points_inc_deg) {
    std::vector<std::string> warnings;
    for (const PointsSelection& selection : selections) {
        if (!selection.drawn.empty()) continue;
        const std::string catalog = "--points " + selection.path + ": ";
        if (selection.objects() == 0) {
            warnings.push_back(catalog + "the catalog holds no orbit to draw");
            continue;
        }
        std::string why = std::to_string(selection.off_the_map) + " outside the map's ranges";
        if (points_inc_deg) {
            why += ", " + std::to_string(selection.other_inclination) + " with i farther than " +
                   shortest(*points_inc_deg) + " degrees from the map's " + shortest(inc_deg);
        }
        warnings.push_back(catalog + "none of its " + std::to_string(selection.objects()) + " objects is drawn (" +
                           why + ")");
    }
    return warnings;
}

std::vector<std::string> bplane_warnings(const BPlaneGrid& grid, const std::optional<ValueRange>& chosen) {
    const ValueExtent values = value_extent(grid);
    if (!values.any()) {
        return {"no point of the b-plane has a value: every point is unbound after the encounter, within the "
                "collision disc or undefined; wider --xi-range and --zeta-range would show values"};
    }
    std::vector<std::string> warnings;
    if (auto warning = value_range_warning(values, chosen)) warnings.push_back(std::move(*warning));
    return warnings;
}

std::vector<std::string> map_warnings(const Grid& grid, const std::optional<ValueRange>& chosen, int threads) {
    const ValueExtent values = value_extent(grid);
    if (!values.any()) return {empty_map_warning(grid, threads)};
    std::vector<std::string> warnings;
    if (auto warning = value_range_warning(values, chosen)) warnings.push_back(std::move(*warning));
    return warnings;
}

}  // namespace zelk::map
