#include "common/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zelk {

namespace {

// A new file's permission bits: read and write for all, less the umask.
constexpr mode_t NEW_FILE_MODE = 0666;
constexpr mode_t PERMISSION_BITS = 07777;

// The hidden name beside `target`: DIR/.NAME.XXXXXX, for mkostemp.
std::string temporary_pattern(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return directory + "." + name + ".XXXXXX";
}

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

}  // namespace

ReplacedFile::ReplacedFile(std::string target) : target_(std::move(target)) {
    struct stat status {};
    const bool exists = stat(target_.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        error_ = EISDIR;
        return;
    }
    std::string pattern = temporary_pattern(target_);
    fd_ = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    temporary_ = std::move(pattern);
    const mode_t mode = exists ? (status.st_mode & PERMISSION_BITS) : (NEW_FILE_MODE & ~current_umask());
    fchmod(fd_, mode);
}

ReplacedFile::~ReplacedFile() {
    if (fd_ >= 0) close(fd_);
    if (!temporary_.empty() && !committed_) unlink(temporary_.c_str());
}

int ReplacedFile::commit() {
    if (fd_ < 0) return error_;
    int result = 0;
    if (fsync(fd_) != 0 && errno != EINVAL) result = errno;  // EINVAL: a file system that cannot sync
    if (close(fd_) != 0 && result == 0) result = errno;
    fd_ = -1;
    if (result == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) result = errno;
    committed_ = result == 0;
    return result;
}

}  // namespace zelk
