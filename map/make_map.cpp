#include "map/make_map.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "common/exit_status.h"
#include "common/replaced_file.h"
#include "map/grid_csv.h"
#include "map/map_warnings.h"
#include "map/plot_session.h"

namespace zelk::map {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

int cannot_write(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "zelk-map: cannot write '%s': %s\n", path.c_str(), reason.c_str());
    return EXIT_TROUBLE;
}

int cannot_write(const ReplacedFile& file, int error) { return cannot_write(file.target(), std::strerror(error)); }

// Writes the grid's CSV to the file's temporary name; 0 or errno.
int write_data(const Grid& grid, const ReplacedFile& file) {
    const int fd = ::dup(file.fd());
    std::FILE* stream = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (stream == nullptr) return errno;
    const bool written = write_grid_csv(grid, stream);
    const int write_error = errno;
    if (std::fclose(stream) != 0 && written) return errno;
    return written ? 0 : write_error;
}

}  // namespace

int make_map(const MapRequest& request) {
    // Both files are made before any work, so that a wrong directory is
    // reported at once.
    ReplacedFile picture(request.figure.path);
    if (picture.fd() < 0) return cannot_write(picture, picture.error());
    std::optional<ReplacedFile> data;
    if (!request.data_path.empty()) {
        data.emplace(request.data_path);
        if (data->fd() < 0) return cannot_write(*data, data->error());
    }

    const Clock::time_point evaluation_start = Clock::now();
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const Grid grid = evaluate_grid(request.grid, threads);
    const double evaluation_seconds = seconds_since(evaluation_start);

    if (data) {
        if (const int error = write_data(grid, *data)) return cannot_write(*data, error);
    }

    const Clock::time_point drawing_start = Clock::now();
    try {
        draw_figure(grid, request.figure, picture.fd());
    } catch (const PlotFailure& failure) {
        return cannot_write(picture.target(), std::string("drawing failed: ") + failure.what());
    }
    const double drawing_seconds = seconds_since(drawing_start);

    if (data) {
        if (const int error = data->commit()) return cannot_write(*data, error);
    }
    if (const int error = picture.commit()) return cannot_write(picture, error);

    // The files are written; a map that shows less than it seems to is
    // still worth a word.
    for (const std::string& warning : map_warnings(grid, request.figure.value_range, threads)) {
        std::fprintf(stderr, "zelk-map: warning: %s\n", warning.c_str());
    }

    if (request.show_timings) {
        std::printf("grid of %d x %d cells evaluated in %.3f s (%d threads)\n", request.grid.a_axis.cells,
                    request.grid.e_axis.cells, evaluation_seconds, threads);
        std::printf("picture drawn and written in %.3f s\n", drawing_seconds);
    }
    return EXIT_DONE;
}

}  // namespace zelk::map
