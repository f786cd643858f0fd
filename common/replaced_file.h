// A file that replaces its target only once it is complete: it is written
// under a temporary name beside the target (same directory, so the same
// file system) and renamed over the target at the end. A run that fails
// leaves the target as it was and no temporary file behind.
#pragma once

#include <string>

namespace zelk {

class ReplacedFile {
public:
    // Creates the temporary file beside `target`, empty. On failure fd() is
    // -1 and error() says why: the target is a directory, its directory is
    // missing or not writable.
    explicit ReplacedFile(std::string target);
    ~ReplacedFile();  // removes the temporary file unless committed
    ReplacedFile(const ReplacedFile&) = delete;
    ReplacedFile& operator=(const ReplacedFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }
    const std::string& target() const { return target_; }
    const std::string& temporary_path() const { return temporary_; }

    // Makes the content durable (fsync), closes the file and renames it over
    // the target, which keeps its permission bits (a new file gets those a
    // newly created file would). Returns 0, or errno of the step that failed;
    // the target is then untouched.
    int commit();

private:
    void forget_temporary();

    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
    std::size_t slot_ = static_cast<std::size_t>(-1);  // where a signal handler finds the temporary name
};

// For a program that does not catch these signals itself: when SIGINT,
// SIGTERM or SIGHUP ends the process, the temporary files of the
// ReplacedFile objects alive then are removed first (the process then ends
// by the signal, as it would have). Also ignores SIGXFSZ, so that a limit on
// the size of files makes a write fail (and the run report it) instead of
// ending the process with its temporary files left behind. Signals ignored
// at start stay ignored.
void remove_temporary_files_on_end_signals();

}  // namespace zelk
