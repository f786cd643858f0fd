// Where the map's frame lies on the page. It is MAP_LEFT .. MAP_RIGHT by
// MAP_BOTTOM .. MAP_TOP (figure_style.h) unless the numbers of the e axis or
// of the colour bar are too long for the margins: then the frame gives way
// so that every number and axis label stays on the page, apart from the
// others. Nothing here needs PLplot.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "map/colour_scale.h"
#include "map/grid.h"

namespace zelk::map {

struct FrameLayout {
    double left = 0;    // the frame, normalised page coordinates (0..1)
    double right = 0;
    double bottom = 0;
    double top = 0;
    double e_label_offset = 0;  // "eccentricity e" left of the frame, character heights
};

// frame_layout: the frame of the map of `grid`, coloured by `colour`.
//
// Given: the character height and the page width, in the same unit (mm).
// Returns: the frame and the offset of the e axis label.
//
// Notes: the width of a number is estimated from its characters (digits
// about 0.8 character heights wide in the sans-serif font PLplot's cairo
// drivers use); the estimate errs on the wide side.
FrameLayout frame_layout(const Grid& grid, const ColourScale& colour, double char_height, double page_width);

// The estimated width of a number's text, in character heights.
double number_width(std::string_view text);

// label_stride: 1 when the numbers `texts`, spread evenly along an axis
// `length` character heights long, each fit between their neighbours with
// room to spare; else the smallest k such that every k-th number does.
std::size_t label_stride(const std::vector<std::string>& texts, double length);

}  // namespace zelk::map
