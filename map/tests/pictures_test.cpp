// The pictures zelk-map writes, read back by independent decoders
// (ImageMagick for PNG, librsvg for SVG, poppler for PDF): each must be a whole
// image of the requested size, with a map drawn in it, and the run must say
// nothing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"
#include "test_names.h"

namespace zelk::map::test {
namespace {

using namespace zelk::test_support;

struct PictureCase {
    const char* label;
    const char* file;  // its extension chooses the format; nullptr: no --output
    std::vector<std::string> options;
    int width;   // pixels, or points for SVG and PDF (pixels at 72 dpi)
    int height;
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
    {"png where every cell is impossible", "map.png",
     {"--planet", "earth", "--a-range", "2:3", "--e-range", "0:0.3", "--size", "600x450"}, 600, 450},
};

struct Decoded {
    int status;
    std::string format;  // as ImageMagick names it, after any conversion
    int width = 0;
    int height = 0;
    int colours = 0;
};

// Reads `file` fully (a PDF's first page rendered at 72 dpi) and describes it.
Decoded decode(const std::string& directory, const std::string& file) {
    std::string readable = file;
    if (file.ends_with(".pdf")) {
        const ProgramResult render =
            run_program(PDFTOPPM_PROGRAM, {"-r", "72", "-png", "-singlefile", file, "page"}, directory);
        if (render.status != 0) return {render.status, render.err};
        readable = "page.png";
    }
    if (file.ends_with(".svg")) {
        const ProgramResult render =
            run_program(RSVG_CONVERT_PROGRAM, {"--dpi-x", "72", "--dpi-y", "72", "-o", "page.png", file}, directory);
        if (render.status != 0) return {render.status, render.err};
        readable = "page.png";
    }
    const ProgramResult described =
        run_program(CONVERT_PROGRAM, {readable, "-format", "%m %w %h %k", "info:"}, directory);
    Decoded decoded{described.status, ""};
    std::istringstream(described.out) >> decoded.format >> decoded.width >> decoded.height >>
        decoded.colours;
    return decoded;
}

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
    EXPECT_EQ(run.err, "") << "standard error must stay clean";
    EXPECT_EQ(run.out, "");

    const Decoded decoded = decode(directory.path(), file);
    ASSERT_EQ(decoded.status, 0) << "the picture could not be decoded";
    // Named by its content: an SVG or a PDF was rendered to PNG on the way.
    EXPECT_EQ(decoded.format, "PNG");
    EXPECT_EQ(decoded.width, picture.width);
    EXPECT_EQ(decoded.height, picture.height);
    // Text, lines, greys and a colour map: far more than a blank or
    // single-colour page has.
    constexpr int FEWEST_COLOURS_OF_A_MAP = 8;
    EXPECT_GE(decoded.colours, FEWEST_COLOURS_OF_A_MAP);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureTest, testing::ValuesIn(picture_cases), NameByLabel());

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
