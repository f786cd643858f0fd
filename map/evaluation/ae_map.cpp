#include "map/evaluation/ae_map.h"

#include <algorithm>
#include <vector>

#include "map/evaluation/map_warnings.h"
#include "map/evaluation/orbit_curves.h"
#include "model/planets.h"

namespace zelk::map {

namespace {

// The widest a range tried for t_ejec: up to a_p / (1 - e) with this e
// (100 a_p): only orbits this eccentric come close with energy enough to
// be unbound by a small planet.
constexpr double FAR_E_CAP = 0.99;

// A range to suggest: the option text and the axes it gives.
struct Suggestion {
    std::string options;
    Axis a_axis;
    Axis e_axis;
};

// The suggestion of an a range [lo, hi] (rounded outward) and, when
// `with_e_range`, of the e range 0:1, on the cells of `layout`.
Suggestion suggestion(const AeLayout& layout, double lo, double hi, bool with_e_range) {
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

bool any_value(const Raster& raster) {
    return std::any_of(raster.cells.begin(), raster.cells.end(),
                       [](const RasterCell& cell) { return cell.outcome == VALUED_OUTCOME; });
}

}  // namespace

Raster evaluate_ae_map(const AeLayout& layout, int threads) {
    Raster raster = blank_raster(layout.a_axis, layout.e_axis,
                                 {"a_au", "e", orbit_quantity_info(layout.quantity).csv_column}, ORBIT_OUTCOMES);
    raster.tisserand.resize(raster.cells.size());
    for_each_cell(raster, threads, [&raster, &layout](std::size_t k, double a_au, double e) {
        const OrbitCell cell = evaluate_orbit_cell(layout.planet, a_au, e, layout.inc_deg, layout.quantity);
        raster.cells[k] = cell.shown;
        raster.tisserand[k] = cell.tisserand;
    });
    return raster;
}

std::string empty_ae_map_warning(const AeLayout& layout, const Raster& raster, int threads) {
    const double planet_a = planet_row(layout.planet).a_au;
    const SemimajorAxisRange own_e = default_a_range(planet_a, layout.e_axis.hi);
    const SemimajorAxisRange all_e = default_a_range(planet_a, 1.0);
    const std::vector<Suggestion> candidates = {
        suggestion(layout, own_e.lo_au, own_e.hi_au, false),
        suggestion(layout, all_e.lo_au, all_e.hi_au, true),
        suggestion(layout, all_e.lo_au, planet_a / (1.0 - FAR_E_CAP), true),
    };
    std::string text = "no cell of the map has a value: in every cell " + reasons_without_value(raster) + "; ";
    for (const Suggestion& candidate : candidates) {
        if (same_axis(candidate.a_axis, layout.a_axis) && same_axis(candidate.e_axis, layout.e_axis)) continue;
        AeLayout tried = layout;
        tried.a_axis = candidate.a_axis;
        tried.e_axis = candidate.e_axis;
        if (any_value(evaluate_ae_map(tried, threads))) return text + candidate.options + " would show values";
    }
    return text + "no --a-range or --e-range tried shows any (another --quantity may)";
}

}  // namespace zelk::map
