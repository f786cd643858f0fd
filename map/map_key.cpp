#include "map/map_key.h"

#include <plplot.h>

#include <array>
#include <string>
#include <vector>

#include "map/figure_style.h"
#include "map/map_layers.h"

namespace zelk::map {

namespace {

struct LegendEntry {
    std::string text;
    bool is_line;
    int colour;  // palette slot
    int line_style;  // lines only
};

}  // namespace

void draw_colour_bar(const ColourScale& colour, const QuantityInfo& quantity) {
    if (!colour.any_value) return;
    PLINT options = PL_COLORBAR_GRADIENT;
    if (colour.values_below) options |= PL_COLORBAR_CAP_LOW;
    if (colour.values_above) options |= PL_COLORBAR_CAP_HIGH;

    const std::string label(quantity.bar_label);
    PLINT label_options[] = {PL_COLORBAR_LABEL_RIGHT};
    const char* labels[] = {label.c_str()};
    // b, c: both long edges; v: numbers upright; t: ticks; m: numbers on the
    // right-hand side.
    const char* axis_options[] = {"bcvtm"};
    PLFLT ticks[] = {0.0};  // 0: PLplot chooses the tick spacing
    PLINT sub_ticks[] = {0};
    PLINT value_counts[] = {2};
    PLFLT ends[] = {colour.lo, colour.hi};
    const PLFLT* values[] = {ends};

    PLFLT bar_width = 0, bar_height = 0;
    plcol0(SLOT_INK);
    pllsty(1);
    plcolorbar(&bar_width, &bar_height, options,
               PL_POSITION_RIGHT | PL_POSITION_OUTSIDE | PL_POSITION_VIEWPORT, BAR_GAP, 0.0,
               BAR_WIDTH, BAR_HEIGHT, SLOT_BACKGROUND, SLOT_INK, 1, 0.0, 1.0, SLOT_INK, 0.0, 1,
               label_options, labels, 1, axis_options, ticks, sub_ticks, value_counts, values);
}

void draw_legend(const Grid& grid, double scale) {
    std::array<bool, CELL_OUTCOMES.size()> occurs{};
    for (const Cell& cell : grid.cells) occurs[static_cast<std::size_t>(cell.outcome)] = true;

    std::vector<LegendEntry> entries;
    for (const OutcomeStyle& style : CELL_OUTCOMES) {
        if (style.outcome == CellOutcome::ok || !occurs[static_cast<std::size_t>(style.outcome)]) continue;
        entries.push_back({std::string(style.legend_text), false, outcome_slot(style.outcome), 1});
    }
    entries.push_back({"q = a#dp#u (perihelion)", true, SLOT_INK, STYLE_PERIHELION});
    entries.push_back({"Q = a#dp#u (aphelion)", true, SLOT_INK, STYLE_APHELION});
    entries.push_back({"a = a#dp#u", true, SLOT_INK, STYLE_PLANET_A});
    entries.push_back({"Tisserand T = 3", true, SLOT_TISSERAND_3, STYLE_TISSERAND_3});

    const auto count = static_cast<PLINT>(entries.size());
    std::vector<PLINT> options, text_colours, box_colours, box_patterns, line_colours, line_styles;
    std::vector<PLFLT> box_scales, box_line_widths, line_widths;
    std::vector<const char*> texts;
    for (const LegendEntry& entry : entries) {
        options.push_back(entry.is_line ? PL_LEGEND_LINE : PL_LEGEND_COLOR_BOX);
        text_colours.push_back(SLOT_INK);
        texts.push_back(entry.text.c_str());
        box_colours.push_back(entry.colour);
        box_patterns.push_back(0);  // solid
        box_scales.push_back(1.0);
        box_line_widths.push_back(1.0);
        line_colours.push_back(entry.colour);
        line_styles.push_back(entry.line_style);
        line_widths.push_back(LINE_WIDTH * scale);
    }
    const PLINT rows = (count + LEGEND_COLUMNS - 1) / LEGEND_COLUMNS;

    PLFLT legend_width = 0, legend_height = 0;
    pllegend(&legend_width, &legend_height, PL_LEGEND_ROW_MAJOR,
             PL_POSITION_BOTTOM | PL_POSITION_INSIDE | PL_POSITION_SUBPAGE, 0.0, LEGEND_MARGIN,
             LEGEND_SAMPLE_WIDTH, SLOT_BACKGROUND, SLOT_INK, 1, rows, LEGEND_COLUMNS, count,
             options.data(), LEGEND_TEXT_OFFSET, LEGEND_TEXT_SCALE, LEGEND_TEXT_SPACING, 0.0,
             text_colours.data(), texts.data(), box_colours.data(), box_patterns.data(),
             box_scales.data(), box_line_widths.data(), line_colours.data(), line_styles.data(),
             line_widths.data(), nullptr, nullptr, nullptr, nullptr);
}

}  // namespace zelk::map
