#include "map/make_map.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "map/grid_csv.h"
#include "map/map_constants.h"

namespace zelk::map {

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int cannot_write(const std::string& path, int error) {
    std::fprintf(stderr, "zelk-map: cannot write '%s': %s\n", path.c_str(), std::strerror(error));
    return EXIT_FAILURE_AT_RUN;
}

// Whether `path` can be written, asked before any work and before any file
// is made, so that a wrong directory is reported at once and leaves nothing
// behind (and PLplot, which would ask on the terminal for another name, never
// meets it). Returns 0 or errno's reason.
int why_not_writable(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file(path);
    if (fs::is_directory(file, error)) return EISDIR;
    if (fs::exists(file, error)) return access(path.c_str(), W_OK) == 0 ? 0 : errno;
    const fs::path parent = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, error)) return ENOENT;
    return access(parent.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

int write_data(const Grid& grid, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return cannot_write(path, errno);
    const bool written = write_grid_csv(grid, file);
    const int write_error = errno;
    if (std::fclose(file) != 0 || !written) return cannot_write(path, written ? errno : write_error);
    return 0;
}

}  // namespace

int make_map(const MapRequest& request) {
    if (int error = why_not_writable(request.figure.path)) {
        return cannot_write(request.figure.path, error);
    }
    if (!request.data_path.empty()) {
        if (int error = why_not_writable(request.data_path)) return cannot_write(request.data_path, error);
    }

    const Clock::time_point evaluation_start = Clock::now();
    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const Grid grid = evaluate_grid(request.grid, threads);
    const double evaluation_seconds = seconds_since(evaluation_start);

    if (!request.data_path.empty()) {
        if (int status = write_data(grid, request.data_path)) return status;
    }

    const Clock::time_point drawing_start = Clock::now();
    draw_figure(grid, request.figure);
    const double drawing_seconds = seconds_since(drawing_start);

    if (request.show_timings) {
        std::printf("grid of %d x %d cells evaluated in %.3f s (%d threads)\n",
                    request.grid.a_axis.cells, request.grid.e_axis.cells, evaluation_seconds, threads);
        std::printf("picture drawn and written in %.3f s\n", drawing_seconds);
    }
    return 0;
}

}  // namespace zelk::map
