// A run ended by an interrupt, a termination or a hang-up leaves whole rows
// only, and ends by that same signal. The run writes into a pipe that is
// read slowly: the signal arrives while a write waits for room in the pipe,
// with part of it taken already.
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "crossing_catalog.h"
#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

constexpr int ROWS = 200000;  // far more than the pipe holds
constexpr std::size_t READ_BEFORE_SIGNAL = 4096;
constexpr useconds_t WRITER_BLOCKS_MICROSECONDS = 100000;  // time for the writer to fill the pipe again

// The number of fields of the output's rows: those of its header line.
long fields_of(const std::string& output) {
    const std::string header = output.substr(0, output.find('\n'));
    return std::count(header.begin(), header.end(), ',') + 1;
}

std::string read_some(int fd, std::size_t at_least) {
    std::string text;
    char buffer[4096];
    while (text.size() < at_least) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

struct EndRequest {
    const char* label;
    int signal;
};

const EndRequest END_REQUESTS[] = {{"interrupt", SIGINT}, {"termination", SIGTERM}, {"hang-up", SIGHUP}};

TEST(Interruption, LeavesWholeRowsAndEndsByTheSignal) {
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), crossing_catalog(ROWS));
    for (const EndRequest& request : END_REQUESTS) {
        int pipe_fds[2];
        ASSERT_EQ(0, pipe(pipe_fds));
        const int process = start_program(ZELK_TABLE_BINARY, {"-p", "3", "catalog.csv"}, work.path(), STDIN_FILENO,
                                          pipe_fds[1], STDERR_FILENO);
        close(pipe_fds[1]);
        std::string output = read_some(pipe_fds[0], READ_BEFORE_SIGNAL);
        usleep(WRITER_BLOCKS_MICROSECONDS);
        kill(process, request.signal);
        output += read_some(pipe_fds[0], std::string::npos);
        close(pipe_fds[0]);
        ProgramResult result;
        wait_program(process, result);

        EXPECT_EQ(request.signal, result.signal) << request.label;
        ASSERT_FALSE(output.empty()) << request.label;
        EXPECT_EQ('\n', output.back()) << request.label;
        const long lines = std::count(output.begin(), output.end(), '\n');
        EXPECT_LT(lines, ROWS) << request.label << ": the signal came too late to test anything";
        EXPECT_EQ(lines * (fields_of(output) - 1), std::count(output.begin(), output.end(), ',')) << request.label;
    }
}

// The lines of the temporary files beside rows.csv (none: -1).
long temporary_lines(const ScratchDirectory& work) {
    long lines = -1;
    for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
        if (!entry.path().filename().string().starts_with(".rows.csv.")) continue;
        const std::string text = read_file(entry.path().string());
        lines = std::count(text.begin(), text.end(), '\n');
    }
    return lines;
}

// Starts zelk-table -o rows.csv on a catalog of `rows` orbits that comes
// through a pipe kept open, and waits until every row is in the temporary
// file: the run then waits for more input with its rows handed over.
// Returns the process; `input` is the pipe's end to close after it ended.
int start_waiting_run(const ScratchDirectory& work, int rows, int error_fd, int& input, RunLimits limits = {}) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return -1;
    const int process = start_program(ZELK_TABLE_BINARY, {"-p", "3", "-o", "rows.csv"}, work.path(), pipe_fds[0],
                                      STDOUT_FILENO, error_fd, limits);
    close(pipe_fds[0]);
    input = pipe_fds[1];
    const std::string catalog = crossing_catalog(rows);
    if (write(input, catalog.data(), catalog.size()) != static_cast<ssize_t>(catalog.size())) return process;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (temporary_lines(work) < rows + 1 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return process;
}

// With -o, an interrupted run never replaces the output: the rows done so
// far go, whole, to rows.csv.partial, standard error says so, and no
// temporary file is left.
TEST(Interruption, KeepsTheRowsDoneUnderAPartialName) {
    for (const EndRequest& request : END_REQUESTS) {
        ScratchDirectory work;
        ScratchDirectory captures;
        write_file(work.file("rows.csv"), "an earlier run's rows\n");
        const int error_fd = open(captures.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        int input = -1;
        const int process = start_waiting_run(work, 1000, error_fd, input);
        kill(process, request.signal);
        ProgramResult result;
        wait_program(process, result);
        close(input);
        close(error_fd);

        EXPECT_EQ(request.signal, result.signal) << request.label;
        EXPECT_EQ(read_file(work.file("rows.csv")), "an earlier run's rows\n") << request.label;
        const std::string rows = read_file(work.file("rows.csv.partial"));
        EXPECT_EQ(1001, std::count(rows.begin(), rows.end(), '\n')) << request.label << ": the header and one row per orbit";
        EXPECT_EQ(rows.rfind("name,planet,", 0), 0u) << request.label;
        EXPECT_EQ(1001 * (fields_of(rows) - 1), std::count(rows.begin(), rows.end(), ',')) << request.label;
        EXPECT_EQ(read_file(captures.file("stderr")),
                  "zelk-table: rows.csv: run interrupted; the rows done so far are in rows.csv.partial (rows.csv "
                  "itself is not written)\n")
            << request.label;
        EXPECT_EQ(-1, temporary_lines(work)) << request.label << ": a temporary file was left";
    }
}

// Where the rows done cannot be kept (a directory holds the partial name),
// the message says so, and the temporary file goes as the run ends.
TEST(Interruption, RowsThatCannotBeKeptLeaveNoTemporaryFile) {
    ScratchDirectory work;
    ScratchDirectory captures;
    write_file(work.file("rows.csv"), "an earlier run's rows\n");
    std::filesystem::create_directory(work.file("rows.csv.partial"));
    const int error_fd = open(captures.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int input = -1;
    const int process = start_waiting_run(work, 100, error_fd, input);
    kill(process, SIGINT);
    ProgramResult result;
    wait_program(process, result);
    close(input);
    close(error_fd);

    EXPECT_EQ(SIGINT, result.signal);
    EXPECT_EQ(read_file(captures.file("stderr")),
              "zelk-table: rows.csv.partial: run interrupted, and its rows cannot be kept here: Is a directory\n");
    EXPECT_EQ(read_file(work.file("rows.csv")), "an earlier run's rows\n");
    EXPECT_EQ(-1, temporary_lines(work)) << "a temporary file was left";
}

// A second request ends the run at once: both arrive while the run is
// stopped, so the second is handled right after the first is noted.
TEST(Interruption, ASecondRequestEndsTheRunAtOnce) {
    ScratchDirectory work;
    write_file(work.file("rows.csv"), "an earlier run's rows\n");
    int input = -1;
    const int process = start_waiting_run(work, 100, STDERR_FILENO, input);
    ASSERT_EQ(101, temporary_lines(work)) << "the rows never arrived";
    kill(process, SIGSTOP);
    kill(process, SIGINT);
    kill(process, SIGTERM);
    kill(process, SIGCONT);
    ProgramResult result;
    wait_program(process, result);
    close(input);

    EXPECT_TRUE(result.signal == SIGINT || result.signal == SIGTERM) << "signal " << result.signal;
    EXPECT_EQ(read_file(work.file("rows.csv")), "an earlier run's rows\n");
    EXPECT_FALSE(std::filesystem::exists(work.file("rows.csv.partial")));
    EXPECT_EQ(-1, temporary_lines(work)) << "a temporary file was left";
}

// The signals that end the run at once (a quit, a broken pipe: here sent by
// hand) leave neither a temporary file nor a partial one, and the output as
// it was.
TEST(Interruption, SignalsThatEndAtOnceLeaveNoTemporaryFile) {
    for (const int signal_number : {SIGQUIT, SIGPIPE}) {
        ScratchDirectory work;
        write_file(work.file("rows.csv"), "an earlier run's rows\n");
        RunLimits no_core;
        no_core.core_files = CoreFiles::none;
        int input = -1;
        const int process = start_waiting_run(work, 100, STDERR_FILENO, input, no_core);
        ASSERT_EQ(101, temporary_lines(work)) << "signal " << signal_number << ": the rows never arrived";
        kill(process, signal_number);
        ProgramResult result;
        wait_program(process, result);
        close(input);

        EXPECT_EQ(signal_number, result.signal);
        EXPECT_EQ(read_file(work.file("rows.csv")), "an earlier run's rows\n") << "signal " << signal_number;
        EXPECT_FALSE(std::filesystem::exists(work.file("rows.csv.partial"))) << "signal " << signal_number;
        EXPECT_EQ(-1, temporary_lines(work)) << "signal " << signal_number << ": a temporary file was left";
    }
}

// Whether `process` waits in an open of a file (a named pipe's, for its
// other end): its system call is openat, and it sleeps.
bool waits_in_open(int process) {
    constexpr const char* OPENAT = "257 ";  // x86-64's number of openat
    std::string call = read_file("/proc/" + std::to_string(process) + "/syscall");
    return call.starts_with(OPENAT);
}

// A run still waiting to open a named pipe (an input with no writer yet,
// an output with no reader) ends by the request, as between rows, with no
// message: not by a failure to open.
TEST(Interruption, ARunWaitingToOpenANamedPipeEndsByTheSignal) {
    struct PipeCase {
        const char* label;
        std::vector<std::string> arguments;
    };
    const PipeCase cases[] = {{"input", {"-p", "3", "catalog.fifo"}},
                              {"output", {"-p", "3", "-o", "rows.fifo", "catalog.csv"}}};
    for (const PipeCase& c : cases) {
        for (const EndRequest& request : END_REQUESTS) {
            ScratchDirectory work;
            write_file(work.file("catalog.csv"), crossing_catalog(10));
            ASSERT_EQ(0, mkfifo(work.file("catalog.fifo").c_str(), 0644));
            ASSERT_EQ(0, mkfifo(work.file("rows.fifo").c_str(), 0644));
            ScratchDirectory streams;
            const int out = open(streams.file("out").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            const int err = open(streams.file("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            const int process = start_program(ZELK_TABLE_BINARY, c.arguments, work.path(), STDIN_FILENO, out, err);
            close(out);
            close(err);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!waits_in_open(process) && std::chrono::steady_clock::now() < deadline) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            ASSERT_TRUE(waits_in_open(process)) << c.label << ", " << request.label << ": the run never waited";
            kill(process, request.signal);
            ProgramResult result;
            wait_program(process, result);
            EXPECT_EQ(request.signal, result.signal) << c.label << ", " << request.label;
            EXPECT_EQ(read_file(streams.file("err")), "") << c.label << ", " << request.label;
            EXPECT_EQ(-1, temporary_lines(work)) << c.label << ", " << request.label;
        }
    }
}

// A population's run interrupted while it sums its pairs writes no
// summary: the output file keeps what it held, no temporary file is left,
// and the run ends by the signal.
TEST(Interruption, PopulationLeavesTheOutputAsItWas) {
    constexpr int POPULATION = 3000;  // 4.5 million pairs: far longer than the wait below
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), crossing_catalog(POPULATION));
    write_file(work.file("summary.csv"), "kept\n");
    const int input = open("/dev/null", O_RDONLY);
    const int error = open(work.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int process = start_program(ZELK_TABLE_BINARY, {"--pairs", "-o", "summary.csv", "catalog.csv"}, work.path(),
                                      input, error, error);
    close(input);
    close(error);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(0, kill(process, SIGINT));
    ProgramResult result;
    wait_program(process, result);

    EXPECT_EQ(SIGINT, result.signal);
    EXPECT_EQ("kept\n", read_file(work.file("summary.csv")));
    EXPECT_EQ("", read_file(work.file("stderr")));
    for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
        EXPECT_FALSE(entry.path().filename().string().starts_with(".summary.csv.")) << entry.path();
    }
}

}  // namespace

}  // namespace zelk::table::testing
