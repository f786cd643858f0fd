#include "map/drawing/plot_session.h"

#include <plplot.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "map/drawing/cairo_errors.h"
#include "map/drawing/figure_style.h"

namespace zelk::map {

namespace {

// The first operation PLplot aborted (plabort goes on drawing without it).
// PLplot's callbacks carry no user data, so this is the stream's companion
// in static storage, like PLplot's own state.
std::string aborted_operation;

// Where PLplot puts the text of an aborted operation instead of standard
// error (plsError): the message is the caller's to report. PLplot's own
// messages are well below this length.
int aborted_code = 0;
char aborted_text[1024];

// plexit calls this and then ends the process unless it does not return:
// the failure leaves PLplot by an exception, to the caller of the drawing.
int throw_plplot_failure(const char* message) { throw PlotFailure(message); }

void note_aborted_operation(const char* message) {
    if (aborted_operation.empty()) aborted_operation = message;
}

// The stream PLplot writes through: every byte to the file descriptor,
// every failure noted, so that a short picture is never taken for whole.
ssize_t write_to_sink(void* cookie, const char* bytes, std::size_t size) {
    auto* sink = static_cast<PlotSession::Sink*>(cookie);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = ::write(sink->fd, bytes + done, size - done);
        if (count < 0) {
            if (errno == EINTR) continue;
            if (sink->error == 0) sink->error = errno;
            return -1;
        }
        done += static_cast<std::size_t>(count);
    }
    return static_cast<ssize_t>(size);
}

int close_sink(void* cookie) {
    auto* sink = static_cast<PlotSession::Sink*>(cookie);
    if (::close(sink->fd) != 0 && sink->error == 0) sink->error = errno;
    return 0;
}

// Whether a raster picture of width_px x height_px (one block of
// RASTER_BYTES_PER_PIXEL a pixel) fits, with DRAWING_RESERVE_BYTES beside
// it, under this run's limit on its address space (ulimit -v), given what
// the process takes already (/proc/self/statm). Without a limit it fits.
bool raster_fits_address_space(int width_px, int height_px) {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return true;
    std::ifstream statm("/proc/self/statm");
    double taken_pages = 0;
    if (!(statm >> taken_pages)) return true;  // cairo's own check remains
    const double taken = taken_pages * static_cast<double>(sysconf(_SC_PAGESIZE));
    const double needed = static_cast<double>(width_px) * static_cast<double>(height_px) * RASTER_BYTES_PER_PIXEL +
                          DRAWING_RESERVE_BYTES;
    return taken + needed <= static_cast<double>(limit.rlim_cur);
}

}  // namespace

PlotSession::PlotSession(OutputFormat format, int fd, int width_px, int height_px, std::optional<double> font_pt) {
    // Refused before drawing: taken on, a picture that cannot fit leaves
    // the drawing libraries no room for the threads they start on the way,
    // and GLib ends the process when one cannot start, instead of the
    // drawing failing.
    if (format == OutputFormat::png && !raster_fits_address_space(width_px, height_px)) {
        throw PlotFailure(out_of_memory_text());
    }
    sink_.fd = ::dup(fd);
    if (sink_.fd < 0) throw PlotFailure(std::strerror(errno));
    const cookie_io_functions_t functions{nullptr, write_to_sink, nullptr, close_sink};
    std::FILE* stream = fopencookie(&sink_, "w", functions);
    if (stream == nullptr) throw PlotFailure(std::strerror(errno));

    aborted_operation.clear();
    forget_cairo_errors();
    plsexit(throw_plplot_failure);
    plsabort(note_aborted_operation);
    plsdev(plplot_device(format));
    plsfile(stream);  // PLplot closes it at plend
    // 0 dpi keeps the driver's own resolution; the lengths are in pixels.
    plspage(0.0, 0.0, width_px, height_px, 0, 0);
    const Rgb& background = FIXED_PALETTE[SLOT_BACKGROUND];
    plscolbg(background.r, background.g, background.b);
    plinit();
    pladv(0);
    keep_plplot_quiet();
    fit_text_to_page(width_px, height_px);
    if (format != OutputFormat::png) {
        PLFLT default_height = 0, height = 0;  // mm
        plgchr(&default_height, &height);
        const double chosen = vector_text_height(height, font_pt);
        plschr(chosen, 1.0);
        text_factor_ = chosen / height;
    }
}

double vector_text_height(double plplot_mm, std::optional<double> font_pt) {
    if (font_pt) return *font_pt / TEXT_PT_PER_CHARACTER_MM;
    return std::max(plplot_mm, LEAST_VECTOR_TEXT_PT / TEXT_PT_PER_CHARACTER_MM);
}

void keep_plplot_quiet() { plsError(&aborted_code, aborted_text); }

void fit_text_to_page(int width_px, int height_px) {
    const double shorter = std::min(width_px, height_px);
    const double factor = (1.0 + MOST_TEXT_SIDE_RATIO) * shorter / (width_px + height_px);
    if (factor >= 1.0) return;  // PLplot's own height
    PLFLT default_height = 0, height = 0;  // mm
    plgchr(&default_height, &height);
    plschr(factor * default_height, 1.0);
}

void PlotSession::finish() {
    plend();
    if (!aborted_operation.empty()) throw PlotFailure(aborted_operation);
    if (sink_.error != 0) throw PlotFailure(std::strerror(sink_.error));
    // A picture cairo could not draw or write whole, which PLplot passes over.
    if (const std::string cairo_error = noted_cairo_error(); !cairo_error.empty()) throw PlotFailure(cairo_error);
}

}  // namespace zelk::map
