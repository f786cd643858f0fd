#include "table/table_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_end.h"
#include "catalog/catalog_input.h"
#include "catalog/catalog_reader.h"
#include "common/end_signals.h"
#include "common/exit_status.h"
#include "common/replaced_file.h"
#include "common/shortest_number.h"
#include "table/catalog_pass.h"
#include "table/output_sink.h"
#include "table/population_pass.h"
#include "table/diagnostics.h"
#include "table/progress_line.h"
#include "table/row_output.h"
#include "table/table_constants.h"

namespace zelk::table {

namespace {

constexpr std::string_view STANDARD_STREAM_ARGUMENT = "-";
// How messages name standard input and output.
constexpr std::string_view STANDARD_INPUT_NAME = "<stdin>";
constexpr std::string_view STANDARD_OUTPUT_NAME = "<stdout>";
// What an interrupted run's rows are kept under: the output's name and this.
constexpr std::string_view PARTIAL_SUFFIX = ".partial";

constexpr int STANDARD_INPUT = 0;
constexpr int STANDARD_OUTPUT = 1;
constexpr int STANDARD_ERROR = 2;

bool is_standard_stream(const std::string& argument) { return argument == STANDARD_STREAM_ARGUMENT; }

std::string input_name(const std::string& argument) {
    return is_standard_stream(argument) ? std::string(STANDARD_INPUT_NAME) : argument;
}

// The bytes left to read in every input, or 0 when an input is not a
// regular file (its size is then unknown).
std::uint64_t total_input_bytes(const TableOptions& options) {
    std::uint64_t total = 0;
    std::vector<std::string> inputs = options.inputs;
    if (!options.target_catalog.empty()) inputs.push_back(options.target_catalog);
    for (const std::string& argument : inputs) {
        struct stat status {};
        off_t offset = 0;
        if (is_standard_stream(argument)) {
            if (fstat(STANDARD_INPUT, &status) != 0) return 0;
            offset = lseek(STANDARD_INPUT, 0, SEEK_CUR);
        } else if (stat(argument.c_str(), &status) != 0) {
            return 0;
        }
        if (!S_ISREG(status.st_mode)) return 0;
        total += static_cast<std::uint64_t>(status.st_size - std::max<off_t>(offset, 0));
    }
    return total;
}

// True when -o names the terminal standard error is on (/dev/tty, or
// /dev/stdout on that terminal).
bool output_on_error_terminal(const TableOptions& options) {
    struct stat output {}, error {};
    return !options.output_path.empty() && stat(options.output_path.c_str(), &output) == 0 &&
           fstat(STANDARD_ERROR, &error) == 0 && S_ISCHR(output.st_mode) && output.st_rdev == error.st_rdev;
}

bool progress_wanted(const TableOptions& options) {
    if (options.progress == ProgressChoice::never || !isatty(STANDARD_ERROR)) return false;
    // Rows going to the same terminal would be drawn over.
    if (options.output_path.empty()) return !isatty(STANDARD_OUTPUT);
    return !output_on_error_terminal(options);
}

// True when the output file is one of the inputs, which replacing it would
// destroy. Only a regular file is replaced; a device or a pipe is written.
bool output_is_an_input(const TableOptions& options) {
    struct stat output {};
    if (stat(options.output_path.c_str(), &output) != 0 || !S_ISREG(output.st_mode)) return false;
    std::vector<std::string> inputs = options.inputs;
    if (!options.target_catalog.empty()) inputs.push_back(options.target_catalog);
    for (const std::string& argument : inputs) {
        struct stat input {};
        const int found = is_standard_stream(argument) ? fstat(STANDARD_INPUT, &input) : stat(argument.c_str(), &input);
        if (found == 0 && input.st_dev == output.st_dev && input.st_ino == output.st_ino) return true;
    }
    return false;
}

// Reports how a catalog ended. Returns the exit status it calls for.
int report_end(const catalog::CatalogResult& result, const std::string& name, std::uint64_t orbits_read,
               Diagnostics& diagnostics) {
    const catalog::EndReport report = catalog::report_end(result, name, orbits_read);
    if (!report.message.empty()) diagnostics.say(report.message);
    return catalog::end_status(report.kind);
}

// Reads one input. Returns false when the run must stop after it.
// `orbits_read` and `orbits_reaching_target` add up the catalogs' counts
// (CatalogPass).
bool read_input(const std::string& argument, const TableOptions& options, RowOutput& output,
                Diagnostics& diagnostics, ProgressLine& progress, int& status, std::uint64_t& orbits_read,
                std::uint64_t& orbits_reaching_target) {
    const std::string name = input_name(argument);
    int fd = STANDARD_INPUT;
    if (!is_standard_stream(argument)) {
        fd = open(argument.c_str(), O_RDONLY | O_CLOEXEC);
        // A request to end that came while the open waited (a named pipe
        // with no writer yet) ends the run as it would between rows.
        if (fd < 0 && end_requested()) return false;
        if (fd < 0) {
            diagnostics.system_error(name, errno);
            status = EXIT_TROUBLE;
            return !options.strict;
        }
    }
    catalog::ReadOptions read_options;
    read_options.format = options.input_format;
    read_options.planet_column_needed = options.planets.empty();
    read_options.planet_column_read = options.planets.empty();
    CatalogPass pass(name, options, output, diagnostics, progress);
    catalog::CatalogInput input(fd);
    const catalog::CatalogResult result = catalog::read_catalog(input, read_options, pass);
    pass.finish();
    if (fd != STANDARD_INPUT) close(fd);

    orbits_read += pass.orbits_read();
    orbits_reaching_target += pass.orbits_reaching_target();
    const int end_status = report_end(result, name, pass.orbits_read(), diagnostics);
    status = std::max(status, end_status);
    if (pass.rows_skipped()) status = std::max(status, EXIT_ROWS_SKIPPED);
    if (pass.output_failed() || pass.stopped_strictly() || end_requested()) return false;
    return !(end_status != EXIT_DONE && options.strict);
}

// An interrupted run never replaces the output: its whole rows are kept
// under the output's name with PARTIAL_SUFFIX, and the message says where.
void keep_partial_rows(ReplacedFile& output_file, Diagnostics& diagnostics) {
    if (output_file.straight_through()) {
        output_file.commit();
        return;
    }
    const std::string partial = output_file.replaced_path() + std::string(PARTIAL_SUFFIX);
    if (const int error = output_file.commit_as(partial)) {
        diagnostics.file_problem(partial, std::string("run interrupted, and its rows cannot be kept here: ") +
                                              std::strerror(error));
        return;
    }
    diagnostics.file_problem(output_file.target(), "run interrupted; the rows done so far are in " + partial + " (" +
                                                       output_file.target() + " itself is not written)");
}

// A population's summary (--pairs, --target-catalog) to `output_fd`.
int write_population(const TableOptions& options, int output_fd, const std::string& output_name,
                     std::optional<ReplacedFile>& output_file, Diagnostics& diagnostics, ProgressLine& progress) {
    int status = EXIT_DONE;
    const std::optional<std::string> summary = population_summary(options, diagnostics, progress, status);
    if (end_requested()) {
        progress.erase();
        end_as_requested();  // nothing is written: the temporary file goes
    }
    progress.erase();
    if (!summary) return std::max(status, EXIT_TROUBLE);
    OutputSink sink(output_fd);
    sink.append(*summary);
    if (!sink.end_row() || !sink.flush()) {
        diagnostics.system_error(output_name, sink.error());
        return EXIT_TROUBLE;
    }
    if (output_file) {
        if (const int error = output_file->commit()) {
            diagnostics.system_error(output_name, error);
            return EXIT_TROUBLE;
        }
    }
    return status;
}

// With --target: a message when no orbit read comes to the target's
// distances from the Sun, whose collision cells are then empty in every row.
void report_target_out_of_reach(const TableOptions& options, std::uint64_t rows_meeting, std::uint64_t orbits_read,
                                Diagnostics& diagnostics) {
    if (!options.target || orbits_read == 0 || rows_meeting > 0) return;
    const CollisionOrbit& t = *options.target;
    const std::string q_text = shortest_text(t.a_au * (1.0 - t.e));
    const std::string big_q_text = shortest_text(t.a_au * (1.0 + t.e));
    diagnostics.say("--target " + options.target_text + ": no orbit read comes to the target's distances from the "
                    "Sun (" + q_text + " to " + big_q_text + " au), so p_i_km2yr and v_imp_mean_kms are empty in "
                    "every row");
}

}  // namespace

int run_table(const TableOptions& options) {
    handle_end_signals(EndRequests::noted);
    ProgressLine progress(progress_wanted(options),
                          options.progress == ProgressChoice::from_start ? 0.0 : PROGRESS_DELAY_SECONDS,
                          total_input_bytes(options));
    Diagnostics diagnostics(progress);

    // A file output is written beside its target and takes its place at the
    // end, so that a failed run leaves what was there (a device or a pipe is
    // written straight through).
    std::optional<ReplacedFile> output_file;
    int output_fd = STANDARD_OUTPUT;
    std::string output_name(STANDARD_OUTPUT_NAME);
    if (!options.output_path.empty()) {
        output_name = options.output_path;
        if (output_is_an_input(options)) {
            diagnostics.file_problem(options.output_path, "is also an input; not overwritten");
            return EXIT_TROUBLE;
        }
        output_file.emplace(options.output_path);
        // A named pipe waits for its reader: a request to end meanwhile
        // ends the run by that signal, with nothing written.
        if (output_file->fd() < 0 && end_requested()) end_as_requested();
        if (output_file->fd() < 0) {
            diagnostics.file_problem(options.output_path, output_file->problem());
            return EXIT_TROUBLE;
        }
        output_fd = output_file->fd();
    }

    if (options.population()) {
        return write_population(options, output_fd, output_name, output_file, diagnostics, progress);
    }

    RowOutput output(output_fd, options.format, options.header, report::table_column_count(options.collision));
    int status = EXIT_DONE;
    bool output_ok = true;
    std::uint64_t orbits_read = 0;
    std::uint64_t orbits_reaching_target = 0;
    for (const std::string& argument : options.inputs) {
        if (!output_ok) break;
        const bool go_on =
            read_input(argument, options, output, diagnostics, progress, status, orbits_read, orbits_reaching_target);
        output_ok = output.error() == 0;
        if (!go_on) break;
    }
    if (!end_requested()) report_target_out_of_reach(options, orbits_reaching_target, orbits_read, diagnostics);
    output_ok = output_ok && output.finish() && output.flush();
    if (!output_ok) {
        diagnostics.system_error(output_name, output.error());
        status = EXIT_TROUBLE;
    }
    if (end_requested()) {
        if (output_file && output_ok) keep_partial_rows(*output_file, diagnostics);
        progress.erase();
        end_as_requested();
    }
    if (output_file && status != EXIT_TROUBLE) {
        if (const int error = output_file->commit()) {
            diagnostics.system_error(output_name, error);
            status = EXIT_TROUBLE;
        }
    }
    progress.erase();
    return status;
}

}  // namespace zelk::table
