#include "map/make_map.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "common/exit_status.h"
#include "common/replaced_file.h"
#include "map/grid_csv.h"
#include "map/map_warnings.h"
#include "map/plot_session.h"
#include "map/points_catalog.h"
#include "map/points_csv.h"

namespace zelk::map {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void say(const std::string& line) { std::fprintf(stderr, "zelk-map: %s\n", line.c_str()); }

int cannot_write(const std::string& path, const std::string& reason) {
    say("cannot write '" + path + "': " + reason);
    return EXIT_TROUBLE;
}

int cannot_write(const ReplacedFile& file, int error) { return cannot_write(file.target(), std::strerror(error)); }

// Writes a CSV to the file's temporary name by `write`; 0 or errno.
int write_csv(const ReplacedFile& file, const std::function<bool(std::FILE*)>& write) {
    const int fd = ::dup(file.fd());
    std::FILE* stream = fd < 0 ? nullptr : fdopen(fd, "wb");
    if (stream == nullptr) return errno;
    const bool written = write(stream);
    const int write_error = errno;
    if (std::fclose(stream) != 0 && written) return errno;
    return written ? 0 : write_error;
}

// Makes `file` a replaced file for `path` unless no path is given; false
// (after the message) when it cannot be made.
bool make_optional_file(const std::string& path, std::optional<ReplacedFile>& file) {
    if (path.empty()) return true;
    file.emplace(path);
    if (file->fd() >= 0) return true;
    cannot_write(*file, file->error());
    return false;
}

}  // namespace

int make_map(const MapRequest& request) {
    // Every file is made before any work, so that a wrong directory is
    // reported at once.
    ReplacedFile picture(request.figure.path);
    if (picture.fd() < 0) return cannot_write(picture, picture.error());
    std::optional<ReplacedFile> data, points_data;
    if (!make_optional_file(request.data_path, data)) return EXIT_TROUBLE;
    if (!make_optional_file(request.points_data_path, points_data)) return EXIT_TROUBLE;

    // The catalogs next: one that cannot be read ends the run before
    // anything is written.
    std::vector<PointsSelection> selections;
    bool rows_skipped = false;
    for (const std::string& path : request.points_paths) {
        PointsReading reading = read_points_catalog(path, request.grid, request.points_inc_deg, say);
        if (reading.end == PointsEnd::unusable) return EXIT_TROUBLE;
        rows_skipped = rows_skipped || reading.end == PointsEnd::rows_skipped;
        selections.push_back(std::move(reading.selection));
    }

    const Clock::time_point evaluation_start = Clock::now();
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const Grid grid = evaluate_grid(request.grid, threads);
    const double evaluation_seconds = seconds_since(evaluation_start);

    if (data) {
        const int error = write_csv(*data, [&grid](std::FILE* stream) { return write_grid_csv(grid, stream); });
        if (error != 0) return cannot_write(*data, error);
    }
    if (points_data) {
        const int error = write_csv(*points_data, [&](std::FILE* stream) {
            return write_points_csv(selections, request.grid, stream);
        });
        if (error != 0) return cannot_write(*points_data, error);
    }

    const Clock::time_point drawing_start = Clock::now();
    try {
        draw_figure(grid, selections, request.figure, picture.fd());
    } catch (const PlotFailure& failure) {
        return cannot_write(picture.target(), std::string("drawing failed: ") + failure.what());
    }
    const double drawing_seconds = seconds_since(drawing_start);

    for (std::optional<ReplacedFile>* file : {&data, &points_data}) {
        if (!*file) continue;
        if (const int error = (*file)->commit()) return cannot_write(**file, error);
    }
    if (const int error = picture.commit()) return cannot_write(picture, error);

    // The files are written; a map that shows less than it seems to is
    // still worth a word.
    for (const std::string& warning : map_warnings(grid, request.figure.value_range, threads)) {
        say("warning: " + warning);
    }
    for (const std::string& warning : points_warnings(selections, request.grid.inc_deg, request.points_inc_deg)) {
        say("warning: " + warning);
    }

    if (request.show_timings) {
        std::printf("grid of %d x %d cells evaluated in %.3f s (%d threads)\n", request.grid.a_axis.cells,
                    request.grid.e_axis.cells, evaluation_seconds, threads);
        std::printf("picture drawn and written in %.3f s\n", drawing_seconds);
    }
    return rows_skipped ? EXIT_ROWS_SKIPPED : EXIT_DONE;
}

}  // namespace zelk::map
