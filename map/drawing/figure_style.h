// How a map looks: colours, line widths and layout, in one place.
//
// Line widths are for the default 900 x 700 picture and grow with the
// picture, as PLplot's text and ticks do, so that a larger size gives the
// same figure, sharper.
#pragma once

#include <array>
#include <cstddef>

#include "map/evaluation/outcome_table.h"

namespace zelk::map {

// Viridis (van der Walt and Smith 2015, matplotlib's default colour map),
// perceptually uniform and readable in grey and by colour-blind readers:
// eleven stops at equal spacing, interpolated linearly in RGB.
inline constexpr std::array<Rgb, 11> VIRIDIS_STOPS{{
    {0x44, 0x01, 0x54}, {0x48, 0x25, 0x76}, {0x41, 0x44, 0x87}, {0x35, 0x60, 0x8d},
    {0x2a, 0x78, 0x8e}, {0x21, 0x90, 0x8c}, {0x22, 0xa8, 0x84}, {0x43, 0xbf, 0x71},
    {0x7a, 0xd1, 0x51}, {0xbb, 0xdf, 0x27}, {0xfd, 0xe7, 0x25},
}};

// A raster picture's memory: cairo's image surface takes 4 bytes a pixel;
// beside it the drawing libraries want room for their fonts, buffers and
// the stacks of the threads they start (8 MiB each).
inline constexpr double RASTER_BYTES_PER_PIXEL = 4;
inline constexpr double DRAWING_RESERVE_BYTES = 64.0 * 1024 * 1024;

// Colour-map-0 slots (PLplot's palette for lines, text and legend boxes);
// the colours of the map's outcome table follow from FIRST_OUTCOME_SLOT on.
enum PaletteSlot : int {
    SLOT_BACKGROUND = 0,
    SLOT_INK = 1,          // axes, text, the q, Q and a_p lines
    SLOT_HALO = 2,         // the light edge that keeps a line visible on any colour
    SLOT_TISSERAND_3 = 3,  // the Tisserand = 3 contour
    FIRST_OUTCOME_SLOT = 4,
};

// The palette slot of row `row` of the map's outcome table, for its legend box.
constexpr int outcome_slot(int row) { return FIRST_OUTCOME_SLOT + row; }

inline constexpr std::array<Rgb, FIRST_OUTCOME_SLOT> FIXED_PALETTE{{
    {255, 255, 255},  // background: white
    {0, 0, 0},        // ink: black
    {255, 255, 255},  // halo: white
    {197, 27, 125},   // Tisserand = 3: magenta, apart from red and viridis
}};

// Line widths, in PLplot width units at the default size.
inline constexpr double LINE_WIDTH = 1.6;
inline constexpr double HALO_WIDTH = 3.5;
inline constexpr double FRAME_WIDTH = 1.0;

// PLplot's predefined line styles (pllsty: 1 continuous, 2 short dashes,
// 3 long dashes); they tell the overlay lines apart in grey print.
inline constexpr int STYLE_PERIHELION = 1;  // q = a_p: continuous
inline constexpr int STYLE_APHELION = 3;    // Q = a_p: long dashes
inline constexpr int STYLE_PLANET_A = 2;    // a = a_p: short dashes
inline constexpr int STYLE_TISSERAND_3 = 1; // T = 3: continuous, in its own colour
inline constexpr int STYLE_COLLISION_DISC = 2;  // b-plane: the collision disc's edge, short dashes
inline constexpr int STYLE_RESONANCE = 1;       // b-plane: the Valsecchi circles, continuous

// The labels "k:h" of the Valsecchi circles: their text height, of the
// other text's, and their light box in heights of that text: the width of
// a character (digits and colon, a little wide) and the box's height.
inline constexpr double RESONANCE_LABEL_SCALE = 0.7;
inline constexpr double LABEL_CHARACTER_WIDTH = 0.7;
inline constexpr double LABEL_BOX_HEIGHT = 1.3;

// The map's frame in normalised page coordinates (0..1 across and up). Left
// and right give way only to numbers too long for the margins
// (frame_layout.h).
inline constexpr double MAP_LEFT = 0.10;
inline constexpr double MAP_RIGHT = 0.80;
inline constexpr double MAP_BOTTOM = 0.29;
inline constexpr double MAP_TOP = 0.91;

// Offsets from the frame, in character heights.
inline constexpr double NUMBER_OFFSET = 1.5;   // numbers under the a axis
inline constexpr double A_LABEL_OFFSET = 3.2;  // "semimajor axis a (au)"
inline constexpr double E_LABEL_OFFSET = 4.0;  // "eccentricity e", left of the numbers
inline constexpr double TITLE_OFFSET = 1.2;
inline constexpr double TITLE_SCALE = 1.2;     // of the other text
// From the frame's top to the page's edge at least: the title's offset and
// height and a gap, in character heights.
inline constexpr double TITLE_ROOM = TITLE_OFFSET * TITLE_SCALE + 1.3 * TITLE_SCALE + 0.4;

// Colour bar beside the map, in fractions of the map's width and height.
inline constexpr double BAR_GAP = 0.03;
inline constexpr double BAR_WIDTH = 0.035;
inline constexpr double BAR_HEIGHT = 1.0;    // arrows at the ends included
// The arrow at an end of the colour bar, in bar widths.
inline constexpr double CAP_LENGTH = 1.0;
// The bar's length the room of each arrow takes at most, of the frame's height.
inline constexpr double MOST_CAP_SHARE = 0.2;

// Legend at the foot of the page, centred, in fractions of the page.
inline constexpr double LEGEND_MARGIN = 0.015;       // from the page's bottom edge
inline constexpr double LEGEND_SAMPLE_WIDTH = 0.05;  // the box or line before each text
inline constexpr int LEGEND_COLUMNS = 3;            // at most; fewer when the texts are too long
inline constexpr double LEGEND_WIDEST = 1.0;        // of the page's width, its margins included
inline constexpr double LEGEND_TEXT_SCALE = 0.85;   // of PLplot's default text height
inline constexpr double LEGEND_TEXT_OFFSET = 0.8;   // character widths after a sample
inline constexpr double LEGEND_TEXT_SPACING = 2.0;  // character heights between rows
inline constexpr double LEGEND_SYMBOL_SCALE = 0.7;  // a symbol sample, of the legend's text height
inline constexpr int LEGEND_SYMBOLS = 3;            // symbols in a sample, spread across its width

// The markers of the objects of --points: one shape per catalog, in the
// order the catalogs are given, dark (SLOT_INK) with a light edge
// (SLOT_HALO) so that each stays visible on every colour of the map. The
// legend shows each by the character of the same shape.
enum class MarkerShape { circle, square, triangle, diamond };

struct MarkerStyle {
    MarkerShape shape;
    const char* legend_symbol;  // UTF-8, in the sans font of the pictures
    const char* by_value_symbol;  // its outline: markers filled by their values' colours
};

inline constexpr std::array<MarkerStyle, 4> MARKER_STYLES{{
    {MarkerShape::circle, "●", "○"},
    {MarkerShape::square, "■", "□"},
    {MarkerShape::triangle, "▲", "△"},
    {MarkerShape::diamond, "◆", "◇"},
}};

// A marker's size, pixels at the reference size (it grows with the picture
// as the lines do): from its centre to its dark edge, and the width of the
// light edge around it. Small enough that a few thousand objects on a map
// still leave the colours between them.
inline constexpr double MARKER_RADIUS_PX = 3.0;
inline constexpr double MARKER_EDGE_PX = 2.0;

// Beyond this many objects on a map (a catalog of the main belt has
// hundreds of thousands), markers of MARKER_RADIUS_PX with light edges
// merge into one block: they are drawn smaller, translucent and without
// the edge, so that the density of the catalog and the colours beneath
// show (--marker-size and --marker-alpha set them).
inline constexpr std::size_t LARGE_CATALOG_OBJECTS = 300;
inline constexpr double LARGE_CATALOG_RADIUS_PX = 1.5;
inline constexpr double LARGE_CATALOG_ALPHA = 0.35;

// An object named by --label: a ring of at least this radius (pixels at
// the reference size) about it, and its name at this scale of the text.
inline constexpr double LABEL_RING_PX = 7.0;
inline constexpr double OBJECT_LABEL_SCALE = 0.75;
// The width of a name's character, in text heights (letters, a little wide).
inline constexpr double NAME_CHARACTER_WIDTH = 0.75;
// Between a name's box and the other names and marks, of its text height.
inline constexpr double NAME_GAP_SHARE = 0.25;

// The text of an SVG or a PDF is never lower than this, points, unless
// --font-size asks: the least a printed figure's text should be (a
// one-column figure of 85 mm gets it; larger pages keep PLplot's text,
// which grows with the page).
inline constexpr double LEAST_VECTOR_TEXT_PT = 8.0;
// The font size, points, of text of one millimetre's character height
// (plschr) on the cairo drivers of SVG and PDF: points per mm and 4/3,
// as measured on their files (the text of DejaVu Sans in poppler's boxes).
inline constexpr double TEXT_PT_PER_CHARACTER_MM = 72.0 / 25.4 * 4.0 / 3.0;

// Picture size the line widths above are for, pixels.
inline constexpr double REFERENCE_WIDTH_PX = 900.0;
inline constexpr double REFERENCE_HEIGHT_PX = 700.0;

}  // namespace zelk::map
