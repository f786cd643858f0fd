#include "common/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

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

// The temporary files that a signal ending the process removes. A handler
// can only reach them through static storage: paths copied in whole before
// their slot is marked used, and marked unused before the file goes.
constexpr std::size_t TEMPORARY_SLOTS = 8;
constexpr std::size_t TEMPORARY_PATH_BYTES = 4096;
std::array<std::array<char, TEMPORARY_PATH_BYTES>, TEMPORARY_SLOTS> temporary_paths{};
std::array<volatile std::sig_atomic_t, TEMPORARY_SLOTS> temporary_used{};

// The slot that holds `path`, once copied in; TEMPORARY_SLOTS when all are
// taken or the path is too long (that file is then not removed on a signal).
std::size_t remember_temporary(const std::string& path) {
    if (path.size() >= TEMPORARY_PATH_BYTES) return TEMPORARY_SLOTS;
    for (std::size_t slot = 0; slot < TEMPORARY_SLOTS; ++slot) {
        if (temporary_used[slot] != 0) continue;
        std::memcpy(temporary_paths[slot].data(), path.c_str(), path.size() + 1);
        temporary_used[slot] = 1;
        return slot;
    }
    return TEMPORARY_SLOTS;
}

void remove_temporaries_and_end(int signal_number) {
    for (std::size_t slot = 0; slot < TEMPORARY_SLOTS; ++slot) {
        if (temporary_used[slot] != 0) unlink(temporary_paths[slot].data());
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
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
    slot_ = remember_temporary(temporary_);
    const mode_t mode = exists ? (status.st_mode & PERMISSION_BITS) : (NEW_FILE_MODE & ~current_umask());
    fchmod(fd_, mode);
}

ReplacedFile::~ReplacedFile() {
    if (fd_ >= 0) close(fd_);
    forget_temporary();
    if (!temporary_.empty() && !committed_) unlink(temporary_.c_str());
}

void ReplacedFile::forget_temporary() {
    if (slot_ < TEMPORARY_SLOTS) temporary_used[slot_] = 0;
    slot_ = TEMPORARY_SLOTS;
}

void remove_temporary_files_on_end_signals() {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction previous {};
        sigaction(signal_number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = remove_temporaries_and_end;
        sigemptyset(&action.sa_mask);
        sigaction(signal_number, &action, nullptr);
    }
    std::signal(SIGXFSZ, SIG_IGN);
}

int ReplacedFile::commit() {
    if (fd_ < 0) return error_;
    int result = 0;
    if (fsync(fd_) != 0 && errno != EINVAL) result = errno;  // EINVAL: a file system that cannot sync
    if (close(fd_) != 0 && result == 0) result = errno;
    fd_ = -1;
    forget_temporary();
    if (result == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) result = errno;
    committed_ = result == 0;
    return result;
}

}  // namespace zelk
