// Pictures of zelk-map read back by independent decoders (ImageMagick for
// PNG, librsvg for SVG, poppler for PDF), and the colours a picture's
// pixels should have.
#pragma once

#include <string>

#include "map/drawing/figure_style.h"

namespace zelk::map::test {

struct Decoded {
    int status;
    std::string format;  // as ImageMagick names it, after any conversion
    int width = 0;
    int height = 0;
    std::string readable;  // the PNG file read
};

// Reads `file` in `directory` fully (an SVG or a PDF's first page rendered
// at 72 dpi to page.png) and describes it.
Decoded decode(const std::string& directory, const std::string& file);

// The colours of a decoded picture, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::string rgb;  // 3 bytes a pixel; empty when it could not be read

    Rgb at(int x, int y) const {
        const std::size_t k = 3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(x));
        return {static_cast<unsigned char>(rgb[k]), static_cast<unsigned char>(rgb[k + 1]),
                static_cast<unsigned char>(rgb[k + 2])};
    }
};

Pixels read_pixels(const std::string& directory, const Decoded& decoded);

// The largest difference of the two colours in one channel.
int channel_distance(const Rgb& first, const Rgb& second);

// "(r, g, b)".
std::string shown(const Rgb& colour);

// Viridis at `fraction` (0..1) of the colour bar: VIRIDIS_STOPS, linear in
// between.
Rgb viridis(double fraction);

// The colour a value should have on a colour bar from lo to hi: viridis,
// with the kind of value ("bottom end" and "top end" beyond the bar,
// "between") and how far the colour may stray.
struct ValueColour {
    Rgb colour;
    const char* kind;
    int tolerance;
};
ValueColour value_colour(double value, double lo, double hi);

// How far a colour may stray: decoders round and colour-manage a little; a
// value between the ends also falls into one of PLplot's 256 entries of the
// colour map.
inline constexpr int EXACT_TOLERANCE = 3;
inline constexpr int BETWEEN_TOLERANCE = 8;
// Every pixel this close to the centre of a cell must match the centre, or
// a line runs there and the cell is passed over.
inline constexpr int UNIFORM_TOLERANCE = 3;

// The map's frame found in the picture, pixels from the top left: the
// middle of its edge lines.
struct FoundFrame {
    bool found = false;
    double left = 0, right = 0, top = 0, bottom = 0;
};

// find_frame: the frame of a map, found by its edge lines: the first
// column from the left whose ink (neutral grey up to FRAME_GREY_HI, or
// nearly black) has white page on its left (beside it, or beyond one more
// pixel of ink) over a run of FRAME_RUN_SHARE of the
// picture's height is the left edge, with the top and bottom of its ink; the
// first such column at least FRAME_SIDE_PX to its right with white page on
// its right is the right edge. No cell colour is white, so the cells (a
// grey disc among them) are never taken for an edge.
FoundFrame find_frame(const Pixels& pixels);

inline constexpr int FRAME_GREY_HI = 230;
inline constexpr int FRAME_DARK_HI = 60;
inline constexpr double FRAME_RUN_SHARE = 0.25;
inline constexpr int FRAME_SIDE_PX = 20;

// True when every pixel within `radius` of (x, y) (a square) has the colour
// of (x, y), within UNIFORM_TOLERANCE.
bool uniform_around(const Pixels& pixels, int x, int y, int radius);

}  // namespace zelk::map::test
