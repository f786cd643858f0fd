#include "map/legend_entries.h"

#include <array>
#include <cstdio>

#include "map/cell_outcomes.h"
#include "map/drawn_overlays.h"
#include "map/figure_style.h"

namespace zelk::map {

std::vector<LegendEntry> legend_entries(const Grid& grid, const DrawnOverlays& drawn) {
    std::array<bool, CELL_OUTCOMES.size()> occurs{};
    for (const Cell& cell : grid.cells) occurs[static_cast<std::size_t>(cell.outcome)] = true;

    std::vector<LegendEntry> entries;
    for (const OutcomeStyle& style : CELL_OUTCOMES) {
        if (style.outcome == CellOutcome::ok || !occurs[static_cast<std::size_t>(style.outcome)]) continue;
        entries.push_back({std::string(style.legend_text), LegendSample::box, outcome_slot(style.outcome)});
    }
    if (drawn.perihelion) entries.push_back({"q = a#dp#u (perihelion)", LegendSample::line, SLOT_INK, STYLE_PERIHELION});
    if (drawn.aphelion) entries.push_back({"Q = a#dp#u (aphelion)", LegendSample::line, SLOT_INK, STYLE_APHELION});
    if (drawn.planet_a) entries.push_back({"a = a#dp#u", LegendSample::line, SLOT_INK, STYLE_PLANET_A});
    if (drawn.tisserand_3) entries.push_back({"Tisserand T = 3", LegendSample::line, SLOT_TISSERAND_3, STYLE_TISSERAND_3});
    return entries;
}

std::vector<LegendEntry> legend_entries(const Grid& grid) { return legend_entries(grid, drawn_overlays(grid)); }

std::vector<LegendEntry> points_legend_entries(const std::vector<PointsSelection>& selections) {
    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < selections.size() && k < MARKER_STYLES.size(); ++k) {
        const std::string text = plplot_literal(file_name_of(selections[k].path)) + ": " +
                                 std::to_string(selections[k].drawn.size()) + " drawn";
        entries.push_back({text, LegendSample::symbol, SLOT_INK, 1, MARKER_STYLES[k].legend_symbol});
    }
    return entries;
}

std::vector<LegendEntry> bplane_legend_entries(const BPlaneGrid& grid, bool disc_drawn, std::size_t circles_drawn,
                                               int largest) {
    std::array<bool, POINT_OUTCOMES.size()> occurs{};
    for (const BPlanePoint& point : grid.points) occurs[static_cast<std::size_t>(point.outcome)] = true;
    occurs[static_cast<std::size_t>(PointOutcome::collision)] = disc_drawn;

    std::vector<LegendEntry> entries;
    for (const PointOutcomeStyle& style : POINT_OUTCOMES) {
        if (style.outcome == PointOutcome::bound || !occurs[static_cast<std::size_t>(style.outcome)]) continue;
        std::string text(style.legend_text);
        if (style.outcome == PointOutcome::collision) {
            char radius[32];
            std::snprintf(radius, sizeof radius, "%.3g", grid.orbit.collision_radius_rp);
            text += std::string(", b < σ#dcol#u = ") + radius + " R#dp#u";
        }
        entries.push_back({text, LegendSample::box, point_outcome_slot(style.outcome)});
    }
    if (circles_drawn > 0) {
        entries.push_back({"Valsecchi circles k:h, k, h ≤ " + std::to_string(largest), LegendSample::line, SLOT_INK,
                           STYLE_RESONANCE});
    }
    return entries;
}

std::string plplot_literal(std::string_view text) {
    std::string literal;
    for (char c : text) {
        if (c == '#') literal += '#';
        literal += c;
    }
    return literal;
}

}  // namespace zelk::map
