// The map's frame: viewport and window, axes with ticks and labels, title.
#pragma once

#include <string>

#include "map/colour_scale.h"
#include "map/frame_layout.h"
#include "map/grid.h"
#include "map/linear_axis_ticks.h"

namespace zelk::map {

// The frame of a map whose vertical axis is `y_axis` (frame_layout.h) on
// the current page, with its character height, above a legend that reaches
// up to `legend_top` (normalised page coordinates).
FrameLayout page_frame_layout(const Axis& y_axis, const ColourScale& colour, double legend_top);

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

// Sets the viewport to `frame` and the window (a in its drawn coordinate, e)
// for the cells and lines.
void set_map_window(const Grid& grid, const FrameLayout& frame);

// Draws the box, ticks, numbers and axis labels, and `title` above.
void draw_frame(const Grid& grid, const std::string& title, const FrameLayout& frame);

// The same for two linear axes with the labels given (PLplot text).
void draw_linear_frame(const Axis& x_axis, const Axis& y_axis, const std::string& x_label,
                       const std::string& y_label, const std::string& title, const FrameLayout& frame);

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
