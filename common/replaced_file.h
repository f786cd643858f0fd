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
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

}  // namespace zelk
