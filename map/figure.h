// The whole picture of a map, drawn with PLplot into one file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "map/colour_scale.h"
#include "map/grid.h"
#include "map/output_format.h"
#include "map/points_selection.h"

namespace zelk::map {

struct FigureRequest {
    OutputFormat format = OutputFormat::png;
    std::string path;  // the picture file
    int width_px = 0;  // points for SVG and PDF
    int height_px = 0;
    std::optional<ValueRange> value_range;  // nothing: the values' own range
};

// Draws `grid` as a colour map with its overlays, the drawn objects of
// `selections` as markers, colour bar, legend, axes and title, and writes
// the picture to `fd`. Throws PlotFailure (plot_session.h) when the picture
// could not be drawn or written whole.
void draw_figure(const Grid& grid, const std::vector<PointsSelection>& selections, const FigureRequest& request,
                 int fd);

// How much larger than the reference picture this one is. PLplot sizes text
// and ticks in proportion to the page itself, but line widths in device
// units: they are multiplied by this, so that a larger size gives the same
// figure, sharper.
double line_scale(const FigureRequest& request);

// The title: planet, inclination and quantity, e.g.
// "Jupiter, i = 10°: mean time to ejection".
std::string figure_title(const Grid& grid);

}  // namespace zelk::map
