// One PLplot stream writing one picture into an open file. PLplot's own
// error paths never end the process or print to the terminal here: a fatal
// error (plexit) and an aborted operation (plabort) both surface as a
// PlotFailure, and so does a failed write.
#pragma once

#include <stdexcept>

#include "map/drawing/output_format.h"

namespace zelk::map {

// A picture that could not be drawn or written whole; what() says why.
struct PlotFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class PlotSession {
public:
    // Opens PLplot's cairo device for `format` writing to `fd` (which stays
    // the caller's), width x height pixels (points for SVG and PDF), white
    // background, one page begun. Throws PlotFailure.
    PlotSession(OutputFormat format, int fd, int width_px, int height_px);
    PlotSession(const PlotSession&) = delete;  // PLplot's stream holds the sink's address
    PlotSession& operator=(const PlotSession&) = delete;

    // Ends the page and writes the picture out. Throws PlotFailure when
    // PLplot reported an error or a write failed.
    void finish();

    // Where PLplot's stream writes.
    struct Sink {
        int fd = -1;    // a duplicate of the caller's, closed with the stream
        int error = 0;  // errno of the first write or close that failed
    };

private:
    Sink sink_;
};

}  // namespace zelk::map
