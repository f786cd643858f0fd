// The pictures zelk-map writes, read back by independent decoders
// (ImageMagick for PNG, librsvg for SVG, poppler for PDF). Each must be a whole
// image of the requested size; and at the centre of every cell of a small
// map whose every cell the --data file describes, the picture must have the
// colour that the cell's outcome or value calls for: the outcome colours of
// orbit_outcomes.h, and viridis (both ends for values beyond --value-range).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data_rows.h"
#include "map/drawing/figure_style.h"
#include "map/evaluation/orbit_outcomes.h"
#include "model/planets.h"
#include "picture_pixels.h"
#include "test_names.h"
#include "tests/support/program_run.h"

namespace zelk::map::test {
namespace {

using namespace zelk::test_support;
using zelk::map::Rgb;

struct PictureCase {
    const char* label;
    const char* file;  // its extension chooses the format; nullptr: no --output
    std::vector<std::string> options;
    int width;   // pixels, or points for SVG and PDF (pixels at 72 dpi)
    int height;
    const char* err = "";  // the whole of standard error
};

const PictureCase picture_cases[] = {
    {"png default size", "map.png", {"--planet", "jupiter", "--quantity", "t_ejec"}, 900, 700},
    {"png under the default name", nullptr, {"--planet", "2"}, 900, 700},
    {"png chosen size", "map.png", {"--planet", "3", "--size", "640x480"}, 640, 480},
    {"png upper-case extension", "MAP.PNG", {"--planet", "earth", "--size", "700x500"}, 700, 500},
    {"svg", "map.svg", {"--planet", "mars", "--quantity", "tisserand", "--size", "800x600"}, 800, 600},
    {"pdf", "map.pdf", {"--planet", "neptune", "--quantity", "gamma_max", "--size", "720x540"}, 720, 540},
    {"pdf linear axis", "map.pdf", {"--planet", "saturn", "--quantity", "u", "--linear-a"}, 900, 700},
    // Values, impossible, method-fails and cannot-eject cells all occur here.
    {"png with every outcome colour", "map.png",
     {"--planet", "earth", "--quantity", "t_ejec", "--a-range", "0.5:4", "--e-range", "0:1",
      "--value-range", "3:4"},
     900, 700},
    // Pictures far wider than high, or higher than wide: the text keeps the
    // height it has at a ratio of 3, and the map has room.
    {"png far wider than high", "map.png", {"--planet", "5", "--quantity", "t_ejec", "--size", "4000x450"}, 4000, 450},
    {"png at the widest size", "map.png", {"--planet", "5", "--quantity", "t_ejec", "--size", "10000x450"}, 10000,
     450},
    {"png at the highest size", "map.png", {"--planet", "5", "--size", "600x10000"}, 600, 10000},
    {"b-plane png far higher than wide", "map.png",
     {"--planet", "earth", "--bplane", "0.92,0.19,3.3", "--case", "desc-post", "--size", "600x10000"}, 600, 10000},
    // Numbers of 16 digits and more are written in exponent form.
    {"png of a colour bar from 1e300", "map.png", {"--planet", "3", "--value-range", "1e300:1e301"}, 900, 700,
     "zelk-map: warning: --value-range 1e+300:1e+301 lies wholly above the map's values (0.6284 to 3.915): every "
     "cell with a value has the colour of its bottom end; --value-range 0.62:3.92 would show them apart\n"},
    {"b-plane png of a window 1e30 planetary radii away", "map.png",
     {"--planet", "earth", "--bplane", "0.92,0.19,3.3", "--case", "desc-post", "--xi-range", "0:1e30",
      "--zeta-range", "1e30:2e30"},
     900, 700},
    {"png where every cell is impossible", "map.png",
     {"--planet", "earth", "--a-range", "2:3", "--e-range", "0:0.3", "--size", "600x450"}, 600, 450,
     "zelk-map: warning: no cell of the map has a value: in every cell close encounters are impossible; "
     "--a-range 0.769:1.429 would show values\n"},
};

class PictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, IsAWholeImageOfTheRequestedSize) {
    const PictureCase& picture = GetParam();
    ScratchDirectory directory;
    std::vector<std::string> arguments = picture.options;
    arguments.insert(arguments.end(), {"--cells", "120x90"});
    if (picture.file != nullptr) arguments.insert(arguments.end(), {"--output", picture.file});
    const std::string file = picture.file != nullptr ? picture.file : "zelk-map.png";
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, arguments, directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, picture.err);
    EXPECT_EQ(run.out, "");

    const Decoded decoded = decode(directory.path(), file);
    ASSERT_EQ(decoded.status, 0) << "the picture could not be decoded";
    // Named by its content: an SVG or a PDF was rendered to PNG on the way.
    EXPECT_EQ(decoded.format, "PNG");
    EXPECT_EQ(decoded.width, picture.width);
    EXPECT_EQ(decoded.height, picture.height);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, testing::ValuesIn(picture_cases), NameByLabel());

struct ColourCase {
    const char* label;
    const char* file;
    std::int32_t planet;
    const char* quantity;
    double a_lo, a_hi, e_lo, e_hi;
    int a_cells, e_cells;
    double value_lo, value_hi;          // --value-range; NaN: none, the default scale
    std::set<std::string> must_check;   // kinds of cell that must be checked somewhere
    const char* err = "";               // the whole of standard error
};

// Kinds: an outcome key of orbit_outcomes.h (not ok); "bottom end" and "top
// end" (values beyond --value-range, drawn in viridis' ends); "between";
// "value off the planet's path" (a value for an orbit that never reaches
// the planet's distance).
const ColourCase colour_cases[] = {
    {"png earth collision times", "map.png", 3, "t_col", 0.9, 1.15, 0, 0.15, 10, 8, 1.2, 1.6,
     {"impossible", "bottom end", "top end", "between"}},
    // Close to a = a_p, e = 0 the method fails in a band wider than a cell.
    {"png earth where the method fails", "map.png", 3, "t_col", 0.99, 1.01, 0, 0.01, 10, 8, 1.2, 1.6,
     {"impossible", "method_fails"},
     "zelk-map: warning: no cell of the map has a value: in every cell close encounters are impossible or the "
     "method fails (Ux near 0); --a-range 0.5:10 --e-range 0:1 would show values\n"},
    {"svg jupiter ejection times", "map.svg", 5, "t_ejec", 2.6, 52, 0, 1, 14, 10, -0.1, 0.1,
     {"impossible", "cannot_eject", "bottom end", "top end", "between"}},
    {"pdf mars tisserand everywhere", "map.pdf", 4, "tisserand", 1, 3, 0.05, 0.7, 10, 8, 2.6, 3.0,
     {"bottom end", "top end", "between", "value off the planet's path"}},
    // Without --value-range the colours span the values without their
    // lowest and highest 2 % (those drawn in the end colours).
    {"png jupiter ejection times on the default scale", "map.png", 5, "t_ejec", 2.6, 52, 0, 1, 40, 30, NAN, NAN,
     {"cannot_eject", "bottom end", "top end", "between"}},
    {"png earth collision times on the default scale", "map.png", 3, "t_col", 0.5, 4, 0, 1, 40, 30, NAN, NAN,
     {"impossible", "top end", "between"}},
};

// The default colour range of the values `values` (in any order): without
// the lowest and highest 2 % of them, the count left out at each end
// rounded down.
std::pair<double, double> middle_96_percent(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t tail = values.size() * 2 / 100;
    return {values[tail], values[values.size() - 1 - tail]};
}

class CellColourTest : public testing::TestWithParam<ColourCase> {};

TEST_P(CellColourTest, EveryCellHasItsColourAtItsCentre) {
    const ColourCase& c = GetParam();
    ScratchDirectory directory;
    const auto pair = [](double first, double second) {
        std::ostringstream text;
        text.precision(17);
        text << first << ":" << second;
        return text.str();
    };
    std::vector<std::string> arguments = {
        "--planet", std::to_string(c.planet), "--quantity", c.quantity, "--a-range", pair(c.a_lo, c.a_hi),
        "--e-range", pair(c.e_lo, c.e_hi), "--cells", std::to_string(c.a_cells) + "x" + std::to_string(c.e_cells),
        "--output", c.file, "--data", "grid.csv"};
    const bool default_scale = std::isnan(c.value_lo);
    if (!default_scale) arguments.insert(arguments.end(), {"--value-range", pair(c.value_lo, c.value_hi)});
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, arguments, directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, c.err);

    const Decoded decoded = decode(directory.path(), c.file);
    ASSERT_EQ(decoded.status, 0) << "the picture could not be decoded";
    const Pixels pixels = read_pixels(directory.path(), decoded);
    ASSERT_FALSE(pixels.rgb.empty()) << "the pixels could not be read";
    const std::vector<DataRow> rows = read_data_file(directory.file("grid.csv")).rows;
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.a_cells) * c.e_cells);
    double value_lo = c.value_lo, value_hi = c.value_hi;
    if (default_scale) {
        std::vector<double> values;
        for (const DataRow& row : rows) {
            if (row.outcome == "ok") values.push_back(std::stod(row.value));
        }
        ASSERT_FALSE(values.empty());
        std::tie(value_lo, value_hi) = middle_96_percent(values);
    }

    // The frame on the page (figure_style.h), in pixels from the top left;
    // the a axis is logarithmic.
    const double left = MAP_LEFT * pixels.width;
    const double right = MAP_RIGHT * pixels.width;
    const double top = (1 - MAP_TOP) * pixels.height;
    const double bottom = (1 - MAP_BOTTOM) * pixels.height;
    const double cell_width = (right - left) / c.a_cells;
    const double cell_height = (bottom - top) / c.e_cells;
    const int radius = static_cast<int>(std::min(cell_width, cell_height) / 4);
    const double planet_a = planet_row(c.planet).a_au;

    std::map<std::string, int> checked;
    int passed_over = 0;
    for (const DataRow& row : rows) {
        const double across = std::log10(row.x / c.a_lo) / std::log10(c.a_hi / c.a_lo);
        const double up = (row.y - c.e_lo) / (c.e_hi - c.e_lo);
        const int x = static_cast<int>(left + across * (right - left));
        const int y = static_cast<int>(bottom - up * (bottom - top));
        const Rgb centre = pixels.at(x, y);
        if (!uniform_around(pixels, x, y, radius)) {
            ++passed_over;
            continue;
        }

        std::string kind = row.outcome;
        Rgb expected{};
        int tolerance = EXACT_TOLERANCE;
        if (row.outcome == "ok") {
            const ValueColour shade = value_colour(std::stod(row.value), value_lo, value_hi);
            expected = shade.colour;
            kind = shade.kind;
            tolerance = shade.tolerance;
            if (row.x * (1 + row.y) < planet_a || row.x * (1 - row.y) > planet_a) {
                ++checked["value off the planet's path"];
            }
        } else {
            for (const OutcomeStyle& style : ORBIT_OUTCOMES) {
                if (style.key == row.outcome) expected = style.colour;
            }
        }
        ++checked[kind];
        EXPECT_LE(channel_distance(centre, expected), tolerance)
            << "cell a = " << row.x << ", e = " << row.y << " (" << kind << ") at pixel (" << x << ", " << y
            << "): expected " << shown(expected) << ", got " << shown(centre);
    }
    // Lines cross some cells; most must be seen.
    EXPECT_LE(passed_over, static_cast<int>(rows.size()) / 3) << "too many cells with a line across their centre";
    for (const std::string& kind : c.must_check) {
        EXPECT_GT(checked[kind], 0) << "no " << kind << " cell was checked: the case tests less than it claims";
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, CellColourTest, testing::ValuesIn(colour_cases), NameByLabel());

// The T = 3 contour is on the map exactly where its cells' Tisserand
// parameters pass 3, and nowhere else: the pixels of its colour inside the
// frame (the legend, below the frame, may show its sample).
struct ContourCase {
    const char* label;
    std::vector<std::string> options;
    bool drawn;
};

const ContourCase contour_cases[] = {
    {"jupiter, where T passes 3", {"--planet", "5"}, true},
    {"earth, T above 3 in every cell", {"--planet", "3", "--a-range", "2:3", "--e-range", "0:0.3"}, false},
};

class ContourTest : public testing::TestWithParam<ContourCase> {};

TEST_P(ContourTest, TheTisserand3ContourIsDrawnOnlyWhereTheCellsPass3) {
    const ContourCase& c = GetParam();
    ScratchDirectory directory;
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"--output", "map.png"});
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, arguments, directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const Decoded decoded = decode(directory.path(), "map.png");
    ASSERT_EQ(decoded.status, 0) << "the picture could not be decoded";
    const Pixels pixels = read_pixels(directory.path(), decoded);
    ASSERT_FALSE(pixels.rgb.empty()) << "the pixels could not be read";

    const Rgb contour = FIXED_PALETTE[SLOT_TISSERAND_3];
    int found = 0;
    for (int y = static_cast<int>((1 - MAP_TOP) * pixels.height); y < (1 - MAP_BOTTOM) * pixels.height; ++y) {
        for (int x = static_cast<int>(MAP_LEFT * pixels.width); x < MAP_RIGHT * pixels.width; ++x) {
            if (channel_distance(pixels.at(x, y), contour) <= EXACT_TOLERANCE) ++found;
        }
    }
    if (c.drawn) {
        // A line across the map, not a stray pixel: at least the frame's height.
        EXPECT_GT(found, (MAP_TOP - MAP_BOTTOM) * pixels.height);
    } else {
        EXPECT_EQ(found, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ContourTest, testing::ValuesIn(contour_cases), NameByLabel());

TEST(Pictures, TimingsAreReportedOnStandardOutput) {
    ScratchDirectory directory;
    const ProgramResult run = run_program(
        ZELK_MAP_PROGRAM, {"--planet", "5", "--cells", "30x20", "--timings", "-o", "m.png"},
        directory.path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("grid of 30 x 20 cells evaluated in "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("picture drawn and written in "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zelk::map::test
