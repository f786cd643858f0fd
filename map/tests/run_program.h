// Running a program as a user would, and what it left behind.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zelk::map::test {

struct ProgramRun {
    int exit_status = -1;  // -1: did not exit normally
    std::string out;       // standard output
    std::string err;       // standard error
};

// Runs `program` with `arguments` in `directory`, standard input empty, and
// waits for it.
ProgramRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                       const std::filesystem::path& directory);

// A fresh empty directory, removed with everything in it when the owner goes.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zelk::map::test
