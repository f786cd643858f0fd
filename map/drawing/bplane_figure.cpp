#include "map/drawing/bplane_figure.h"

#include <algorithm>
#include <cstdio>

#include "map/drawing/bplane_lines.h"
#include "map/drawing/figure_style.h"
#include "map/drawing/map_frame.h"
#include "model/planets.h"
#include "report/names.h"

namespace zelk::map {

std::string bplane_title(const BPlaneLayout& layout) {
    char orbit[160];
    std::snprintf(orbit, sizeof orbit, ", a = %g au, e = %g, i = %g°, %s", layout.a_au, layout.e, layout.inc_deg,
                  report::name_of(layout.encounter_case));
    return std::string(short_name(planet_row(layout.planet))) + orbit;
}

std::vector<LegendEntry> bplane_legend_entries(const BPlaneMap& map, bool disc_drawn, double disc_radius_rp,
                                               std::size_t circles_drawn, int largest) {
    const std::uint8_t collision = row_of_outcome(BPlaneOutcome::collision);
    std::vector<bool> shown = outcomes_present(map.raster);
    shown[collision] = disc_drawn;
    std::vector<LegendEntry> entries = outcome_legend_entries(map.raster.outcomes, shown);
    for (LegendEntry& entry : entries) {
        if (entry.colour != outcome_slot(collision)) continue;
        char radius[32];
        std::snprintf(radius, sizeof radius, "%.3g", map.collision_radius_rp);
        entry.text += std::string(", b < σ#dcol#u = ") + radius + " R#dp#u";
        if (disc_radius_rp > map.collision_radius_rp) entry.text += " (drawn larger)";
    }
    if (circles_drawn > 0) {
        entries.push_back({"Valsecchi circles k:h, k, h ≤ " + std::to_string(largest), LegendSample::line, SLOT_INK,
                           STYLE_RESONANCE});
    }
    return entries;
}

Figure bplane_figure(const BPlaneMap& map, const std::vector<ResonanceCircle>& circles, int largest) {
    const BPlaneLayout& layout = map.layout;
    const double sigma = map.collision_radius_rp;
    const double disc_radius = drawn_disc_radius(sigma, layout.xi_axis, layout.zeta_axis);
    const bool disc_drawn = circle_meets_window(0.0, disc_radius, layout.xi_axis, layout.zeta_axis);
    Figure figure;
    figure.title = bplane_title(layout);
    figure.x_label = "ξ (planetary radii)";
    figure.y_label = "ζ (planetary radii)";
    figure.bar_label = bplane_quantity_info(layout.quantity).bar_label;
    figure.equal_scales = true;
    figure.default_value_range = central_range(map.raster);
    figure.legend = bplane_legend_entries(map, disc_drawn, disc_radius, circles.size(), largest);
    const bool disc_larger = disc_radius > sigma;
    figure.draw_over_cells = [&layout, &circles, disc_radius, disc_drawn, disc_larger](const FrameLayout& frame,
                                                                                       double scale) {
        draw_resonance_circles(circles, layout.xi_axis, disc_radius, scale);
        if (disc_drawn) draw_collision_disc(disc_radius, disc_larger, scale);
        const PageSize page = page_size();
        draw_resonance_labels(circles, layout.xi_axis, layout.zeta_axis, (frame.right - frame.left) * page.width,
                              (frame.top - frame.bottom) * page.height, disc_radius);
        return std::vector<std::string>{};
    };
    return figure;
}

}  // namespace zelk::map
