#include "map/figure.h"

#include <plplot.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "map/figure_style.h"
#include "map/legend_entries.h"
#include "map/map_frame.h"
#include "map/map_key.h"
#include "map/map_layers.h"
#include "map/overlays.h"
#include "map/point_markers.h"
#include "map/plot_session.h"
#include "model/planets.h"

namespace zelk::map {

double line_scale(const FigureRequest& request) {
    return std::min(request.width_px / REFERENCE_WIDTH_PX, request.height_px / REFERENCE_HEIGHT_PX);
}

std::string figure_title(const Grid& grid) {
    const std::string name(short_name(planet_row(grid.layout.planet)));
    char inclination[64];
    std::snprintf(inclination, sizeof inclination, "%g", grid.layout.inc_deg);
    return name + ", i = " + inclination + "°: " + std::string(quantity_info(grid.layout.quantity).title_text);
}

void draw_figure(const Grid& grid, const std::vector<PointsSelection>& selections, const FigureRequest& request,
                 int fd) {
    const ColourScale colour = colour_scale(grid, request.value_range);
    const double scale = line_scale(request);

    PlotSession session(request.format, fd, request.width_px, request.height_px);
    use_palette();

    // The legend first: the frame gives way to a tall one.
    const DrawnOverlays drawn = drawn_overlays(grid);
    std::vector<LegendEntry> entries = legend_entries(grid, drawn);
    for (LegendEntry& entry : points_legend_entries(selections)) entries.push_back(std::move(entry));
    const double legend_top = draw_legend(entries, scale);
    const FrameLayout frame = page_frame_layout(grid.layout.e_axis, colour, legend_top);
    set_map_window(grid, frame);
    draw_outcome_layer(grid);
    if (colour.any_value) draw_value_layer(grid, colour);
    draw_tisserand_3_contour(grid, drawn, scale);
    draw_orbit_lines(grid, drawn, scale);
    draw_point_markers(selections, grid.layout.a_axis, request.width_px, request.height_px, scale);

    plwidth(FRAME_WIDTH * scale);
    draw_frame(grid, figure_title(grid), frame);
    use_viridis();
    draw_colour_bar(colour, quantity_info(grid.layout.quantity).bar_label);
    session.finish();
}

}  // namespace zelk::map
