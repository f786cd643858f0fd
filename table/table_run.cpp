#include "table/table_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/catalog_pass.h"
#include "table/csv_records.h"
#include "table/diagnostics.h"
#include "table/interruption.h"
#include "table/progress_line.h"
#include "table/row_output.h"
#include "common/exit_status.h"
#include "table/table_constants.h"

namespace zelk::table {

namespace {

constexpr std::string_view STANDARD_STREAM_ARGUMENT = "-";
// How messages name standard input and output.
constexpr std::string_view STANDARD_INPUT_NAME = "<stdin>";
constexpr std::string_view STANDARD_OUTPUT_NAME = "<stdout>";

constexpr int STANDARD_INPUT = 0;
constexpr int STANDARD_OUTPUT = 1;
constexpr int STANDARD_ERROR = 2;

constexpr mode_t NEW_FILE_MODE = 0666;  // less the umask

bool is_standard_stream(const std::string& argument) { return argument == STANDARD_STREAM_ARGUMENT; }

std::string input_name(const std::string& argument) {
    return is_standard_stream(argument) ? std::string(STANDARD_INPUT_NAME) : argument;
}

// The bytes left to read in every input, or 0 when an input is not a
// regular file (its size is then unknown).
std::uint64_t total_input_bytes(const TableOptions& options) {
    std::uint64_t total = 0;
    for (const std::string& argument : options.inputs) {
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

bool progress_wanted(const TableOptions& options) {
    if (options.progress == ProgressChoice::never || !isatty(STANDARD_ERROR)) return false;
    // Rows going to the same terminal would be drawn over.
    return !options.output_path.empty() || !isatty(STANDARD_OUTPUT);
}

// True when the output file is one of the inputs, which opening it would erase.
bool output_is_an_input(const TableOptions& options) {
    struct stat output {};
    if (stat(options.output_path.c_str(), &output) != 0) return false;
    for (const std::string& argument : options.inputs) {
        struct stat input {};
        const int found = is_standard_stream(argument) ? fstat(STANDARD_INPUT, &input) : stat(argument.c_str(), &input);
        if (found == 0 && input.st_dev == output.st_dev && input.st_ino == output.st_ino) return true;
    }
    return false;
}

// Opens the output: standard output, or the file named. Returns -1 after
// reporting a failure.
int open_output(const TableOptions& options, Diagnostics& diagnostics) {
    if (options.output_path.empty()) return STANDARD_OUTPUT;
    if (output_is_an_input(options)) {
        diagnostics.file_problem(options.output_path, "is also an input; not overwritten");
        return -1;
    }
    const int fd = open(options.output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, NEW_FILE_MODE);
    if (fd < 0) diagnostics.system_error(options.output_path, errno);
    return fd;
}

// Reads one input. Returns false when the run must stop after it.
bool read_input(const std::string& argument, const TableOptions& options, RowOutput& output,
                Diagnostics& diagnostics, ProgressLine& progress, int& status) {
    const std::string name = input_name(argument);
    int fd = STANDARD_INPUT;
    if (!is_standard_stream(argument)) {
        fd = open(argument.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            diagnostics.system_error(name, errno);
            status = EXIT_TROUBLE;
            return !options.strict;
        }
    }
    CatalogPass pass(name, options, output, diagnostics, progress);
    const CsvResult result = read_csv_records(fd, pass);
    if (fd != STANDARD_INPUT) close(fd);

    bool trouble = pass.header_refused();
    switch (result.end) {
        case CsvEnd::end_of_input:
            if (!pass.header_read()) {
                diagnostics.file_problem(name, "no header row");
                trouble = true;
            }
            break;
        case CsvEnd::read_failed:
            diagnostics.system_error(name, result.error);
            trouble = true;
            break;
        case CsvEnd::field_too_long:
            diagnostics.row_problem(name, result.line,
                                    "a field runs past " + std::to_string(MAX_FIELD_BYTES) +
                                        " bytes (a quote left open?); the rest of the file is not read");
            trouble = true;
            break;
        case CsvEnd::stopped:
            break;
    }
    if (trouble) status = EXIT_TROUBLE;
    if (pass.rows_skipped()) status = std::max(status, EXIT_ROWS_SKIPPED);
    if (pass.output_failed() || pass.stopped_strictly() || end_requested()) return false;
    return !(trouble && options.strict);
}

}  // namespace

int run_table(const TableOptions& options) {
    catch_end_requests();
    ProgressLine progress(progress_wanted(options),
                          options.progress == ProgressChoice::from_start ? 0.0 : PROGRESS_DELAY_SECONDS,
                          total_input_bytes(options));
    Diagnostics diagnostics(progress);
    const int output_fd = open_output(options, diagnostics);
    if (output_fd < 0) return EXIT_TROUBLE;
    const std::string output_name =
        options.output_path.empty() ? std::string(STANDARD_OUTPUT_NAME) : options.output_path;

    RowOutput output(output_fd, options.format);
    int status = EXIT_DONE;
    bool output_ok = !options.header || output.header();
    for (const std::string& argument : options.inputs) {
        if (!output_ok) break;
        const bool go_on = read_input(argument, options, output, diagnostics, progress, status);
        output_ok = output.error() == 0;
        if (!go_on) break;
    }
    output_ok = output_ok && output.flush();
    if (output_fd != STANDARD_OUTPUT && close(output_fd) != 0 && output_ok) {
        diagnostics.system_error(output_name, errno);
        status = EXIT_TROUBLE;
    }
    if (!output_ok) {
        diagnostics.system_error(output_name, output.error());
        status = EXIT_TROUBLE;
    }
    progress.erase();
    if (end_requested()) end_as_requested();
    return status;
}

}  // namespace zelk::table
