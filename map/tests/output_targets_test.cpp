// Where zelk-map writes its picture and its data file, as a user meets it:
// a device or a named pipe is written straight through; a symbolic link's
// file is replaced and the link kept; a file the user could not write is
// refused and left as it was. (zelk-table's tests go through every case of
// the same rules; these show zelk-map keeps them.)
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_nodes.h"
#include "tests/support/program_run.h"

namespace zelk::map::test {
namespace {

using namespace zelk::test_support;

constexpr mode_t OPEN_TO_ALL = 0777;  // so that a run as another user may write here
const std::vector<std::string> SMALL_MAP = {"-p", "5", "--cells", "20x15"};

std::vector<std::string> with(std::vector<std::string> options) {
    std::vector<std::string> arguments = SMALL_MAP;
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

TEST(OutputTargets, TheDataFileGoesStraightIntoANamedPipe) {
    ScratchDirectory work;
    // A grid small enough to wait whole in the pipe (10 x 6 cells, each
    // line with its orbit's report: about 20 KB of the pipe's 64 KB).
    const std::vector<std::string> tiny = {"-p", "5", "--cells", "10x6"};
    const auto tiny_with = [&tiny](std::vector<std::string> options) {
        options.insert(options.begin(), tiny.begin(), tiny.end());
        return options;
    };
    const ProgramResult reference =
        run_program(ZELK_MAP_PROGRAM, tiny_with({"--data", "grid.csv", "-o", "map.png"}), work.path());
    ASSERT_EQ(reference.status, 0);
    ASSERT_LT(read_file(work.file("grid.csv")).size(), 60000u);
    ASSERT_EQ(0, mkfifo(work.file("grid.fifo").c_str(), 0644));
    // The reader is there before the run; the grid waits in the pipe for it.
    const int reader = open(work.file("grid.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const struct stat before = status_of(work.file("grid.fifo"));
    const ProgramResult run =
        run_program(ZELK_MAP_PROGRAM, tiny_with({"--data", "grid.fifo", "-o", "map.png"}), work.path());
    std::string received;
    char buffer[4096];
    for (ssize_t count; (count = read(reader, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(count));
    }
    close(reader);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(received, read_file(work.file("grid.csv")));
    EXPECT_TRUE(same_node(before, status_of(work.file("grid.fifo")))) << "the pipe was replaced";
    EXPECT_EQ(names_in(work.path()), (std::vector<std::string>{"grid.csv", "grid.fifo", "map.png"}));
}

// The system's /dev/null, written by a user without privileges, who could
// not replace it even if zelk-map tried.
TEST(OutputTargets, TheDataFileGoesIntoTheNullDevice) {
    ScratchDirectory work;
    chmod(work.path().c_str(), OPEN_TO_ALL);
    const struct stat before = status_of("/dev/null");
    ASSERT_TRUE(S_ISCHR(before.st_mode)) << "/dev/null is no device on this machine: something replaced it before the test";
    RunLimits unprivileged;
    unprivileged.user_id = unprivileged_user_id();
    const ProgramResult run =
        run_program(ZELK_MAP_PROGRAM, with({"--data", "/dev/null", "-o", "map.png"}), work.path(), "", unprivileged);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(same_node(before, status_of("/dev/null")));
    EXPECT_EQ(names_in(work.path()), std::vector<std::string>{"map.png"});
}

TEST(OutputTargets, APictureThroughALinkReplacesItsFile) {
    ScratchDirectory work;
    std::filesystem::create_directory(work.file("maps"));
    write_file(work.file("maps/jupiter.png"), "an earlier picture");
    std::filesystem::create_symlink("maps/jupiter.png", work.file("latest.png"));
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, with({"-o", "latest.png"}), work.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(std::filesystem::is_symlink(work.file("latest.png")));
    EXPECT_EQ(read_file(work.file("maps/jupiter.png")).substr(0, 4), "\x89PNG");
    EXPECT_EQ(names_in(work.file("maps")), std::vector<std::string>{"jupiter.png"});
}

TEST(OutputTargets, AFileWithoutWritePermissionIsLeftAsItWas) {
    ScratchDirectory work;
    write_file(work.file("map.png"), "an earlier picture");
    chmod(work.file("map.png").c_str(), 0444);
    const ProgramResult run = run_program(ZELK_MAP_PROGRAM, with({"-o", "map.png"}), work.path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, geteuid() == 0
                           ? "zelk-map: cannot write 'map.png': Permission denied (no write permission bit is set, "
                             "so even root leaves the file as it was; chmod u+w to allow it)\n"
                           : "zelk-map: cannot write 'map.png': Permission denied (the file is not writable; it is "
                             "left as it was)\n");
    EXPECT_EQ(read_file(work.file("map.png")), "an earlier picture");
    EXPECT_EQ(names_in(work.path()), std::vector<std::string>{"map.png"});
}

}  // namespace
}  // namespace zelk::map::test
