#include "table/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "table/planet_names.h"
#include "table/table_constants.h"

namespace zelk::table {

namespace {

constexpr const char* PROGRAM = "zelk-table";

constexpr const char* DESCRIPTION =
    "Evaluates close encounters with a planet (Opik 1951, ejection after Valsecchi et al. 2000) "
    "for every orbit of CSV catalogs, one output row per orbit and planet.";

const std::map<std::string, OutputFormat> FORMAT_NAMES{
    {"csv", OutputFormat::csv},
    {"tsv", OutputFormat::tsv},
    {"jsonl", OutputFormat::jsonl},
};

// CLI11 check of one --planet item: an empty text when it names planets.
std::string planet_item_problem(const std::string& item) {
    std::vector<std::int32_t> planets;
    std::string problem;
    append_planets(item, planets, problem);
    return problem;
}

}  // namespace

std::optional<int> read_command_line(int argc, char** argv, TableOptions& options) {
    CLI::App app{DESCRIPTION, PROGRAM};
    app.set_version_flag("--version", std::string(PROGRAM) + " " + ZELK_VERSION);

    std::vector<std::string> planet_items;
    app.add_option("-p,--planet", planet_items,
                   "Planets to evaluate every orbit against: numbers 1-8 or names, comma-separated, or all. "
                   "Overrides the planet column.")
        ->delimiter(',')
        ->allow_extra_args(false)
        ->type_name("LIST")
        ->check(CLI::Validator(planet_item_problem, "", "planet"));
    std::string format_name = "csv";
    app.add_option("-f,--format", format_name, "Output format: csv, tsv or jsonl (JSON Lines).")
        ->check(CLI::IsMember(FORMAT_NAMES))
        ->type_name("FORMAT")
        ->capture_default_str();
    app.add_option("-o,--output", options.output_path, "Write the rows to FILE instead of standard output.")
        ->type_name("FILE");
    app.add_flag("--strict", options.strict, "Stop at the first row that cannot be read.");
    bool no_header = false;
    app.add_flag("--no-header", no_header, "Leave out the header row (CSV, TSV).");
    bool progress = false;
    bool no_progress = false;
    auto* progress_flag =
        app.add_flag("--progress", progress, "Show the progress line from the start (on a terminal only).");
    auto* no_progress_flag = app.add_flag("--no-progress", no_progress, "Never show the progress line.");
    progress_flag->excludes(no_progress_flag);
    app.add_option("files", options.inputs, "CSV catalogs to read, - for standard input (the default).")
        ->type_name("FILE");

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& request) {
        return app.exit(request);
    } catch (const CLI::CallForVersion& request) {
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << PROGRAM << ": " << error.what() << "\n"
                  << "Try '" << PROGRAM << " --help' for more information.\n";
        return EXIT_TROUBLE;
    }

    for (const std::string& item : planet_items) {
        std::string problem;
        append_planets(item, options.planets, problem);
    }
    options.format = FORMAT_NAMES.at(format_name);
    options.header = !no_header;
    if (progress) options.progress = ProgressChoice::from_start;
    if (no_progress) options.progress = ProgressChoice::never;
    if (options.inputs.empty()) options.inputs.emplace_back("-");
    return std::nullopt;
}

}  // namespace zelk::table
