// Where -o FILE writes, as a user meets it: a device, a pipe or standard
// output is written straight through; a symbolic link's file is replaced
// and the link kept; the new file keeps the old one's permission bits
// (never setuid, setgid or sticky) and owner; a target the user could not
// write, or could only write in place, is refused and left as it was.
//
// The system's own /dev/null and /dev/stdout are written only by runs as a
// user without privileges, who could not replace them even if zelk-table
// tried; as root the device is one the test makes itself.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "crossing_catalog.h"
#include "tests/support/file_nodes.h"
#include "tests/support/program_run.h"

namespace zelk::table::testing {

using namespace zelk::test_support;

namespace {

constexpr int ROWS = 10;
constexpr mode_t OPEN_TO_ALL = 0777;  // so that a run as another user may read the catalog and write here

// The names of temporary files (hidden: ".NAME.XXXXXX") under `directory`.
std::vector<std::string> temporaries_under(const std::string& directory) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (entry.path().filename().string().starts_with(".")) found.push_back(entry.path().string());
    }
    return found;
}

// A working directory with the catalog, open to a run as another user, and
// the rows zelk-table writes for it.
struct Work {
    ScratchDirectory directory;
    std::string rows;

    Work() {
        chmod(directory.path().c_str(), OPEN_TO_ALL);
        write_file(directory.file("catalog.csv"), crossing_catalog(ROWS));
        rows = run_program(ZELK_TABLE_BINARY, {"-p", "3", "catalog.csv"}, directory.path()).out;
    }
    std::string file(const std::string& name) const { return directory.file(name); }
    ProgramResult run(const std::string& output, RunLimits limits = {}) const {
        return run_program(ZELK_TABLE_BINARY, {"-p", "3", "-o", output, "catalog.csv"}, directory.path(), "", limits);
    }
};

RunLimits unprivileged() {
    RunLimits limits;
    limits.user_id = unprivileged_user_id();
    return limits;
}

// Everything read from a descriptor opened without waiting, until it holds no more.
std::string read_available(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(count));
    return text;
}

TEST(OutputTargets, ANamedPipeGetsTheRowsAndStaysAPipe) {
    Work work;
    ASSERT_EQ(0, mkfifo(work.file("rows.fifo").c_str(), 0644));
    // The reader is there before the run; the rows wait in the pipe for it.
    const int reader = open(work.file("rows.fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const struct stat before = status_of(work.file("rows.fifo"));
    const ProgramResult run = work.run("rows.fifo");
    const std::string received = read_available(reader);
    close(reader);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(received, work.rows);
    EXPECT_TRUE(same_node(before, status_of(work.file("rows.fifo")))) << "the pipe was replaced";
    EXPECT_EQ(temporaries_under(work.directory.path()), std::vector<std::string>{});
}

TEST(OutputTargets, ADeviceIsWrittenAndKept) {
    Work work;
    // The test's own node of the null device (major 1, minor 3), as root.
    if (mknod(work.file("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "cannot make a device node here (root only)";
    }
    const struct stat before = status_of(work.file("null"));
    const ProgramResult run = work.run("null");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(same_node(before, status_of(work.file("null")))) << "the device was replaced";
    EXPECT_EQ(temporaries_under(work.directory.path()), std::vector<std::string>{});
}

TEST(OutputTargets, TheSystemsNullDeviceIsWrittenAndKept) {
    Work work;
    const struct stat before = status_of("/dev/null");
    ASSERT_TRUE(S_ISCHR(before.st_mode)) << "/dev/null is no device on this machine: something replaced it before the test";
    const ProgramResult run = work.run("/dev/null", unprivileged());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(same_node(before, status_of("/dev/null")));
}

// -o /dev/stdout writes to the run's own standard output, whatever it is:
// a pipe, or a file the shell opened to append to (>>), which keeps what
// it held.
TEST(OutputTargets, StandardOutputByNameIsTheRunsOwn) {
    Work work;
    int pipe_fds[2];
    ASSERT_EQ(0, pipe(pipe_fds));
    const int process = start_program(ZELK_TABLE_BINARY, {"-p", "3", "-o", "/dev/stdout", "catalog.csv"},
                                      work.directory.path(), STDIN_FILENO, pipe_fds[1], STDERR_FILENO, unprivileged());
    close(pipe_fds[1]);
    std::string received;
    char buffer[4096];
    for (ssize_t count; (count = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(count));
    }
    close(pipe_fds[0]);
    ProgramResult piped;
    wait_program(process, piped);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(received, work.rows) << "on a pipe";

    write_file(work.file("log.csv"), "an earlier line\n");
    const struct stat before = status_of(work.file("log.csv"));
    const int log = open(work.file("log.csv").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(log, 0);
    const int appending = start_program(ZELK_TABLE_BINARY, {"-p", "3", "-o", "/dev/stdout", "catalog.csv"},
                                        work.directory.path(), STDIN_FILENO, log, STDERR_FILENO, unprivileged());
    close(log);
    ProgramResult appended;
    wait_program(appending, appended);
    EXPECT_EQ(appended.status, 0);
    EXPECT_EQ(read_file(work.file("log.csv")), "an earlier line\n" + work.rows) << "appended to a file";
    EXPECT_EQ(before.st_ino, status_of(work.file("log.csv")).st_ino) << "the file was replaced";
}

struct LinkCase {
    const char* label;
    std::vector<std::string> directories;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it names
    const char* output;                                      // the -o argument
    const char* file;                                        // the regular file the links lead to
    bool file_exists;
};

TEST(OutputTargets, ALinksFileIsReplacedAndTheLinkKept) {
    const LinkCase cases[] = {
        {"a link beside its file", {}, {{"rows.csv", "data.csv"}}, "rows.csv", "data.csv", true},
        {"a relative link into another directory", {"out", "data"}, {{"out/rows.csv", "../data/rows.csv"}},
         "out/rows.csv", "data/rows.csv", true},
        {"a chain of two links", {}, {{"a.csv", "b.csv"}, {"b.csv", "data.csv"}}, "a.csv", "data.csv", true},
        {"a link to a file not there yet", {}, {{"rows.csv", "new.csv"}}, "rows.csv", "new.csv", false},
    };
    for (const LinkCase& c : cases) {
        Work work;
        for (const std::string& directory : c.directories) std::filesystem::create_directory(work.file(directory));
        for (const auto& [name, named] : c.links) std::filesystem::create_symlink(named, work.file(name));
        if (c.file_exists) {
            write_file(work.file(c.file), "an earlier run's rows\n");
            chmod(work.file(c.file).c_str(), 0640);
        }
        const ProgramResult run = work.run(c.output);
        EXPECT_EQ(run.status, 0) << c.label;
        EXPECT_EQ(run.err, "") << c.label;
        EXPECT_EQ(read_file(work.file(c.file)), work.rows) << c.label;
        for (const auto& [name, named] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(work.file(name))) << c.label << ": " << name << " was replaced";
        }
        if (c.file_exists) {
            EXPECT_EQ(status_of(work.file(c.file)).st_mode & 07777, 0640u) << c.label;
        }
        EXPECT_EQ(temporaries_under(work.directory.path()), std::vector<std::string>{}) << c.label;
    }
}

// The replacement keeps the target's permission bits, less setuid, setgid
// and sticky; a new file gets those the umask leaves.
TEST(OutputTargets, PermissionBitsAreKeptWithoutSpecialBits) {
    const std::pair<mode_t, mode_t> modes[] = {
        {0640, 0640}, {0604, 0604}, {0750, 0750}, {04755, 0755}, {02775, 0775}, {01666, 0666},
    };
    for (const auto& [before, after] : modes) {
        Work work;
        write_file(work.file("rows.csv"), "an earlier run's rows\n");
        chmod(work.file("rows.csv").c_str(), before);
        const ProgramResult run = work.run("rows.csv");
        EXPECT_EQ(run.status, 0) << std::oct << before;
        EXPECT_EQ(read_file(work.file("rows.csv")), work.rows) << std::oct << before;
        EXPECT_EQ(status_of(work.file("rows.csv")).st_mode & 07777, after) << std::oct << before;
    }
    Work work;
    const mode_t saved = umask(027);
    const ProgramResult run = work.run("new.csv");
    umask(saved);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(status_of(work.file("new.csv")).st_mode & 07777, 0640u) << "a new file under umask 027";
}

TEST(OutputTargets, RootKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    Work work;
    write_file(work.file("rows.csv"), "another user's rows\n");
    ASSERT_EQ(0, chown(work.file("rows.csv").c_str(), 65534, 65534));
    const ProgramResult run = work.run("rows.csv");
    EXPECT_EQ(run.status, 0);
    const struct stat after = status_of(work.file("rows.csv"));
    EXPECT_EQ(after.st_uid, 65534u);
    EXPECT_EQ(after.st_gid, 65534u);
}

enum class RunBy {
    test_user,     // whoever runs the tests
    unprivileged,  // a user without privileges: nobody when the tests run as root, else the test's user
    another_user,  // nobody, while the test's user (root) owns the files; skipped unless root
};

struct RefusedCase {
    const char* label;
    std::function<void(const Work&)> prepare;
    const char* output;
    RunBy run_by;
    std::string message;  // the whole of standard error
};

// What refusing a file without write permission says: as root, who could
// write it, the rule zelk-table keeps.
std::string read_only_file_message() {
    return geteuid() == 0 ? "zelk-table: rows.csv: Permission denied (no write permission bit is set, so even root "
                            "leaves the file as it was; chmod u+w to allow it)\n"
                          : "zelk-table: rows.csv: Permission denied (the file is not writable; it is left as it "
                            "was)\n";
}

TEST(OutputTargets, ATargetTheUserCouldNotWriteIsLeftAsItWas) {
    const RefusedCase cases[] = {
        {"a file without write permission",
         [](const Work& work) { chmod(work.file("rows.csv").c_str(), 0444); }, "rows.csv", RunBy::test_user,
         read_only_file_message()},
        {"a file only its owner may write, run by another user",
         [](const Work& work) { chmod(work.file("rows.csv").c_str(), 0644); }, "rows.csv", RunBy::another_user,
         "zelk-table: rows.csv: Permission denied (the file is not writable; it is left as it was)\n"},
        {"a writable file in a directory where no file can be made",
         [](const Work& work) {
             std::filesystem::create_directory(work.file("ro"));
             std::filesystem::rename(work.file("rows.csv"), work.file("ro/rows.csv"));
             chmod(work.file("ro/rows.csv").c_str(), 0666);
             chmod(work.file("ro").c_str(), 0555);
         },
         "ro/rows.csv", RunBy::unprivileged,
         "zelk-table: ro/rows.csv: Permission denied (no new file can be made in its directory, and the file is "
         "only replaced whole, by a new file renamed over it; it is left as it was)\n"},
        {"no file name", [](const Work&) {}, "", RunBy::test_user,
         "zelk-table: --output: expected a file name (without -o the rows go to standard output), got ''\n"},
    };
    for (const RefusedCase& c : cases) {
        if (c.run_by == RunBy::another_user && geteuid() != 0) continue;
        Work work;
        write_file(work.file("rows.csv"), "an earlier run's rows\n");
        c.prepare(work);
        const std::string target = work.file(std::string(c.output).empty() ? "rows.csv" : c.output);
        const ProgramResult run = work.run(c.output, c.run_by == RunBy::test_user ? RunLimits{} : unprivileged());
        EXPECT_EQ(run.status, 2) << c.label;
        EXPECT_EQ(run.out, "") << c.label;
        EXPECT_EQ(run.err, c.message) << c.label;
        EXPECT_EQ(read_file(target), "an earlier run's rows\n") << c.label;
        chmod(work.file("ro").c_str(), 0755);  // so that the directory can be removed
        EXPECT_EQ(temporaries_under(work.directory.path()), std::vector<std::string>{}) << c.label;
    }
}

}  // namespace

}  // namespace zelk::table::testing
