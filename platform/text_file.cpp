// Small files read whole or by parts, appended to a line at a time, and replaced atomically.
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>

namespace zarvik::platform {

namespace {

namespace fs = std::filesystem;

// Root passes every permission check, so for root the owner's write bit decides, as it does for the owner.
bool systemWriteAccess(const fs::path& path) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return false;
    if (::geteuid() != 0) return true;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

WriteAccessCheck writeAccessCheck = systemWriteAccess;

int noFollow(Links links) { return links == Links::Refuse ? O_NOFOLLOW : 0; }

bool isLink(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A player's read-only mark on a file is honoured even where the system would let us write.
// A refused link is never written, nor is what it points to, even when that does not exist.
bool mayChange(const fs::path& path, Links links) {
    if (links == Links::Refuse && isLink(path)) return false;
    std::error_code error;
    return !fs::exists(path, error) || writeAccessCheck(path);
}

// The folder a bare file name lives in is the working folder.
fs::path folderOf(const fs::path& path) {
    const fs::path parent = path.parent_path();
    return parent.empty() ? fs::path(".") : parent;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now, as a write is only known to have reached the file once close succeeds.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Exactly `count` bytes at `offset`, or nothing.
bool preadExactly(int fd, std::uint64_t offset, char* into, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, into + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One write(2), so that the bytes land together at the end even if another process appends too.
bool appendOnce(int fd, std::string_view bytes) {
    for (;;) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        return n == static_cast<ssize_t>(bytes.size());
    }
}

// A fresh temporary file beside the target, so that the rename stays within one file system.
int createTemporary(const fs::path& target, fs::path& temporary) {
    static std::atomic<unsigned> counter = 0;  // replaces may run on several threads
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target.parent_path() / ("." + target.filename().string() + ".tmp-" +
                                            std::to_string(getpid()) + "-" + std::to_string(counter++));
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Temporary files of writes that were killed before their rename: their writer is gone.
void removeAbandonedTemporaries(const fs::path& target) {
    const std::string prefix = "." + target.filename().string() + ".tmp-";
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folderOf(target), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long writer = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (writer <= 0 || (::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

}  // namespace

WriteAccessCheck setWriteAccessCheck(WriteAccessCheck check) {
    const WriteAccessCheck previous = writeAccessCheck;
    writeAccessCheck = check != nullptr ? check : systemWriteAccess;
    return previous;
}

fs::path finalLinkTarget(fs::path path) {
    constexpr int mostLinks = 40;  // as the system allows in one lookup
    for (int hop = 0; hop < mostLinks; ++hop) {
        if (!isLink(path)) return path;
        std::error_code error;
        const fs::path next = fs::read_symlink(path, error);
        if (error) return {};
        path = next.is_absolute() ? next : folderOf(path) / next;
    }
    return {};
}

bool mayWriteFile(const fs::path& path) { return writeAccessCheck(path); }

FileForReading::FileForReading(const fs::path& path, Links links) {
    // Without O_NONBLOCK a pipe put in the file's place would block the open until a writer came.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow(links));
    if (fd_ < 0) {
        status_ = errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) return;
    status_ = FileReadStatus::Read;
    size_ = static_cast<std::uint64_t>(info.st_size);
}

FileForReading::~FileForReading() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileForReading::readAt(std::uint64_t offset, std::span<char> into) const {
    return status_ == FileReadStatus::Read && preadExactly(fd_, offset, into.data(), into.size());
}

std::optional<std::size_t> FileForReading::readUpTo(std::uint64_t offset, std::span<char> into) const {
    if (status_ != FileReadStatus::Read) return std::nullopt;
    for (;;) {
        const ssize_t n = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        return static_cast<std::size_t>(n);
    }
}

FileContents readWholeFile(const fs::path& path, Links links) {
    const FileForReading file(path, links);
    if (file.status() != FileReadStatus::Read) return {file.status(), {}};
    try {
        FileContents contents{FileReadStatus::Read, {}};
        std::string& bytes = contents.bytes;
        // Sized from the file so that one read usually takes it all; a file that grows meanwhile is read on.
        std::size_t capacity = static_cast<std::size_t>(file.size()) + 1;
        std::size_t length = 0;
        for (;;) {
            if (length == capacity) capacity *= 2;
            bytes.resize(capacity);
            const auto n = file.readUpTo(length, std::span<char>(bytes.data() + length, capacity - length));
            if (!n) return {FileReadStatus::Failed, {}};
            if (*n == 0) break;
            length += *n;
        }
        bytes.resize(length);
        return contents;
    } catch (const std::bad_alloc&) {
        return {FileReadStatus::Failed, {}};
    } catch (const std::length_error&) {
        return {FileReadStatus::Failed, {}};
    }
}

AppendResult appendToTextFile(const fs::path& path, std::string_view firstLine, std::string_view lines, Links links) {
    if (!mayChange(path, links)) return AppendResult::Failed;
    // Read and write on one descriptor, so the first line checked is that of the file written.
    // O_NOFOLLOW also keeps O_CREAT from making the file a dangling link points to.
    Descriptor fd(::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | noFollow(links),
                         0666));
    if (!fd.ok()) return AppendResult::Failed;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return AppendResult::Failed;
    const auto size = static_cast<std::uint64_t>(info.st_size);
    try {
        std::string bytes;
        if (size == 0) {
            bytes.reserve(firstLine.size() + 1 + lines.size());
            bytes.append(firstLine).push_back('\n');
        } else {
            // The first line with its newline, or the first line alone when nothing follows it.
            std::string start(static_cast<std::size_t>(std::min<std::uint64_t>(size, firstLine.size() + 1)), '\0');
            if (!preadExactly(fd.get(), 0, start.data(), start.size())) return AppendResult::Failed;
            const bool headerOnly = size == firstLine.size();
            if (start.compare(0, firstLine.size(), firstLine) != 0 || (!headerOnly && start.back() != '\n')) {
                return AppendResult::FirstLineDiffers;
            }
            char last = '\n';
            if (headerOnly) {
                last = '\0';
            } else if (!preadExactly(fd.get(), size - 1, &last, 1)) {
                return AppendResult::Failed;
            }
            if (last != '\n') bytes.push_back('\n');
        }
        bytes.append(lines);
        if (!appendOnce(fd.get(), bytes)) {
            // A full disk may take part of the bytes: cut them off again, so no line is left half written.
            if (::ftruncate(fd.get(), static_cast<off_t>(size)) != 0) {
                // Nothing more can be done; the reader skips a cut line.
            }
            return AppendResult::Failed;
        }
    } catch (const std::bad_alloc&) {
        return AppendResult::Failed;
    }
    return fd.close() ? AppendResult::Appended : AppendResult::Failed;
}

bool replaceFileAtomically(const fs::path& given, std::string_view bytes, Links links) {
    // A followed link stays a link: its target is replaced, beside itself, or made where a
    // dangling link points.
    const fs::path target = links == Links::Follow ? finalLinkTarget(given) : given;
    if (target.empty() || !mayChange(target, links)) return false;
    removeAbandonedTemporaries(target);
    fs::path temporary;
    Descriptor fd(createTemporary(target, temporary));
    if (!fd.ok()) return false;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) ::fchmod(fd.get(), old.st_mode & 07777);
    bool written = writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    // A link put in the file's place meanwhile is not replaced either.
    written = fd.close() && written;
    if (!written || (links == Links::Refuse && isLink(target)) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    Descriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.ok()) ::fsync(folder.get());  // makes the rename itself durable
    return true;
}

}  // namespace zarvik::platform
