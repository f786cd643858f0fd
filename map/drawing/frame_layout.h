// Where the map's frame lies on the page. It is MAP_LEFT .. MAP_RIGHT by
// MAP_BOTTOM .. MAP_TOP (figure_style.h) unless the numbers of the vertical
// axis or of the colour bar are too long for the margins, or the legend is
// too tall for its room: then the frame gives way so that every number and
// axis label stays on the page, apart from the others. Nothing here needs
// PLplot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "map/evaluation/axis.h"
#include "map/evaluation/colour_scale.h"

namespace zelk::map {

struct FrameLayout {
    double left = 0;    // the frame, normalised page coordinates (0..1)
    double right = 0;
    double bottom = 0;
    double top = 0;
    double e_label_offset = 0;  // "eccentricity e" left of the frame, character heights
};

// frame_layout: the frame of a map whose vertical axis is `y_axis` (linear),
// coloured by `colour`.
//
// Given: the character height and the page width, in the same unit (mm).
// Returns: the frame and the offset of the vertical axis's label.
//
// Notes: the width of a number is estimated from its characters (digits
// about 0.8 character heights wide in the sans-serif font PLplot's cairo
// drivers use); the estimate errs on the wide side.
FrameLayout frame_layout(const Axis& y_axis, const ColourScale& colour, double char_height, double page_width);

// frame_bottom: the bottom of a frame above a legend that reaches up to
// `legend_top` (normalised page coordinates), with room between them for
// the numbers and label of the horizontal axis: MAP_BOTTOM unless the legend
// reaches higher. `char_height` is a character's height in the same unit.
double frame_bottom(double legend_top, double char_height);

// frame_bottom_on_legend: the bottom of a frame that reaches down to the
// legend, with only the room for the horizontal axis's numbers and label
// between them. A frame of equal scales takes this room, and narrows
// (equal_scale_frame), rather than leave a band of empty page above the
// legend.
double frame_bottom_on_legend(double legend_top, double char_height);

// equal_scale_frame: `frame` made as large as it can be within itself with
// equal scales along the two axes (x_span and y_span units wide and high,
// on a page page_width x page_height): it keeps its width and lowers about
// its middle, or keeps its height and narrows about its middle.
FrameLayout equal_scale_frame(const FrameLayout& frame, double x_span, double y_span, double page_width,
                              double page_height);

// The estimated width of a number's text, in character heights.
double number_width(std::string_view text);

// label_stride: 1 when the numbers `texts`, spread evenly along an axis
// `length` character heights long, each fit between their neighbours with
// room to spare; else the smallest k such that every k-th number does.
std::size_t label_stride(const std::vector<std::string>& texts, double length);

}  // namespace zelk::map
