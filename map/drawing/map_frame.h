// The map's frame: viewport and window, axes with ticks and labels, title.
#pragma once

#include <string>

#include "map/drawing/frame_layout.h"
#include "map/drawing/linear_axis_ticks.h"
#include "map/evaluation/axis.h"
#include "map/evaluation/colour_scale.h"

namespace zelk::map {

// The frame of a map whose vertical axis is `y_axis` (frame_layout.h) on
// the current page, with its character height, above a legend that reaches
// up to `legend_top` (normalised page coordinates); with `down_to_legend`
// its bottom is the legend's (frame_bottom_on_legend), else frame_bottom.
FrameLayout page_frame_layout(const Axis& y_axis, const ColourScale& colour, double legend_top, bool down_to_legend);

// The page's width and height, mm, and the character height, mm.
struct PageSize {
    double width = 0;
    double height = 0;
    double char_height = 0;
};
PageSize page_size();

// Writes `title` centred above the frame (the current viewport), larger than
// the other text.
void draw_title(const std::string& title);

// Sets the viewport to `frame` and the window (each axis in its drawn
// coordinate) for the cells and lines.
void set_map_window(const Axis& x_axis, const Axis& y_axis, const FrameLayout& frame);

// Draws the box, ticks, numbers and the axis labels given (PLplot text),
// and `title` above. The vertical axis is linear; the horizontal one is
// numbered at chosen values when it is logarithmic, and otherwise at
// PLplot's ticks, thinned where the numbers would run into each other.
void draw_frame(const Axis& x_axis, const Axis& y_axis, const std::string& x_label, const std::string& y_label,
                const std::string& title, const FrameLayout& frame);

// The ticks of the linear axes that the next plbox (or plcolorbar) numbers.
struct LinearAxesTicks {
    LinearTicks x;
    LinearTicks y;
};

// Makes PLplot write the numbers of every axis drawn with the 'o' option
// (custom labels) by linear_tick_text with `ticks`, which must outlive the
// drawing; end_tick_numbers() hands the numbers back to PLplot.
void start_tick_numbers(const LinearAxesTicks& ticks);
void end_tick_numbers();

}  // namespace zelk::map
