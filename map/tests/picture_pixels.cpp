#include "picture_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "tests/support/program_run.h"

namespace zelk::map::test {

using namespace zelk::test_support;

Decoded decode(const std::string& directory, const std::string& file) {
    std::string readable = file;
    if (file.ends_with(".pdf")) {
        const ProgramResult render =
            run_program(PDFTOPPM_PROGRAM, {"-r", "72", "-png", "-singlefile", file, "page"}, directory);
        if (render.status != 0) return {render.status, render.err, 0, 0, ""};
        readable = "page.png";
    }
    if (file.ends_with(".svg")) {
        const ProgramResult render =
            run_program(RSVG_CONVERT_PROGRAM, {"--dpi-x", "72", "--dpi-y", "72", "-o", "page.png", file}, directory);
        if (render.status != 0) return {render.status, render.err, 0, 0, ""};
        readable = "page.png";
    }
    const ProgramResult described =
        run_program(CONVERT_PROGRAM, {readable, "-format", "%m %w %h", "info:"}, directory);
    Decoded decoded{described.status, "", 0, 0, ""};
    std::istringstream(described.out) >> decoded.format >> decoded.width >> decoded.height;
    decoded.readable = readable;
    return decoded;
}

Pixels read_pixels(const std::string& directory, const Decoded& decoded) {
    const ProgramResult dumped =
        run_program(CONVERT_PROGRAM, {decoded.readable, "-depth", "8", "rgb:pixels.rgb"}, directory);
    Pixels pixels{decoded.width, decoded.height, read_file(directory + "/pixels.rgb")};
    if (dumped.status != 0 || pixels.rgb.size() != 3u * decoded.width * decoded.height) pixels.rgb.clear();
    return pixels;
}

int channel_distance(const Rgb& first, const Rgb& second) {
    return std::max({std::abs(first.r - second.r), std::abs(first.g - second.g), std::abs(first.b - second.b)});
}

std::string shown(const Rgb& colour) {
    std::ostringstream text;
    text << "(" << colour.r << ", " << colour.g << ", " << colour.b << ")";
    return text.str();
}

Rgb viridis(double fraction) {
    const double place = std::clamp(fraction, 0.0, 1.0) * (VIRIDIS_STOPS.size() - 1);
    const std::size_t k = std::min(static_cast<std::size_t>(place), VIRIDIS_STOPS.size() - 2);
    const double t = place - static_cast<double>(k);
    const Rgb& from = VIRIDIS_STOPS[k];
    const Rgb& to = VIRIDIS_STOPS[k + 1];
    const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)};
}

ValueColour value_colour(double value, double lo, double hi) {
    const double fraction = (value - lo) / (hi - lo);
    if (fraction < 0) return {viridis(0), "bottom end", EXACT_TOLERANCE};
    if (fraction > 1) return {viridis(1), "top end", EXACT_TOLERANCE};
    return {viridis(fraction), "between", BETWEEN_TOLERANCE};
}

namespace {

// The ink of a frame line or its anti-aliased halves: a neutral grey (the
// half over the white page), or nearly black (the half over the cells,
// tinted by them).
bool frame_ink(const Rgb& colour) {
    const bool neutral_grey =
        colour.r <= FRAME_GREY_HI && std::abs(colour.r - colour.g) <= 4 && std::abs(colour.g - colour.b) <= 4;
    return neutral_grey || std::max({colour.r, colour.g, colour.b}) <= FRAME_DARK_HI;
}

bool page_white(const Rgb& colour) { return colour.r >= 240 && colour.g >= 240 && colour.b >= 240; }

// The longest run of rows of column x whose pixel is ink with white page at
// x + side; its first and last rows.
struct Run {
    int length = 0, first = -1, last = -1;
};

Run edge_run(const Pixels& pixels, int x, int side) {
    Run best, current;
    for (int y = 0; y < pixels.height; ++y) {
        const bool white_beside = page_white(pixels.at(x + side, y)) ||
                                  (frame_ink(pixels.at(x + side, y)) && page_white(pixels.at(x + 2 * side, y)));
        if (frame_ink(pixels.at(x, y)) && white_beside) {
            if (current.length == 0) current.first = y;
            ++current.length;
            current.last = y;
            if (current.length > best.length) best = current;
        } else {
            current = Run{};
        }
    }
    return best;
}

}  // namespace

FoundFrame find_frame(const Pixels& pixels) {
    FoundFrame frame;
    const int least = static_cast<int>(FRAME_RUN_SHARE * pixels.height);
    int left = -1;
    for (int x = 2; x + 2 < pixels.width && left < 0; ++x) {
        const Run run = edge_run(pixels, x, -1);
        if (run.length < least) continue;
        left = x;
        frame.left = x + 0.5;
        // The run stops where a number beside the frame touches it; the
        // line itself goes on.
        int top = run.first, bottom = run.last;
        while (top > 0 && frame_ink(pixels.at(x, top - 1))) --top;
        while (bottom + 1 < pixels.height && frame_ink(pixels.at(x, bottom + 1))) ++bottom;
        frame.top = top + 0.5;
        frame.bottom = bottom - 0.5;
    }
    if (left < 0) return frame;
    for (int x = left + FRAME_SIDE_PX; x + 2 < pixels.width; ++x) {
        if (edge_run(pixels, x, 1).length < least) continue;
        frame.right = x - 0.5;
        frame.found = true;
        break;
    }
    return frame;
}

bool uniform_around(const Pixels& pixels, int x, int y, int radius) {
    const Rgb centre = pixels.at(x, y);
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (channel_distance(pixels.at(x + dx, y + dy), centre) > UNIFORM_TOLERANCE) return false;
        }
    }
    return true;
}

}  // namespace zelk::map::test
