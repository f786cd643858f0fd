#include "table/command_line.h"

#include <CLI/CLI.hpp>
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "common/decimal_text.h"
#include "common/exit_status.h"
#include "common/name_table.h"
#include "common/options.h"
#include "common/worker_threads.h"
#include "model/planet_orbits.h"
#include "table/collision_text.h"
#include "table/epoch_text.h"
#include "table/planet_names.h"
#include "table/table_constants.h"

namespace zelk::table {

namespace {

constexpr const char* PROGRAM = "zelk-table";

constexpr const char* DESCRIPTION =
    "Evaluates close encounters with a planet (Opik 1951, ejection after Valsecchi et al. 2000) "
    "for every orbit of catalogs (CSV, TSV, the MPC's MPCORB and CometEls formats, gzip too), "
    "one output row per orbit and planet.";

constexpr std::array<Named<PlaneChoice>, 2> PLANE_NAMES{{
    {PlaneChoice::ecliptic, "ecliptic"},
    {PlaneChoice::planet, "planet"},
}};

constexpr std::array<Named<OutputFormat>, 3> FORMAT_NAMES{{
    {OutputFormat::csv, "csv"},
    {OutputFormat::tsv, "tsv"},
    {OutputFormat::jsonl, "jsonl"},
}};

bool names_planets(std::string_view item) {
    std::vector<std::int32_t> planets;
    return append_planets(item, planets);
}

}  // namespace

std::optional<int> read_command_line(int argc, char** argv, TableOptions& options) {
    CLI::App app{DESCRIPTION, PROGRAM};
    add_help_and_version(app, ZELK_VERSION);

    std::vector<std::string> planet_items;
    app.add_option("-p,--planet", planet_items,
                   "Planets to evaluate every orbit against: numbers 1-8 or names, comma-separated, or all. "
                   "Overrides the planet column.")
        ->delimiter(',')
        ->allow_extra_args(false)
        ->type_name("LIST")
        ->check(value_validator(names_planets, "planets 1 to 8 or names (Mercury ... Neptune), or all", "planets"));
    std::string input_format;
    app.add_option("--input-format", input_format,
                   "Format of the catalogs: csv, tsv, mpcorb, cometels or json (default: detected from the content).")
        ->type_name("FORMAT")
        ->check(value_validator([](std::string_view name) { return catalog::format_named(name).has_value(); },
                                "csv, tsv, mpcorb, cometels or json", "format"));
    std::string plane;
    app.add_option("--plane", plane,
                   "Plane the catalogs' inclinations are measured from: ecliptic (turned to each planet's plane, "
                   "needs the node) or planet (already each planet's). Default: ecliptic when a catalog gives the "
                   "node, else planet.")
        ->type_name("PLANE")
        ->check(value_validator([](std::string_view name) { return value_in<PlaneChoice>(PLANE_NAMES, name).has_value(); },
                                "ecliptic or planet", "plane"));
    std::string format_name = "csv";
    app.add_option("-f,--format", format_name, "Output format: csv, tsv or jsonl (JSON Lines).")
        ->check(value_validator([](std::string_view name) { return value_in<OutputFormat>(FORMAT_NAMES, name).has_value(); },
                                "csv, tsv or jsonl", "format"))
        ->type_name("FORMAT")
        ->capture_default_str();
    app.add_option("-o,--output", options.output_path, "Write the rows to FILE instead of standard output.")
        ->type_name("FILE")
        ->check(file_name_validator("a file name (without -o the rows go to standard output)"));
    app.add_flag("--strict", options.strict, "Stop at the first row that cannot be read.");
    app.add_flag("--keep-unreadable", options.keep_unreadable,
                 "Write a row of outcome unreadable (per planet) for each row that cannot be read, so that the "
                 "output stays aligned with the input.");
    bool no_header = false;
    app.add_flag("--no-header", no_header, "Leave out the header row (CSV, TSV).");
    bool progress = false;
    bool no_progress = false;
    auto* progress_flag =
        app.add_flag("--progress", progress, "Show the progress line from the start (on a terminal only).");
    auto* no_progress_flag = app.add_flag("--no-progress", no_progress, "Never show the progress line.");
    progress_flag->excludes(no_progress_flag);
    std::string threads;
    app.add_option("--threads", threads,
                   "Threads that evaluate the rows of a catalog with the node and the argument of perihelion on the "
                   "ecliptic (the MOID takes most of their time): 1 to " + std::to_string(MAX_WORKER_THREADS) +
                       ". Default: one per processor. The output is the same whatever their number.")
        ->type_name("N")
        ->check(value_validator([](std::string_view text) { return thread_count_from_text(text).has_value(); },
                                "a whole number of threads from 1 to " + std::to_string(MAX_WORKER_THREADS),
                                "threads"));
    app.add_flag("--collision", options.collision,
                 "Also the collision probability with each planet's real orbit, both orbits precessing: columns "
                 "p_i_km2yr, t_col_real_myr and v_imp_mean_kms (several times the cost of the other columns).");
    std::string target;
    auto* target_option =
        app.add_option("--target", target,
                       "Take the collision columns against a second body instead of the planet: its a (au), e and i "
                       "(degrees, to the plane of the catalogs' inclinations as given). Implies --collision: "
                       "p_i_km2yr and v_imp_mean_kms against the body, t_col_real_myr empty (two small bodies: no "
                       "radii, no focusing).")
            ->type_name("A,E,I")
            ->check(value_validator([](std::string_view text) { return target_from_text(text).has_value(); },
                                    std::string(TARGET_EXPECTED), "orbit"));
    auto* target_catalog_option =
        app.add_option("--target-catalog", options.target_catalog,
                       "Instead of rows, one summary (CSV) of the collisions of every orbit of the inputs with every "
                       "orbit of FILE (read as the inputs are): mean and median P_i, the rate-weighted mean and rms "
                       "impact speed.")
            ->type_name("FILE")
            ->check(file_name_validator("a catalog's file name"));
    auto* pairs_option = app.add_flag(
        "--pairs", options.pairs,
        "Instead of rows, one summary (CSV) of the collisions of every pair of the inputs' orbits (all "
        "inputs one population): mean and median P_i, the rate-weighted mean and rms impact speed.");
    std::string bins;
    app.add_option("--bins", bins,
                       "With --pairs or --target-catalog: the population's impact speeds as a histogram over these "
                       "bin edges (km/s, increasing), and the most probable speed.")
            ->type_name("EDGES")
            ->check(value_validator([](std::string_view text) { return bin_edges_from_text(text).has_value(); },
                                    std::string(BINS_EXPECTED), "edges"));
    std::string pair_radius;
    app.add_option("--pair-radius-km", pair_radius,
                   "With --target, --pairs or --target-catalog: the collision radius (km) the probability of two "
                   "small bodies is smoothed over where it is singular (tangent or coplanar orbits). Default: "
                   "100, about the sum of two radii of bodies larger than 50 km.")
        ->type_name("KM")
        ->check(number_validator([](double km) { return km > 0.0 && km <= MAX_PAIR_RADIUS_KM; },
                                 "a radius in km above 0 and at most 1e6 (the smoothing takes a radius small beside "
                                 "the orbits)"));
    target_option->excludes(target_catalog_option)->excludes(pairs_option);
    pairs_option->excludes(target_catalog_option);
    std::string epoch;
    app.add_option("--epoch", epoch,
                   "Date of the planets' real orbits for the MOID, the nodal distances and v_inf: a Julian date or "
                   "YYYY-MM-DD (0h), 1800-01-01 to 2050-12-31, the orbits moved by Standish's rates. Default: "
                   "their J2000 orbits.")
        ->type_name("DATE")
        ->check(value_validator([](std::string_view text) { return julian_date_from_text(text).has_value(); },
                                "a Julian date or YYYY-MM-DD from 1800-01-01 to 2050-12-31", "date"));
    app.add_option("files", options.inputs, "Catalogs to read, - for standard input (the default).")
        ->type_name("FILE");

    if (const auto status = parse_options(app, argc, argv)) return status;
    // The options of rows mean nothing to a population's summary.
    if (options.population()) {
        const char* population_option = options.pairs ? "--pairs" : "--target-catalog";
        for (const char* row_option : {"--planet", "--plane", "--format", "--keep-unreadable", "--no-header",
                                       "--collision", "--epoch"}) {
            if (app.get_option(row_option)->count() == 0) continue;
            std::cerr << PROGRAM << ": " << row_option << ": an option of rows; " << population_option
                      << " writes one summary of the population, with no rows: leave " << row_option << " out\n";
            return EXIT_TROUBLE;
        }
    }
    if (!pair_radius.empty() && !options.population() && target.empty()) {
        std::cerr << PROGRAM
                  << ": --pair-radius-km: the radius of two small bodies needs --target, --pairs or "
                     "--target-catalog FILE (against a planet, its own radius is taken)\n";
        return EXIT_TROUBLE;
    }
    if (!bins.empty() && !options.population()) {
        std::cerr << PROGRAM
                  << ": --bins: a histogram of a population's impact speeds needs --pairs or --target-catalog FILE\n";
        return EXIT_TROUBLE;
    }

    for (const std::string& item : planet_items) append_planets(item, options.planets);
    options.format = *value_in<OutputFormat>(FORMAT_NAMES, format_name);
    if (!input_format.empty()) options.input_format = catalog::format_named(input_format);
    if (!plane.empty()) options.plane = *value_in<PlaneChoice>(PLANE_NAMES, plane);
    options.header = !no_header;
    if (progress) options.progress = ProgressChoice::from_start;
    if (no_progress) options.progress = ProgressChoice::never;
    if (!threads.empty()) options.threads = *thread_count_from_text(threads);
    if (!epoch.empty()) options.epoch_centuries = (*julian_date_from_text(epoch) - JD_J2000) / DAYS_PER_JULIAN_CENTURY;
    if (!target.empty()) {
        options.target = target_from_text(target);
        options.target_text = target;
        options.collision = true;
    }
    if (!bins.empty()) options.bin_edges_kms = *bin_edges_from_text(bins);
    if (!pair_radius.empty()) options.pair_radius_km = *decimal_from_text(pair_radius);
    if (options.inputs.empty()) options.inputs.emplace_back("-");
    return std::nullopt;
}

}  // namespace zelk::table
