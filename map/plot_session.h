// One PLplot stream writing one picture file; the file is complete when the
// session ends.
#pragma once

#include <string>

#include "map/output_format.h"

namespace zelk::map {

class PlotSession {
public:
    // Opens PLplot's cairo device for `format` on `path`, width x height
    // pixels (points for SVG and PDF), white background, one page begun.
    PlotSession(OutputFormat format, const std::string& path, int width_px, int height_px);
    ~PlotSession();  // finishes and closes the file

    PlotSession(const PlotSession&) = delete;
    PlotSession& operator=(const PlotSession&) = delete;
};

}  // namespace zelk::map
