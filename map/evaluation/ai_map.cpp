#include "map/evaluation/ai_map.h"

#include <algorithm>

#include "map/evaluation/map_warnings.h"
#include "map/evaluation/orbit_curves.h"
#include "model/planets.h"

namespace zelk::map {

Raster evaluate_ai_map(const AiLayout& layout, int threads) {
    Raster raster = blank_raster(layout.a_axis, layout.i_axis,
                                 {"a_au", "i_deg", orbit_quantity_info(layout.quantity).csv_column}, ORBIT_OUTCOMES);
    raster.tisserand.resize(raster.cells.size());
    for_each_cell(raster, threads, [&raster, &layout](std::size_t k, double a_au, double inc_deg) {
        const OrbitCell cell = evaluate_orbit_cell(layout.planet, a_au, layout.e, inc_deg, layout.quantity);
        raster.cells[k] = cell.shown;
        raster.tisserand[k] = cell.tisserand;
    });
    return raster;
}

std::string empty_ai_map_warning(const AiLayout& layout, const Raster& raster, int threads) {
    std::string text = "no cell of the map has a value: in every cell " + reasons_without_value(raster) + "; ";
    const SemimajorAxisRange crossing = default_a_range(planet_row(layout.planet).a_au, layout.e);
    const ValueRange a_range = rounded_outward(crossing.lo_au, crossing.hi_au);
    if (a_range.lo != layout.a_axis.lo || a_range.hi != layout.a_axis.hi) {
        AiLayout tried = layout;
        tried.a_axis.lo = a_range.lo;
        tried.a_axis.hi = a_range.hi;
        const Raster shown = evaluate_ai_map(tried, threads);
        if (std::any_of(shown.cells.begin(), shown.cells.end(),
                        [](const RasterCell& cell) { return cell.outcome == VALUED_OUTCOME; })) {
            return text + "--a-range " + range_text(a_range) + " would show values";
        }
    }
    return text + "no --a-range tried shows any (another --quantity or eccentricity may)";
}

}  // namespace zelk::map
