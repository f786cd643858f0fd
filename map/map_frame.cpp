#include "map/map_frame.h"

#include <plplot.h>

#include <cstdio>

#include "map/figure_style.h"
#include "map/log_axis_labels.h"

namespace zelk::map {

namespace {

// PLplot draws the ticks of a log axis (decades and their 2..9) but numbers
// only the decades: the numbers are written here at chosen values.
void number_log_axis(const Axis& a_axis) {
    const double from = a_axis.drawn(a_axis.lo);
    const double to = a_axis.drawn(a_axis.hi);
    for (double value : log_axis_labels(a_axis.lo, a_axis.hi)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        const double position = (a_axis.drawn(value) - from) / (to - from);
        plmtex("b", NUMBER_OFFSET, position, 0.5, text);
    }
}

}  // namespace

void set_map_window(const Grid& grid) {
    const Axis& a_axis = grid.layout.a_axis;
    plvpor(MAP_LEFT, MAP_RIGHT, MAP_BOTTOM, MAP_TOP);
    plwind(a_axis.drawn(a_axis.lo), a_axis.drawn(a_axis.hi), grid.layout.e_axis.lo,
           grid.layout.e_axis.hi);
}

void draw_frame(const Grid& grid, const std::string& title) {
    const Axis& a_axis = grid.layout.a_axis;
    plcol0(SLOT_INK);
    pllsty(1);
    // b, c: bottom and top (left and right) edges; t, s: major and minor
    // ticks; n: numbers; l: logarithmic; v: numbers upright on the e axis.
    if (a_axis.logarithmic) {
        plbox("bcstl", 0.0, 0, "bcnstv", 0.0, 0);
        number_log_axis(a_axis);
    } else {
        plbox("bcnst", 0.0, 0, "bcnstv", 0.0, 0);
    }
    plmtex("b", A_LABEL_OFFSET, 0.5, 0.5, "semimajor axis a (au)");
    plmtex("l", E_LABEL_OFFSET, 0.5, 0.5, "eccentricity e");
    PLFLT default_height = 0, height = 0;  // mm
    plgchr(&default_height, &height);
    plschr(0.0, TITLE_SCALE * height / default_height);
    plmtex("t", TITLE_OFFSET, 0.5, 0.5, title.c_str());
    plschr(0.0, height / default_height);
}

}  // namespace zelk::map
