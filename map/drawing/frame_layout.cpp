#include "map/drawing/frame_layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "map/drawing/figure_style.h"
#include "map/drawing/linear_axis_ticks.h"

namespace zelk::map {

namespace {

// Widths of a number's characters, in character heights (measured on the
// pictures: a digit is about 0.86 character heights wide), a little wide.
constexpr double DIGIT_WIDTH = 0.9;
constexpr double POINT_WIDTH = 0.45;
constexpr double MINUS_WIDTH = 1.1;

// Room beside the numbers, in character heights: PLplot's gap between an
// axis and its numbers, half the height of the upright axis label (drawn
// centred on its offset) and the gap between numbers and label.
constexpr double NUMBER_GAP = 0.6;
constexpr double LABEL_HALF_HEIGHT = 0.5;
constexpr double LABEL_GAP = 0.6;
// Between a label and the page's edge.
constexpr double PAGE_EDGE_GAP = 0.3;
// Between two numbers along the a axis, character heights.
constexpr double NUMBER_SPACING = 1.0;

// Below the label of the horizontal axis, down to the legend: the label's
// own height and a gap.
constexpr double LABEL_CLEARANCE = 1.3;

// The colour bar's label: its height and the gaps PLplot leaves around it.
constexpr double BAR_LABEL_ROOM = 2.3;

double widest(const std::vector<std::string>& texts) {
    double width = 0;
    for (const std::string& text : texts) width = std::max(width, number_width(text));
    return width;
}

std::vector<std::string> tick_texts(double lo, double hi) {
    const LinearTicks ticks = linear_axis_ticks(lo, hi);
    std::vector<std::string> texts;
    for (double value : linear_tick_values(lo, hi, ticks)) texts.push_back(linear_tick_text(value, ticks));
    return texts;
}

}  // namespace

double number_width(std::string_view text) {
    double width = 0;
    for (char c : text) width += c == '.' ? POINT_WIDTH : c == '-' ? MINUS_WIDTH : DIGIT_WIDTH;
    return width;
}

std::size_t label_stride(const std::vector<std::string>& texts, double length) {
    if (texts.size() < 2) return 1;
    const double room = widest(texts) + NUMBER_SPACING;  // a centred number and its share of the gaps
    for (std::size_t stride = 1;; ++stride) {
        const std::size_t shown = (texts.size() + stride - 1) / stride;
        // Neighbours shown lie (length / (count - 1)) * stride apart at least
        // roughly, the labels being spread over the axis.
        if (shown < 2 || room * static_cast<double>(texts.size() - 1) <= length * static_cast<double>(stride)) {
            return stride;
        }
    }
}

FrameLayout frame_layout(const Axis& y_axis, const ColourScale& colour, double char_height, double page_width) {
    FrameLayout layout{MAP_LEFT, MAP_RIGHT, MAP_BOTTOM, MAP_TOP, E_LABEL_OFFSET};
    const double height_on_page = char_height / page_width;  // a character height, page fraction

    // Left: the numbers of the vertical axis, then its label, then the page's edge.
    const double y_numbers = widest(tick_texts(y_axis.lo, y_axis.hi));
    layout.e_label_offset = std::max(E_LABEL_OFFSET, NUMBER_GAP + y_numbers + LABEL_GAP + LABEL_HALF_HEIGHT);
    layout.left = std::max(MAP_LEFT, (layout.e_label_offset + LABEL_HALF_HEIGHT + PAGE_EDGE_GAP) * height_on_page);

    // Right: the colour bar (in fractions of the frame's width), its numbers
    // and its label.
    if (colour.any_value) {
        const double bar_numbers = widest(tick_texts(colour.lo, colour.hi));
        const double text_room = (NUMBER_GAP + bar_numbers + BAR_LABEL_ROOM + PAGE_EDGE_GAP) * height_on_page;
        // right + (BAR_GAP + BAR_WIDTH) (right - left) + text_room <= 1
        const double bar_share = BAR_GAP + BAR_WIDTH;
        const double right_room = (1.0 - text_room + bar_share * layout.left) / (1.0 + bar_share);
        layout.right = std::min(MAP_RIGHT, right_room);
    }
    return layout;
}

double frame_bottom(double legend_top, double char_height) {
    return std::max(MAP_BOTTOM, frame_bottom_on_legend(legend_top, char_height));
}

double frame_bottom_on_legend(double legend_top, double char_height) {
    return legend_top + (A_LABEL_OFFSET + LABEL_CLEARANCE) * char_height;
}

FrameLayout equal_scale_frame(const FrameLayout& frame, double x_span, double y_span, double page_width,
                              double page_height) {
    FrameLayout equal = frame;
    const double width = (frame.right - frame.left) * page_width;
    const double height = (frame.top - frame.bottom) * page_height;
    if (width * y_span > height * x_span) {
        // Narrower: the frame and what stands beside it move to the middle.
        const double narrower = height * x_span / y_span / page_width;
        const double shift = 0.5 * (frame.right - frame.left - narrower);
        equal.left = frame.left + shift;
        equal.right = equal.left + narrower;
    } else {
        // Lower: the frame, its title and its numbers move to the middle.
        const double lower = width * y_span / x_span / page_height;
        const double shift = 0.5 * (frame.top - frame.bottom - lower);
        equal.bottom = frame.bottom + shift;
        equal.top = equal.bottom + lower;
    }
    return equal;
}

}  // namespace zelk::map
