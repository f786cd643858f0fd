#include "map/drawing/plot_session.h"

#include <plplot.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "map/drawing/figure_style.h"

namespace zelk::map {

namespace {

// The first operation PLplot aborted (plabort goes on drawing without it).
// PLplot's callbacks carry no user data, so this is the stream's companion
// in static storage, like PLplot's own state.
std::string aborted_operation;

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

}  // namespace

PlotSession::PlotSession(OutputFormat format, int fd, int width_px, int height_px) {
    sink_.fd = ::dup(fd);
    if (sink_.fd < 0) throw PlotFailure(std::strerror(errno));
    const cookie_io_functions_t functions{nullptr, write_to_sink, nullptr, close_sink};
    std::FILE* stream = fopencookie(&sink_, "w", functions);
    if (stream == nullptr) throw PlotFailure(std::strerror(errno));

    aborted_operation.clear();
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
}

void PlotSession::finish() {
    plend();
    if (!aborted_operation.empty()) throw PlotFailure(aborted_operation);
    if (sink_.error != 0) throw PlotFailure(std::strerror(sink_.error));
}

}  // namespace zelk::map
