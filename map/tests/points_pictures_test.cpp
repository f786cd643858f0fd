// Known objects on a map, read back from the picture: a dark marker with a
// light edge where an object of a --points catalog lies, and nothing of an
// object just outside the map's ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "map/drawing/figure_style.h"
#include "picture_pixels.h"
#include "tests/support/program_run.h"

namespace zelk::map::test {
namespace {

using namespace zelk::test_support;

// Earth's collision times on a small grid; the frame keeps its place
// (figure_style.h) with one catalog in the legend.
const std::vector<std::string> MAP_OPTIONS = {"--planet", "earth", "--a-range", "0.9:1.15", "--e-range", "0:0.15",
                                              "--cells", "10x8", "--size", "900x700"};
constexpr double A_LO = 0.9, A_HI = 1.15, E_LO = 0.0, E_HI = 0.15;
constexpr int WIDTH = 900, HEIGHT = 700;

struct Position {
    double x, y;  // pixels from the top left
};

Position pixel_of(double a_au, double e) {
    const double left = MAP_LEFT * WIDTH, right = MAP_RIGHT * WIDTH;
    const double top = (1 - MAP_TOP) * HEIGHT, bottom = (1 - MAP_BOTTOM) * HEIGHT;
    return {left + std::log(a_au / A_LO) / std::log(A_HI / A_LO) * (right - left),
            bottom - (e - E_LO) / (E_HI - E_LO) * (bottom - top)};
}

const Rgb DARK = FIXED_PALETTE[SLOT_INK];
const Rgb LIGHT = FIXED_PALETTE[SLOT_HALO];
// Anti-aliased edges mix the two with the cells' colour.
constexpr int MARKER_TOLERANCE = 40;

// The objects drawn: inside the ranges, away from the lines of the map.
const char* const INSIDE_CATALOG =
    "name,a,e,i\n"
    "first,0.95,0.11,10\n"
    "second,1.1,0.07,4\n";

// The same and objects just beyond each end of the ranges, close enough
// that a marker drawn there would reach into the frame.
const char* const WITH_OUTSIDE_CATALOG =
    "name,a,e,i\n"
    "first,0.95,0.11,10\n"
    "second,1.1,0.07,4\n"
    "beyond a,1.1506,0.07,10\n"
    "below a,0.8996,0.11,10\n"
    "beyond e,1.0,0.1503,10\n";

Pixels draw(const ScratchDirectory& directory, const std::string& catalog, const std::string& picture,
            const std::vector<std::string>& options = {}) {
    write_file(directory.file("objects.csv"), catalog);
    std::vector<std::string> arguments = MAP_OPTIONS;
    arguments.insert(arguments.end(), {"--points", "objects.csv", "-o", picture});
    arguments.insert(arguments.end(), options.begin(), options.end());
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, arguments, directory.path());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return read_pixels(directory.path(), decode(directory.path(), picture));
}

TEST(PointsPicture, EachObjectIsADarkMarkerWithALightEdge) {
    ScratchDirectory directory;
    const Pixels pixels = draw(directory, INSIDE_CATALOG, "map.png");
    ASSERT_FALSE(pixels.rgb.empty()) << "the picture could not be read";
    // The light edge lies from MARKER_RADIUS_PX to MARKER_RADIUS_PX +
    // MARKER_EDGE_PX (3 to 5 px) from the centre: these offsets reach its
    // middle, straight and diagonally.
    const double ring[][2] = {{4.5, 0}, {-4.5, 0}, {0, 4.5}, {0, -4.5}, {3.2, 3.2}, {-3.2, 3.2}, {3.2, -3.2}, {-3.2, -3.2}};
    const auto pixel = [&pixels](double x, double y) {
        return pixels.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    };
    for (const auto& [a, e] : {std::pair{0.95, 0.11}, std::pair{1.1, 0.07}}) {
        const Position at = pixel_of(a, e);
        SCOPED_TRACE("object at a = " + std::to_string(a) + ", e = " + std::to_string(e));
        EXPECT_LE(channel_distance(pixel(at.x, at.y), DARK), MARKER_TOLERANCE) << "centre " << shown(pixel(at.x, at.y));
        for (const auto& [dx, dy] : ring) {
            EXPECT_LE(channel_distance(pixel(at.x + dx, at.y + dy), LIGHT), MARKER_TOLERANCE)
                << "no light edge at (" << dx << ", " << dy << ") from the centre: " << shown(pixel(at.x + dx, at.y + dy));
        }
        // Beyond the edge the cell shows again: neither of the marker's colours.
        const Rgb beyond = pixel(at.x + 8, at.y);
        EXPECT_GT(channel_distance(beyond, DARK), MARKER_TOLERANCE) << shown(beyond);
        EXPECT_GT(channel_distance(beyond, LIGHT), MARKER_TOLERANCE) << shown(beyond);
    }
}

TEST(PointsPicture, ObjectsOutsideTheRangesLeaveThePictureAsItWas) {
    ScratchDirectory directory;
    const Pixels inside = draw(directory, INSIDE_CATALOG, "inside.png");
    const Pixels with_outside = draw(directory, WITH_OUTSIDE_CATALOG, "outside.png");
    ASSERT_FALSE(inside.rgb.empty());
    ASSERT_EQ(inside.rgb.size(), with_outside.rgb.size());
    int differing = 0;
    for (std::size_t k = 0; k < inside.rgb.size(); ++k) differing += inside.rgb[k] != with_outside.rgb[k];
    EXPECT_EQ(differing, 0) << "an object outside the ranges was drawn";
}

// --marker-size 8 --marker-alpha 0.5: a dark disc 8 px in radius through
// which the map shows at half its brightness (black over it at half
// opacity), without the light edge; beyond it the map as drawn without
// the object.
TEST(PointsPicture, MarkerSizeAndOpacityAreThoseAsked) {
    ScratchDirectory directory;
    // The same legend, the object far away in a corner of the map.
    const Pixels bare = draw(directory, "name,a,e,i\nlone,0.91,0.14,10\n", "bare.png",
                             {"--marker-size", "8", "--marker-alpha", "0.5"});
    const Pixels marked =
        draw(directory, "name,a,e,i\nlone,1.05,0.1,10\n", "marked.png", {"--marker-size", "8", "--marker-alpha", "0.5"});
    ASSERT_FALSE(bare.rgb.empty());
    ASSERT_FALSE(marked.rgb.empty());
    const Position at = pixel_of(1.05, 0.1);
    const auto pixel = [](const Pixels& pixels, double x, double y) {
        return pixels.at(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    };
    constexpr int HALF_TOLERANCE = 4;
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, std::pair{6.0, 0.0}, std::pair{-6.0, 0.0}, std::pair{0.0, 6.0},
                                 std::pair{0.0, -6.0}, std::pair{4.2, 4.2}}) {
        const Rgb under = pixel(bare, at.x + dx, at.y + dy);
        const Rgb half{under.r / 2, under.g / 2, under.b / 2};
        EXPECT_LE(channel_distance(pixel(marked, at.x + dx, at.y + dy), half), HALF_TOLERANCE)
            << "at (" << dx << ", " << dy << "): expected " << shown(half) << ", got "
            << shown(pixel(marked, at.x + dx, at.y + dy));
    }
    for (const auto& [dx, dy] : {std::pair{10.0, 0.0}, std::pair{-10.0, 0.0}, std::pair{0.0, 10.0}, std::pair{0.0, -10.0}}) {
        EXPECT_EQ(channel_distance(pixel(marked, at.x + dx, at.y + dy), pixel(bare, at.x + dx, at.y + dy)), 0)
            << "beyond the marker at (" << dx << ", " << dy << ")";
    }
}

// --points-by-value: the marker's inside has the colour of the object's own
// value (its --data row) on the map's colour scale, here --value-range.
TEST(PointsPicture, AMarkerByValueHasTheColourOfItsOwnValue) {
    ScratchDirectory directory;
    const Pixels pixels = draw(directory, "name,a,e,i\nlow,1.05,0.1,2\nhigh,0.95,0.11,40\n", "map.png",
                               {"--points-by-value", "--marker-size", "5", "--value-range", "1:2.5", "--data",
                                "grid.csv"});
    ASSERT_FALSE(pixels.rgb.empty());
    const std::string objects = read_file(directory.file("grid-points.csv"));
    // file,line,name,a_au,e,i_deg,log10_t_col_myr,outcome
    std::istringstream lines(objects);
    std::string line;
    std::getline(lines, line);
    int checked = 0;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string field; std::getline(cells, field, ',');) fields.push_back(field);
        ASSERT_GE(fields.size(), 8u) << line;
        const ValueColour expected = value_colour(std::stod(fields[6]), 1.0, 2.5);
        const Position at = pixel_of(std::stod(fields[3]), std::stod(fields[4]));
        const Rgb got = pixels.at(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_LE(channel_distance(got, expected.colour), expected.tolerance)
            << fields[2] << ": value " << fields[6] << ", expected " << shown(expected.colour) << ", got " << shown(got);
        ++checked;
    }
    EXPECT_EQ(checked, 2);
}

}  // namespace
}  // namespace zelk::map::test
