// An open-file-description write lock: unlike a process's record locks, it is not lost when
// some other descriptor of the same file is closed, as the statistics file's own is.
#include "platform/write_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zarvik::platform {

WriteLock WriteLock::take(const std::filesystem::path& path, bool create) {
    WriteLock lock;
    const int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (create ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return lock;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return lock;
    }
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0) {
        lock.outcome_ = Outcome::Locked;
        lock.fd_ = fd;
        return lock;
    }
    if (errno == EAGAIN || errno == EACCES) lock.outcome_ = Outcome::HeldElsewhere;
    ::close(fd);
    return lock;
}

WriteLock::WriteLock(WriteLock&& other) noexcept : outcome_(other.outcome_), fd_(std::exchange(other.fd_, -1)) {}

WriteLock& WriteLock::operator=(WriteLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        outcome_ = other.outcome_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

WriteLock::~WriteLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace zarvik::platform
