// The progress line on a terminal: drawn on standard error when that is a
// terminal (a pseudo-terminal here), redrawn in place and erased at the end,
// with the rows themselves untouched in the output file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <string>

#include "crossing_catalog.h"
#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

constexpr int ROWS = 20000;

// What a run of zelk-table with `arguments` in `work` showed on a terminal
// that is its standard output and standard error, and how it ended.
struct TerminalRun {
    std::string screen;
    ProgramResult result;
};

TerminalRun run_on_terminal(const ScratchDirectory& work, const std::vector<std::string>& arguments,
                            const RunLimits& limits = {}) {
    TerminalRun run;
    int terminal = -1;
    int terminal_side = -1;
    EXPECT_EQ(0, openpty(&terminal, &terminal_side, nullptr, nullptr, nullptr));
    const int input = open("/dev/null", O_RDONLY);
    const int process = start_program(ZELK_TABLE_BINARY, arguments, work.path(), input, terminal_side, terminal_side,
                                      limits);
    close(input);
    close(terminal_side);
    char buffer[4096];
    for (ssize_t count; (count = read(terminal, buffer, sizeof buffer)) > 0;) run.screen.append(buffer, count);
    close(terminal);
    wait_program(process, run.result);
    return run;
}

TEST(Progress, IsDrawnOnATerminalAndErasedAtTheEnd) {
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), crossing_catalog(ROWS));
    const auto [screen, result] = run_on_terminal(work, {"--progress", "-p", "3", "-o", "rows.csv", "catalog.csv"});

    EXPECT_EQ(0, result.status);
    // Each drawing returns to the line's start and clears what was left.
    EXPECT_TRUE(std::regex_search(screen, std::regex("\r[0-9]+ rows, [0-9]+%, [0-9]+ rows/s(, [0-9:]+ left)?\x1b\\[K")))
        << screen;
    EXPECT_TRUE(screen.ends_with("\r\x1b[K")) << screen;
    EXPECT_EQ(static_cast<std::size_t>(ROWS) + 1, [&] {
        const std::string rows = read_file(work.file("rows.csv"));
        return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n'));
    }());
}

// A population's run (--pairs) reads its orbits, then counts its pairs:
// the line says how many pairs of how many are done, and the summary in
// the output file is whole.
TEST(Progress, CountsThePairsOfAPopulation) {
    constexpr int ORBITS = 200;  // 19,900 pairs, a tenth of a second
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), crossing_catalog(ORBITS));
    const auto [screen, result] = run_on_terminal(work, {"--progress", "--pairs", "-o", "summary.csv", "catalog.csv"});

    EXPECT_EQ(0, result.status);
    EXPECT_TRUE(std::regex_search(screen, std::regex("\r[0-9]+ pairs, [0-9]+%(, [0-9]+ pairs/s)?(, [0-9:]+ left)?\x1b\\[K")))
        << screen;
    EXPECT_TRUE(screen.ends_with("\r\x1b[K")) << screen;
    EXPECT_NE(read_file(work.file("summary.csv")).find("\npairs,19900,,\n"), std::string::npos);
}

// Rows that go to the terminal standard error is on, named by -o
// (/dev/stdout here), would be drawn over: no progress line then. Run as a
// user without privileges, who could not replace /dev/stdout.
TEST(Progress, IsNotDrawnOverRowsOnTheSameTerminal) {
    ScratchDirectory work;
    write_file(work.file("catalog.csv"), crossing_catalog(2000));
    chmod(work.path().c_str(), 0755);
    RunLimits unprivileged;
    unprivileged.user_id = unprivileged_user_id();
    const auto [screen, result] =
        run_on_terminal(work, {"--progress", "-p", "3", "-o", "/dev/stdout", "catalog.csv"}, unprivileged);

    EXPECT_EQ(0, result.status);
    EXPECT_EQ(screen.find("rows/s"), std::string::npos);
    EXPECT_EQ(2001, std::count(screen.begin(), screen.end(), '\n')) << "the header and one row per orbit";
}

}  // namespace

}  // namespace zelk::table::testing
