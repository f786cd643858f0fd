#include "map/program/make_map.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "common/exit_status.h"
#include "catalog/field_problem.h"
#include "common/replaced_file.h"
#include "map/drawing/ae_figure.h"
#include "map/drawing/approach_figure.h"
#include "map/drawing/ai_figure.h"
#include "map/drawing/bplane_figure.h"
#include "map/drawing/plot_session.h"
#include "map/evaluation/approach_states.h"
#include "map/evaluation/map_warnings.h"
#include "map/program/map_constants.h"
#include "map/evaluation/points_catalog.h"
#include "map/evaluation/points_csv.h"
#include "map/evaluation/raster_csv.h"
#include "map/evaluation/report_fields.h"
#include "map/evaluation/resonance_circles.h"
#include "model/constants.h"
#include "report/approach_report.h"
#include "report/caveats.h"
#include "report/cell_text.h"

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
    cannot_write(path, file->problem());
    return false;
}

// What a run made, whatever the kind of map.
struct Made {
    std::string evaluated;  // "grid of N x M cells", for --timings
    double evaluation_seconds = 0;
    double drawing_seconds = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> drawing_notes;  // what the picture left out for want of room
    bool rows_skipped = false;
};

// The files of a run, each made before any work so that a wrong directory
// is reported at once.
struct OutputFiles {
    ReplacedFile& picture;
    std::optional<ReplacedFile>& data;
    std::optional<ReplacedFile>& points_data;
};

// "N x M": the cells along the two axes of `raster`.
std::string cells_text(const Raster& raster) {
    return std::to_string(raster.x_axis.cells) + " x " + std::to_string(raster.y_axis.cells);
}

// Writes the data files and the picture of a map evaluated as `raster` and
// shown as `figure` (`write_points`: the objects' data file, or none); 0,
// or the exit status after the message.
int write_map(const Raster& raster, const Figure& figure, const std::function<bool(std::FILE*)>& write_points,
              const PictureRequest& picture, const OutputFiles& files, Made& made,
              const FurtherColumns* further = nullptr) {
    if (files.data) {
        const int error = write_csv(
            *files.data, [&raster, further](std::FILE* stream) { return write_raster_csv(raster, stream, further); });
        if (error != 0) return cannot_write(*files.data, error);
    }
    if (files.points_data && write_points) {
        const int error = write_csv(*files.points_data, write_points);
        if (error != 0) return cannot_write(*files.points_data, error);
    }
    const Clock::time_point drawing_start = Clock::now();
    try {
        made.drawing_notes = draw_figure(raster, figure, picture, files.picture.fd());
    } catch (const PlotFailure& failure) {
        return cannot_write(files.picture.target(), std::string("drawing failed: ") + failure.what());
    } catch (const NoRoomForMap& crowded) {
        say("cannot draw '" + files.picture.target() + "': " + crowded.what());
        return EXIT_TROUBLE;
    }
    made.drawing_seconds = seconds_since(drawing_start);
    return 0;
}

// The report columns of a map of orbits' data file after its own: each
// cell's orbit, `orbit_at`(x, y), as zelk-table reports it.
FurtherColumns report_columns_of(const Raster& raster,
                                 const std::function<report::OrbitInput(double x, double y)>& orbit_at) {
    FurtherColumns further;
    // Data files are for study: the collision columns too (zelk-table's
    // --collision), a few microseconds a cell.
    const std::vector<const report::ReportColumn*> fields = report::result_columns(false, false, true);
    append_field_names(further.header, fields, {raster.columns.x, raster.columns.y, raster.columns.value, "outcome"});
    further.append = [fields, orbit_at](std::string& line, double x, double y) {
        report::OrbitInput orbit = orbit_at(x, y);
        orbit.with_collision = true;
        append_fields(line, fields, report::evaluate_row(orbit));
    };
    return further;
}

// The caveats of each point of a b-plane map after its own columns: an
// encounter of speed `u` (planet's orbital speed) in the direction
// `theta_deg` (degrees from the planet's velocity) with `planet`, at the
// point's distance from the planet (slow-encounter, distant-encounter).
FurtherColumns bplane_caveats_of(std::int32_t planet, double u, double theta_deg) {
    FurtherColumns further;
    further.header = ",caveats";
    further.append = [planet, u, theta_deg](std::string& line, double xi_rp, double zeta_rp) {
        line += ',';
        report::append_cell_text(line, report::bplane_caveats(planet, u, theta_deg, std::hypot(xi_rp, zeta_rp)),
                                 ',');
    };
    return further;
}

report::OrbitInput orbit_input(std::int32_t planet, double a_au, double e, double inc_deg) {
    report::OrbitInput orbit;
    orbit.planet = planet;
    orbit.elements.a_au = a_au;
    orbit.elements.e = e;
    orbit.elements.inc_deg = inc_deg;
    return orbit;
}

// A map of orbits ((a, e) or (a, i)) with the objects of its catalogs:
// `evaluate` evaluates its cells, `figure_of` gives its figure, and
// `empty_warning` its warning when no cell has a value; `orbit_at` is the
// orbit of a cell centred at (x, y), for the data file's report columns.
int make_orbit_map(const PointsRequest& points, const PointsPlane& plane, const std::function<Raster()>& evaluate,
                   const std::function<report::OrbitInput(double x, double y)>& orbit_at,
                   const std::function<Figure(const Raster&, const std::vector<PointsSelection>&)>& figure_of,
                   const std::function<std::string(const Raster&)>& empty_warning, const PictureRequest& picture,
                   const OutputFiles& files, Made& made) {
    // The catalogs first: one that cannot be read ends the run before
    // anything is written.
    std::vector<PointsSelection> selections;
    for (const std::string& path : points.paths) {
        std::size_t kept = 0;
        for (const PointsSelection& selection : selections) kept += selection.drawn.size();
        PointsReading reading = read_points_catalog(path, plane, MOST_DRAWN_OBJECTS - kept, say);
        if (reading.status == EXIT_TROUBLE) return EXIT_TROUBLE;
        made.rows_skipped = made.rows_skipped || reading.status == EXIT_ROWS_SKIPPED;
        selections.push_back(std::move(reading.selection));
    }

    const Clock::time_point evaluation_start = Clock::now();
    const Raster raster = evaluate();
    made.evaluation_seconds = seconds_since(evaluation_start);
    made.evaluated = "grid of " + cells_text(raster) + " cells";

    const Figure figure = figure_of(raster, selections);
    const auto write_points = [&](std::FILE* stream) { return write_points_csv(selections, plane, stream); };
    const FurtherColumns further = report_columns_of(raster, orbit_at);
    if (const int status = write_map(raster, figure, write_points, picture, files, made, &further)) return status;
    made.warnings = map_warnings(raster, picture.value_range, [&] { return empty_warning(raster); });
    for (std::string& warning : points_warnings(selections, plane, MOST_DRAWN_OBJECTS)) made.warnings.push_back(std::move(warning));
    const auto named = labelled_objects(selections, points.look.labels);
    for (std::size_t k = 0; k < named.size(); ++k) {
        if (named[k].empty()) {
            // The label as typed, with no control character reaching the terminal.
            made.warnings.push_back("--label " + catalog::shown_text(points.look.labels[k], catalog::QUOTED_FIELD_BYTES) +
                                    ": no object drawn on the map has this name");
        }
    }
    return 0;
}

int make_ae_map(const AeMapRequest& ae, const PictureRequest& picture, int threads, const OutputFiles& files,
                Made& made) {
    const PointsPlane plane = points_plane(ae.layout, ae.points.band);
    return make_orbit_map(
        ae.points, plane, [&] { return evaluate_ae_map(ae.layout, threads); },
        [&](double a_au, double e) { return orbit_input(ae.layout.planet, a_au, e, ae.layout.inc_deg); },
        [&](const Raster& raster, const std::vector<PointsSelection>& selections) {
            return ae_figure(ae.layout, raster, selections, plane, ae.points.look, picture);
        },
        [&](const Raster& raster) { return empty_ae_map_warning(ae.layout, raster, threads); }, picture, files, made);
}

int make_ai_map(const AiMapRequest& ai, const PictureRequest& picture, int threads, const OutputFiles& files,
                Made& made) {
    const PointsPlane plane = points_plane(ai.layout, ai.points.band);
    return make_orbit_map(
        ai.points, plane, [&] { return evaluate_ai_map(ai.layout, threads); },
        [&](double a_au, double inc_deg) { return orbit_input(ai.layout.planet, a_au, ai.layout.e, inc_deg); },
        [&](const Raster& raster, const std::vector<PointsSelection>& selections) {
            return ai_figure(ai.layout, raster, selections, plane, ai.points.look, picture);
        },
        [&](const Raster& raster) { return empty_ai_map_warning(ai.layout, raster, threads); }, picture, files, made);
}

// The b-plane map with its circles.
int make_bplane_map(const BPlaneMapRequest& bplane, const PictureRequest& picture, int threads,
                    const OutputFiles& files, Made& made) {
    const Clock::time_point evaluation_start = Clock::now();
    const BPlaneMap map = evaluate_bplane_map(bplane.layout, threads);
    const std::vector<ResonanceCircle> circles =
        resonance_circles(bplane.layout, map.collision_radius_rp, bplane.largest_resonance);
    made.evaluation_seconds = seconds_since(evaluation_start);
    made.evaluated = "b-plane of " + cells_text(map.raster) + " points";

    const Figure figure = bplane_figure(map, circles, bplane.largest_resonance);
    const EncounterVelocity velocity = met_orbit(bplane.layout).velocity;
    const FurtherColumns caveats =
        bplane_caveats_of(bplane.layout.planet, velocity.u, velocity.theta * DEGREES_PER_HALF_TURN / PI);
    if (const int status = write_map(map.raster, figure, {}, picture, files, made, &caveats)) return status;
    made.warnings = map_warnings(map.raster, picture.value_range, empty_bplane_map_warning);
    return 0;
}

// The b-plane map of a real approach, with its circles and the approaches
// of its --points files.
int make_approach_map(const ApproachMapRequest& request, const PictureRequest& picture, int threads,
                      const OutputFiles& files, Made& made) {
    const ApproachLayout& layout = request.layout;
    const double to_radii = report::radii_per_au(layout.planet);
    std::vector<MarkFile> mark_files;
    for (const std::string& path : request.points_paths) {
        const ApproachReading reading = read_approaches(path, layout.planet, say);
        if (reading.status == EXIT_TROUBLE) return EXIT_TROUBLE;
        made.rows_skipped = made.rows_skipped || reading.status == EXIT_ROWS_SKIPPED;
        MarkFile& file = mark_files.emplace_back();
        file.path = path;
        for (const ReadApproach& approach : reading.approaches) {
            file.marks.push_back({approach.approach.xi_au * to_radii, approach.approach.zeta_au * to_radii});
        }
    }
    const Clock::time_point evaluation_start = Clock::now();
    const BPlaneMap map = evaluate_approach_map(layout, threads);
    const std::vector<ResonanceCircle> circles =
        approach_circles(layout, map.collision_radius_rp, request.largest_resonance);
    made.evaluation_seconds = seconds_since(evaluation_start);
    made.evaluated = "b-plane of " + cells_text(map.raster) + " points";

    const BPlanePosition own{layout.approach.xi_au * to_radii, layout.approach.zeta_au * to_radii};
    const Figure figure = approach_figure(map, circles, request.largest_resonance, layout, own, mark_files);
    const report::ApproachReport approach = report::report_approach(layout.planet, layout.approach);
    const FurtherColumns caveats = bplane_caveats_of(layout.planet, approach.u, approach.theta_deg);
    if (const int status = write_map(map.raster, figure, {}, picture, files, made, &caveats)) return status;
    made.warnings = map_warnings(map.raster, picture.value_range, empty_bplane_map_warning);
    return 0;
}

}  // namespace

int make_map(const MapRequest& request) {
    // Every file is made before any work, so that a wrong directory is
    // reported at once.
    ReplacedFile picture(request.picture.path);
    if (picture.fd() < 0) return cannot_write(picture.target(), picture.problem());
    std::optional<ReplacedFile> data, points_data;
    if (!make_optional_file(request.data_path, data)) return EXIT_TROUBLE;
    if (!make_optional_file(request.points_data_path, points_data)) return EXIT_TROUBLE;

    const int threads = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    const OutputFiles files{picture, data, points_data};
    Made made;
    int status = 0;
    if (const auto* ae = std::get_if<AeMapRequest>(&request.map)) {
        status = make_ae_map(*ae, request.picture, threads, files, made);
    } else if (const auto* ai = std::get_if<AiMapRequest>(&request.map)) {
        status = make_ai_map(*ai, request.picture, threads, files, made);
    } else if (const auto* approach = std::get_if<ApproachMapRequest>(&request.map)) {
        status = make_approach_map(*approach, request.picture, threads, files, made);
    } else {
        status = make_bplane_map(std::get<BPlaneMapRequest>(request.map), request.picture, threads, files, made);
    }
    if (status != 0) return status;

    for (std::optional<ReplacedFile>* file : {&data, &points_data}) {
        if (!*file) continue;
        if (const int error = (*file)->commit()) return cannot_write(**file, error);
    }
    if (const int error = picture.commit()) return cannot_write(picture, error);

    // The files are written; a map that shows less than it seems to is
    // still worth a word.
    for (const std::string& warning : made.warnings) say("warning: " + warning);
    for (const std::string& note : made.drawing_notes) say("warning: " + note);
    if (request.show_timings) {
        std::printf("%s evaluated in %.3f s (%d threads)\n", made.evaluated.c_str(), made.evaluation_seconds, threads);
        std::printf("picture drawn and written in %.3f s\n", made.drawing_seconds);
    }
    return made.rows_skipped ? EXIT_ROWS_SKIPPED : EXIT_DONE;
}

}  // namespace zelk::map
