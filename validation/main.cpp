// zelk-accuracy: the b-plane theory of one encounter measured against the
// integrated restricted three-body problem, planet by planet. Prints the
// integration's checks, the accuracy tables and the thresholds of the
// caveats; draws the picture with --figure.
#include <gsl/gsl_errno.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/exit_status.h"
#include "common/options.h"
#include "common/planet_text.h"
#include "common/replaced_file.h"
#include "map/drawing/plot_session.h"
#include "model/planets.h"
#include "validation/accuracy_figure.h"
#include "validation/accuracy_report.h"
#include "validation/accuracy_sample.h"
#include "validation/accuracy_statistics.h"
#include "validation/direction_accuracy.h"
#include "validation/integration_checks.h"

namespace {

using namespace zelk;
using namespace zelk::validation;

constexpr const char* PROGRAM = "zelk-accuracy";

constexpr const char* DESCRIPTION =
    "Measures the b-plane theory of one encounter (Carusi, Valsecchi & Greenberg 1990; Valsecchi et al. 2003) "
    "against a numerical integration of the restricted three-body problem, and prints the errors of a', e' and "
    "i' in bins of U and b per planet.";

int cannot_write(const std::string& path, const char* reason) {
    std::fprintf(stderr, "%s: --figure: cannot write '%s': %s\n", PROGRAM, path.c_str(), reason);
    return EXIT_TROUBLE;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{DESCRIPTION, PROGRAM};
    add_help_and_version(app, ZELK_VERSION);
    std::vector<std::string> planet_items;
    app.add_option("-p,--planet", planet_items, "Planets to measure: numbers 1-8 or names, comma-separated "
                                                "(default: all eight).")
        ->delimiter(',')
        ->type_name("LIST")
        ->check(planet_validator());
    bool quick = false;
    app.add_flag("--quick", quick, "A handful of encounters per planet (2 U, 2 b, 2 points), no checks.");
    bool directions = false;
    CLI::Option* directions_flag = app.add_flag("--directions", directions,
                 "Measure Delta a at typical b over U and its direction theta instead, and print the "
                 "slow-encounter speed of each direction (no checks, no figure).");
    bool no_checks = false;
    app.add_flag("--no-checks", no_checks, "Leave out the checks of the integration.");
    std::string figure_path;
    app.add_option("--figure", figure_path, "Draw the median errors of Delta a into FILE (PNG).")
        ->type_name("FILE")
        ->excludes(directions_flag);
    if (const std::optional<int> status = parse_options(app, argc, argv)) return *status;

    std::vector<std::int32_t> planets;
    for (const std::string& item : planet_items) planets.push_back(*planet_from_text(item));
    if (planets.empty()) {
        for (std::int32_t p = 1; p <= PLANET_COUNT; ++p) planets.push_back(p);
    }

    // The figure's file first, so that a run that cannot write it ends
    // before the measurement.
    std::optional<ReplacedFile> figure;
    if (!figure_path.empty()) {
        figure.emplace(figure_path);
        if (figure->fd() < 0) return cannot_write(figure_path, std::strerror(figure->error()));
    }

    // GSL's failures come back as status values, each handled where it
    // arises, instead of ending the process.
    gsl_set_error_handler_off();

    write_method(stdout);
    if (directions) {
        const DirectionGrid grid = quick ? quick_direction_grid() : full_direction_grid();
        std::vector<DirectionAccuracy> accuracies;
        for (std::int32_t planet : planets) {
            accuracies.push_back(measure_directions(planet, grid, ComparisonSettings{}));
            write_directions(stdout, accuracies.back());
            std::fflush(stdout);
        }
        write_direction_thresholds(stdout, accuracies);
        return std::fflush(stdout) == 0 ? EXIT_DONE : EXIT_TROUBLE;
    }
    if (!quick && !no_checks) {
        std::vector<CheckResult> checks;
        for (const CheckCase& c : check_cases()) checks.push_back(run_check(c));
        write_checks(stdout, checks);
    }
    const SampleGrid grid = quick ? quick_grid() : full_grid();
    std::vector<PlanetAccuracy> accuracies;
    for (std::int32_t planet : planets) {
        accuracies.push_back(accuracy_of_planet(planet, measure_planet(planet, grid, ComparisonSettings{})));
        write_planet(stdout, accuracies.back());
        std::fflush(stdout);
    }
    write_thresholds(stdout, accuracies);

    if (figure) {
        try {
            draw_accuracy_figure(accuracies, figure->fd());
        } catch (const map::PlotFailure& failure) {
            return cannot_write(figure_path, failure.what());
        }
        if (const int error = figure->commit()) return cannot_write(figure_path, std::strerror(error));
    }
    return std::fflush(stdout) == 0 ? EXIT_DONE : EXIT_TROUBLE;
}
