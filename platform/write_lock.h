// An exclusive lock that only someone who may write the locked file can take: a write lock on
// the open file itself, which the system lets go when the process ends in any way.
#pragma once

#include <filesystem>

namespace zarvik::platform {

class WriteLock {
public:
    enum class Outcome {
        Locked,        // this process holds it until the lock goes
        HeldElsewhere, // another process holds it
        Unavailable,   // the file cannot be opened for writing, or its file system has no locks
    };

    // Locks an existing regular file, never through a link. With `create`, a missing file is
    // made, readable and writable by this user alone.
    static WriteLock take(const std::filesystem::path& path, bool create);

    WriteLock(WriteLock&& other) noexcept;
    WriteLock& operator=(WriteLock&& other) noexcept;
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;
    ~WriteLock();

    Outcome outcome() const { return outcome_; }
    // Locked: the locked file, to write what the lock's holder wants others to read.
    int descriptor() const { return fd_; }

private:
    WriteLock() = default;
    Outcome outcome_ = Outcome::Unavailable;
    int fd_ = -1;
};

}  // namespace zarvik::platform
