// Rows with the real geometry evaluated over threads: standard output,
// standard error and the exit status are those of one thread, byte for
// byte, whatever the number of threads, the format, the rows that cannot
// be read and where the run stops; and rows read from a pipe reach the
// output before the run waits for more input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crossing_catalog.h"
#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

struct ThreadsCase {
    const char* label;
    std::vector<std::string> arguments;  // before --threads N
    long lines;                          // of standard output, with one thread
};

// 3,000 orbits, every 250th of them unreadable (12): many batches, and
// unreadable rows inside them.
constexpr int ORBITS = 3000;
constexpr int BAD_EVERY = 250;

const ThreadsCase CASES[] = {
    {"every planet, CSV, unreadable rows kept", {"-p", "all", "--keep-unreadable", "catalog.csv"}, 1 + 8 * ORBITS},
    {"two planets, JSON Lines, unreadable rows skipped", {"-p", "3,5", "-f", "jsonl", "catalog.csv"},
     2 * (ORBITS - ORBITS / BAD_EVERY)},
    {"--strict: the rows before the first bad one", {"-p", "all", "--strict", "catalog.csv"}, 1 + 8 * (BAD_EVERY - 1)},
    {"two inputs, TSV", {"-p", "5", "-f", "tsv", "catalog.csv", "catalog.csv"},
     1 + 2 * (ORBITS - ORBITS / BAD_EVERY)},
};

TEST(Threads, OutputIsThatOfOneThread) {
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), oriented_catalog(ORBITS, BAD_EVERY));
    for (const ThreadsCase& c : CASES) {
        const auto run = [&](const char* threads) {
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.begin(), {"--threads", threads});
            return run_program(ZELK_TABLE_BINARY, arguments, work.path());
        };
        const ProgramResult one = run("1");
        EXPECT_EQ(c.lines, std::count(one.out.begin(), one.out.end(), '\n')) << c.label;
        EXPECT_NE(one.err, "") << c.label << ": the unreadable rows are named";
        for (const char* threads : {"2", "3"}) {
            const ProgramResult many = run(threads);
            EXPECT_TRUE(many.out == one.out) << c.label << ", " << threads << " threads: standard output differs";
            EXPECT_EQ(many.err, one.err) << c.label << ", " << threads << " threads";
            EXPECT_EQ(many.status, one.status) << c.label << ", " << threads << " threads";
        }
    }
}

// A population's summary (--pairs, with the histogram) is summed row by
// row in a fixed order: byte for byte that of one thread, whatever their
// number, with rows that cannot be read among the orbits.
TEST(Threads, PopulationSummaryIsThatOfOneThread) {
    constexpr int POPULATION = 120;  // 7,140 pairs (less the unreadable rows')
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), oriented_catalog(POPULATION, BAD_EVERY / 5));
    const auto run = [&](const char* threads) {
        return run_program(ZELK_TABLE_BINARY, {"--threads", threads, "--pairs", "--bins", "0,5,10,20,40", "catalog.csv"},
                           work.path());
    };
    const ProgramResult one = run("1");
    EXPECT_EQ(1, one.status) << "the unreadable rows are left out";
    EXPECT_NE(one.out.find("\np_i_bin_km2yr,"), std::string::npos) << one.out;
    for (const char* threads : {"2", "3"}) {
        const ProgramResult many = run(threads);
        EXPECT_EQ(many.out, one.out) << threads << " threads";
        EXPECT_EQ(many.err, one.err) << threads << " threads";
        EXPECT_EQ(many.status, one.status) << threads << " threads";
    }
}

// Reads from `fd` until `lines` line ends have come, or 20 s have passed.
std::string read_lines(int fd, long lines) {
    std::string text;
    char buffer[4096];
    while (std::count(text.begin(), text.end(), '\n') < lines) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, 20000) <= 0) break;
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) break;
        text.append(buffer, static_cast<std::size_t>(count));
    }
    return text;
}

TEST(Threads, RowsFromAPipeAreWrittenBeforeTheRunWaits) {
    ScratchDirectory work;
    int input[2], output[2];
    // Close-on-exec: the program must hold no end but its own, or its input
    // would never end.
    ASSERT_EQ(0, pipe2(input, O_CLOEXEC));
    ASSERT_EQ(0, pipe2(output, O_CLOEXEC));
    const int process = start_program(ZELK_TABLE_BINARY, {"--threads", "2", "-p", "3,5"}, work.path(), input[0],
                                      output[1], STDERR_FILENO);
    close(input[0]);
    close(output[1]);
    const std::string first = "name,a,e,i,om,w\nApophis-like,0.9224,0.1912,3.34,204.04,126.65\n";
    ASSERT_EQ(static_cast<ssize_t>(first.size()), write(input[1], first.data(), first.size()));
    const std::string rows = read_lines(output[0], 3);
    close(input[1]);
    read_lines(output[0], 100);
    close(output[0]);
    ProgramResult result;
    wait_program(process, result);

    EXPECT_EQ(3, std::count(rows.begin(), rows.end(), '\n')) << "the header and the orbit against two planets, "
                                                                 "before the input ends: got\n"
                                                              << rows;
    EXPECT_EQ(0, result.status);
}

}  // namespace

}  // namespace zelk::table::testing
