#include "map/plot_session.h"

#include <plplot.h>

#include <cstdio>
#include <cstdlib>

#include "map/figure_style.h"
#include "map/map_constants.h"

namespace zelk::map {

namespace {

// PLplot calls this instead of ending the process its own way (which writes
// several lines and "Program aborted"): one line, then the run's failure status.
int report_plplot_failure(const char* message) {
    std::fprintf(stderr, "zelk-map: drawing failed: %s\n", message);
    std::exit(EXIT_FAILURE_AT_RUN);
}

}  // namespace

PlotSession::PlotSession(OutputFormat format, const std::string& path, int width_px, int height_px) {
    plsexit(report_plplot_failure);
    plsdev(plplot_device(format));
    plsfnam(path.c_str());
    // 0 dpi keeps the driver's own resolution; the lengths are in pixels.
    plspage(0.0, 0.0, width_px, height_px, 0, 0);
    const Rgb& background = PALETTE[SLOT_BACKGROUND];
    plscolbg(background.r, background.g, background.b);
    plinit();
    pladv(0);
}

PlotSession::~PlotSession() { plend(); }

}  // namespace zelk::map
