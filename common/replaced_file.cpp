#include "common/replaced_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace zelk {

namespace {

// A new file's permission bits: read and write for all, less the umask.
constexpr mode_t NEW_FILE_MODE = 0666;
// The bits a replacement keeps: read, write and execute for owner, group and
// others; never setuid, setgid or sticky.
constexpr mode_t KEPT_MODE_BITS = 0777;
constexpr mode_t ANY_WRITE_BIT = 0222;
// Symbolic links followed before the target counts as a loop (the kernel's
// own limit).
constexpr int MAX_LINKS_FOLLOWED = 40;

// Why zelk's rules refused a target the system would have let it write.
constexpr const char* NO_WRITE_BIT =
    "no write permission bit is set, so even root leaves the file as it was; chmod u+w to allow it";
constexpr const char* NOT_WRITABLE = "the file is not writable; it is left as it was";
constexpr const char* DIRECTORY_NOT_WRITABLE =
    "no new file can be made in its directory, and the file is only replaced whole, by a new file renamed over "
    "it; it is left as it was";

std::string directory_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The hidden name beside `path`: DIR/.NAME.XXXXXX, for mkostemp.
std::string temporary_pattern(const std::string& path) { return directory_of(path) + "." + name_of(path) + ".XXXXXX"; }

mode_t current_umask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// The descriptor a symbolic link at `path` stands for when it is one of
// this process's own, as /proc/self/fd/N is; -1 otherwise.
int own_descriptor(const std::string& path) {
    struct stat directory {}, own {};
    const std::string directory_path = directory_of(path).empty() ? "." : directory_of(path);
    if (stat(directory_path.c_str(), &directory) != 0 || stat("/proc/self/fd", &own) != 0) return -1;
    if (directory.st_dev != own.st_dev || directory.st_ino != own.st_ino) return -1;
    const std::string name = name_of(path);
    int descriptor = -1;
    const auto [end, failure] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    return failure == std::errc() && end == name.data() + name.size() ? descriptor : -1;
}

// Where the output goes once the symbolic links of `target` are followed.
struct Destination {
    std::string path;     // the target itself or the name its links lead to
    int descriptor = -1;  // one of the process's own, when the links lead there
    int error = 0;        // errno when they lead nowhere (a loop)
};

Destination follow_links(const std::string& target) {
    Destination destination{target};
    for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
        struct stat status {};
        if (lstat(destination.path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return destination;
        destination.descriptor = own_descriptor(destination.path);
        if (destination.descriptor >= 0) return destination;
        char link[PATH_MAX];
        const ssize_t length = readlink(destination.path.c_str(), link, sizeof link);
        if (length < 0 || static_cast<std::size_t>(length) == sizeof link) {
            destination.error = length < 0 ? errno : ENAMETOOLONG;
            return destination;
        }
        const std::string text(link, static_cast<std::size_t>(length));
        destination.path = !text.empty() && text.front() == '/' ? text : directory_of(destination.path) + text;
    }
    destination.error = ELOOP;
    return destination;
}

// Whether the user may open the existing regular file `path` for writing:
// 0, or the errno and, where zelk's rule decides, the reason.
int writable(const std::string& path, const struct stat& status, const char*& refusal) {
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        refusal = NOT_WRITABLE;
        return errno;
    }
    if (geteuid() == 0 && (status.st_mode & ANY_WRITE_BIT) == 0) {
        refusal = NO_WRITE_BIT;
        return EACCES;
    }
    return 0;
}

}  // namespace

ReplacedFile::ReplacedFile(std::string target) : target_(std::move(target)) {
    const Destination destination = follow_links(target_);
    if (destination.error != 0) {
        error_ = destination.error;
        return;
    }
    if (destination.descriptor >= 0) {
        straight_through_ = true;
        const int flags = fcntl(destination.descriptor, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            error_ = EBADF;
            return;
        }
        fd_ = fcntl(destination.descriptor, F_DUPFD_CLOEXEC, 0);
        if (fd_ < 0) error_ = errno;
        return;
    }

    struct stat status {};
    const bool exists = stat(destination.path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) {
        error_ = EISDIR;
        return;
    }
    if (exists && !S_ISREG(status.st_mode)) {
        straight_through_ = true;
        fd_ = open(destination.path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) error_ = errno;
        return;
    }
    if (exists) {
        error_ = writable(destination.path, status, refusal_);
        if (error_ != 0) return;
    }

    std::string pattern = temporary_pattern(destination.path);
    {
        // A signal between the making and the remembering would leave the file.
        const EndSignalsHeld held;
        fd_ = mkostemp(pattern.data(), O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            if (exists && (error_ == EACCES || error_ == EPERM || error_ == EROFS)) {
                refusal_ = DIRECTORY_NOT_WRITABLE;
            }
            return;
        }
        temporary_token_ = remember_temporary_file(pattern);
    }
    replaced_ = destination.path;
    temporary_ = std::move(pattern);
    if (exists) {
        // Only root may give a file away; a user may still give it a group
        // they belong to. Otherwise the new file is the user's.
        if (fchown(fd_, status.st_uid, status.st_gid) != 0) {
            [[maybe_unused]] const int ignored = fchown(fd_, static_cast<uid_t>(-1), status.st_gid);
        }
    }
    fchmod(fd_, exists ? (status.st_mode & KEPT_MODE_BITS) : (NEW_FILE_MODE & ~current_umask()));
}

ReplacedFile::~ReplacedFile() {
    if (fd_ >= 0) close(fd_);
    if (!temporary_.empty() && !committed_) unlink(temporary_.c_str());
    forget_temporary_file(temporary_token_);
}

std::string ReplacedFile::problem() const {
    std::string text = std::strerror(error_);
    if (refusal_ != nullptr) text += std::string(" (") + refusal_ + ")";
    return text;
}

int ReplacedFile::commit() { return commit_as(replaced_); }

int ReplacedFile::commit_as(const std::string& path) {
    if (fd_ < 0) return error_;
    int result = 0;
    if (!straight_through_ && fsync(fd_) != 0 && errno != EINVAL) result = errno;  // EINVAL: a file system that cannot sync
    if (close(fd_) != 0 && result == 0) result = errno;
    fd_ = -1;
    if (straight_through_) return result;
    if (result == 0 && rename(temporary_.c_str(), path.c_str()) != 0) result = errno;
    committed_ = result == 0;
    // Forgotten only now: a signal before the rename still finds the file.
    if (committed_) {
        forget_temporary_file(temporary_token_);
        temporary_token_ = TEMPORARY_FILE_SLOTS;
    }
    return result;
}

}  // namespace zelk
