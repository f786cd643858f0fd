#include "map/drawing/legend_entries.h"

#include "common/shortest_number.h"
#include "map/drawing/figure_style.h"
#include "map/evaluation/colour_scale.h"

namespace zelk::map {

std::vector<LegendEntry> outcome_legend_entries(OutcomeTable outcomes, const std::vector<bool>& shown) {
    std::vector<LegendEntry> entries;
    for (const OutcomeStyle& style : outcomes) {
        if (style.outcome == VALUED_OUTCOME || !shown[style.outcome]) continue;
        entries.push_back({std::string(style.legend_text), LegendSample::box, outcome_slot(style.outcome)});
    }
    return entries;
}

std::vector<LegendEntry> points_legend_entries(const std::vector<PointsSelection>& selections,
                                               const PointsPlane& plane, bool by_value) {
    std::string band;
    if (plane.band) {
        band = plane.y_is_inc
                   ? " with e within " + shortest_text(*plane.band) + " of " + shortest_text(plane.fixed)
                   : " with i within " + shortest_text(*plane.band) + "° of " + shortest_text(plane.fixed) + "°";
    }
    std::vector<LegendEntry> entries;
    for (std::size_t k = 0; k < selections.size() && k < MARKER_STYLES.size(); ++k) {
        const std::string text = plplot_literal(file_name_of(selections[k].path)) + ": " +
                                 std::to_string(selections[k].drawn.size()) + " drawn" + band +
                                 (by_value ? ", by value" : "");
        entries.push_back({text, LegendSample::symbol, SLOT_INK, 1,
                           by_value ? MARKER_STYLES[k].by_value_symbol : MARKER_STYLES[k].legend_symbol});
    }
    return entries;
}

LegendEntry trimmed_scale_entry() {
    const int tail_percent = static_cast<int>(CENTRAL_RANGE_TAIL * 100.0 + 0.5);
    return {"colours: middle " + std::to_string(100 - 2 * tail_percent) + " % of values",
            LegendSample::none, SLOT_INK};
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
