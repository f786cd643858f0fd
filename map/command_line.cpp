#include "map/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>

#include "map/map_constants.h"
#include "map/option_values.h"
#include "model/planets.h"

namespace zelk::map {

namespace {

// The option values as typed; empty when not given.
struct TypedOptions {
    std::string planet;
    std::string inc;
    std::string quantity;
    std::string a_range;
    std::string e_range;
    bool linear_a = false;
    std::string size;
    std::string cells;
    std::string value_range;
    std::string output;
    std::string data;
    bool timings = false;
};

// A value that cannot be used: the option and what it should have been.
struct BadValue {
    std::string text;
};

[[noreturn]] void reject(const std::string& option, const std::string& expected,
                         const std::string& typed) {
    throw BadValue{option + ": expected " + expected + ", got '" + typed + "'"};
}

std::int32_t planet_of(const std::string& typed) {
    if (const auto planet = planet_from_text(typed)) return *planet;
    reject("--planet", "a planet number 1 to 8 or a name (Mercury ... Neptune)", typed);
}

double inclination_of(const std::string& typed) {
    if (typed.empty()) return DEFAULT_INC_DEG;
    const auto inc_deg = number_from_text(typed);
    if (!inc_deg || !(*inc_deg > INC_LOWEST_DEG && *inc_deg < INC_HIGHEST_DEG)) {
        reject("--inc", "an inclination in degrees, 0 < i < 180", typed);
    }
    return *inc_deg;
}

Quantity quantity_of(const std::string& typed) {
    if (typed.empty()) return DEFAULT_QUANTITY;
    if (const auto quantity = quantity_named(typed)) return *quantity;
    reject("--quantity", "one of " + quantity_names(), typed);
}

ValueRange e_range_of(const std::string& typed) {
    if (typed.empty()) return {E_LOWEST, E_HIGHEST};
    const auto range = number_pair_from_text(typed, ':');
    if (!range || !(range->first >= E_LOWEST && range->first < range->second &&
                    range->second <= E_HIGHEST)) {
        reject("--e-range", "E1:E2 with 0 <= E1 < E2 <= 1", typed);
    }
    return {range->first, range->second};
}

// Without --a-range: every orbit crossing the planet's circle with an
// eccentricity in the map's range (capped), from a_p/(1+e) to a_p/(1-e).
ValueRange a_range_of(const std::string& typed, std::int32_t planet, const ValueRange& e_range) {
    if (typed.empty()) {
        const double planet_a = planet_row(planet).a_au;
        const double e_cap = std::min(e_range.hi, DEFAULT_A_RANGE_E_CAP);
        return {planet_a / (1.0 + e_range.hi), planet_a / (1.0 - e_cap)};
    }
    const auto range = number_pair_from_text(typed, ':');
    if (!range || !(range->first > 0.0 && range->first < range->second)) {
        reject("--a-range", "A1:A2 in au with 0 < A1 < A2", typed);
    }
    return {range->first, range->second};
}

// Limits of an option "AxB" of two whole numbers, each within its own bounds.
struct PairBounds {
    std::pair<int, int> fallback;  // when the option is not given
    std::pair<int, int> lowest;
    int highest;                   // for both
};

// The pair typed for `option`, or its default; anything outside the bounds
// is refused with `expected`.
std::pair<int, int> bounded_pair_of(const std::string& typed, const PairBounds& bounds, const char* option,
                                    const std::string& expected) {
    if (typed.empty()) return bounds.fallback;
    const auto pair = integer_pair_from_text(typed);
    if (!pair || pair->first < bounds.lowest.first || pair->second < bounds.lowest.second ||
        pair->first > bounds.highest || pair->second > bounds.highest) {
        reject(option, expected, typed);
    }
    return *pair;
}

std::pair<int, int> size_of(const std::string& typed) {
    return bounded_pair_of(typed, {{DEFAULT_WIDTH_PX, DEFAULT_HEIGHT_PX}, {MIN_WIDTH_PX, MIN_HEIGHT_PX}, MAX_SIDE_PX},
                           "--size",
                           "WxH in pixels, W " + std::to_string(MIN_WIDTH_PX) + " to " + std::to_string(MAX_SIDE_PX) +
                               ", H " + std::to_string(MIN_HEIGHT_PX) + " to " + std::to_string(MAX_SIDE_PX));
}

std::pair<int, int> cells_of(const std::string& typed) {
    return bounded_pair_of(typed,
                           {{DEFAULT_CELLS_A, DEFAULT_CELLS_E},
                            {MIN_CELLS_PER_SIDE, MIN_CELLS_PER_SIDE},
                            MAX_CELLS_PER_SIDE},
                           "--cells",
                           "NxM cells (along a, along e), each " + std::to_string(MIN_CELLS_PER_SIDE) + " to " +
                               std::to_string(MAX_CELLS_PER_SIDE));
}

std::optional<ValueRange> value_range_of(const std::string& typed) {
    if (typed.empty()) return std::nullopt;
    const auto range = number_pair_from_text(typed, ':');
    if (!range || !(range->first < range->second)) reject("--value-range", "V1:V2 with V1 < V2", typed);
    return ValueRange{range->first, range->second};
}

OutputFormat format_of(const std::string& path) {
    if (const auto format = format_of_path(path)) return *format;
    reject("--output", "a file name ending in .png, .svg or .pdf", path);
}

// True when two paths name the same file, whether or not it exists yet.
bool same_file_name(const std::string& first, const std::string& second) {
    const auto resolved = [](const std::string& path) {
        return std::filesystem::weakly_canonical(std::filesystem::absolute(path));
    };
    return resolved(first) == resolved(second);
}

MapRequest request_from(const TypedOptions& typed) {
    MapRequest request;
    GridLayout& grid = request.grid;
    grid.planet = planet_of(typed.planet);
    grid.inc_deg = inclination_of(typed.inc);
    grid.quantity = quantity_of(typed.quantity);
    const ValueRange e_range = e_range_of(typed.e_range);
    const ValueRange a_range = a_range_of(typed.a_range, grid.planet, e_range);
    const auto [a_cells, e_cells] = cells_of(typed.cells);
    grid.a_axis = {a_range.lo, a_range.hi, a_cells, !typed.linear_a};
    grid.e_axis = {e_range.lo, e_range.hi, e_cells, false};

    FigureRequest& figure = request.figure;
    figure.path = typed.output.empty() ? DEFAULT_OUTPUT : typed.output;
    figure.format = format_of(figure.path);
    std::tie(figure.width_px, figure.height_px) = size_of(typed.size);
    figure.value_range = value_range_of(typed.value_range);

    request.data_path = typed.data;
    // The same file under two names (./map.png and map.png) counts too.
    if (!request.data_path.empty() && same_file_name(request.data_path, figure.path)) {
        reject("--data", "a file other than the picture", typed.data);
    }
    request.show_timings = typed.timings;
    return request;
}

// "N" as the help shows a default: no trailing zeros.
std::string shown(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string shown_pair(int first, int second) {
    return std::to_string(first) + "x" + std::to_string(second);
}

void declare_options(CLI::App& app, TypedOptions& typed) {
    app.add_option("-p,--planet", typed.planet, "planet number 1..8 or name (Mercury ... Neptune)")
        ->required()
        ->type_name("N|NAME");
    app.add_option("-i,--inc", typed.inc, "inclination to the planet's orbit, degrees, 0 < i < 180 (default " +
                                                      shown(DEFAULT_INC_DEG) + ")")
        ->type_name("DEG");
    app.add_option("-q,--quantity", typed.quantity,
                   "what to map: t_col, t_ejec (log10 of the mean times, Myr), tisserand, u, gamma_max (degrees); default " +
                       std::string(quantity_info(DEFAULT_QUANTITY).option_name))
        ->type_name("NAME");
    app.add_option("--a-range", typed.a_range,
                   "semimajor axis range, au (default: every orbit crossing the planet's circle with e up to " +
                       shown(DEFAULT_A_RANGE_E_CAP) + ")")
        ->type_name("A1:A2");
    app.add_option("--e-range", typed.e_range, "eccentricity range, 0 <= E1 < E2 <= 1 (default " + shown(E_LOWEST) + ":" +
                       shown(E_HIGHEST) + ")")
        ->type_name("E1:E2");
    app.add_flag("--linear-a", typed.linear_a, "linear semimajor-axis axis (default logarithmic)");
    app.add_option("--size", typed.size, "picture size, pixels (points for SVG and PDF; default " +
                       shown_pair(DEFAULT_WIDTH_PX, DEFAULT_HEIGHT_PX) + ")")
        ->type_name("WxH");
    app.add_option("--cells", typed.cells, "grid cells along a and along e (default " +
                       shown_pair(DEFAULT_CELLS_A, DEFAULT_CELLS_E) + ")")
        ->type_name("NxM");
    app.add_option("--value-range", typed.value_range,
                   "values at the ends of the colour bar (default: the values' own range)")
        ->type_name("V1:V2");
    app.add_option("-o,--output", typed.output, std::string("picture file, .png, .svg or .pdf (default ") + DEFAULT_OUTPUT + ")")
        ->type_name("FILE");
    app.add_option("--data", typed.data, "also write the grid as CSV: a_au, e, value, outcome")
        ->type_name("FILE.csv");
    app.add_flag("--timings", typed.timings, "report how long evaluating and drawing took");
    app.set_version_flag("--version", std::string("zelk-map ") + ZELK_VERSION);
    app.footer("Example: zelk-map --planet jupiter --inc 10 --quantity t_ejec -o jupiter.png");
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv) {
    CLI::App app("zelk-map: maps of close encounters with a planet over semimajor axis and\n"
                 "eccentricity, after Opik (1951) and Valsecchi et al. (2000).",
                 "zelk-map");
    TypedOptions typed;
    declare_options(app, typed);

    CommandLine line;
    try {
        app.parse(argc, argv);
        line.request = request_from(typed);
    } catch (const CLI::CallForHelp&) {
        line.to_stdout = app.help();
    } catch (const CLI::CallForVersion& version) {
        line.to_stdout = std::string(version.what()) + "\n";
    } catch (const CLI::ParseError& error) {
        line.exit_status = EXIT_USAGE;
        line.to_stderr = std::string("zelk-map: ") + error.what() + " (see zelk-map --help)\n";
    } catch (const BadValue& bad) {
        line.exit_status = EXIT_USAGE;
        line.to_stderr = "zelk-map: " + bad.text + "\n";
    }
    return line;
}

}  // namespace zelk::map
