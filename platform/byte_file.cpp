// Byte-level access to an existing file; a file is never created here.
#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zarvik::platform {

ByteFile::~ByteFile() { close(); }

// The source is left at -1, so its destructor closes nothing and one object owns the descriptor.
ByteFile::ByteFile(ByteFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

ByteFile& ByteFile::operator=(ByteFile&& other) noexcept {
    if (this != &other) {
        // Lets go of the descriptor held so far, which would otherwise leak; the self-check above
        // keeps a self-move from closing its own file.
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

ByteFile ByteFile::open(const std::string& name, FileAccess access) {
    const int flags = (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC | O_NOCTTY;
    const int fd = ::open(name.c_str(), flags);  // no O_CREAT: never creates
    if (fd < 0) return ByteFile{};
    struct stat info {};
    // Checks the opened descriptor, not the name, so the answer is about the very file that will
    // be used.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return ByteFile{};
    }
    return ByteFile{fd};
}

bool ByteFile::seek(std::uint64_t offset) {
    if (!isOpen()) return false;
    // An offset past the end succeeds too: a read there then gives 0 bytes, and a write fills the
    // gap with zeros.
    return lseek(descriptor_, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
}

std::uint64_t ByteFile::length() const {
    if (!isOpen()) return 0;
    struct stat info {};
    if (fstat(descriptor_, &info) != 0) return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::size_t ByteFile::read(std::span<std::uint8_t> into) {
    std::size_t done = 0;
    while (isOpen() && done < into.size()) {
        const ssize_t n = ::read(descriptor_, into.data() + done, into.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero is the end of the file; the bytes read before it or before an error still count.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t ByteFile::write(std::span<const std::uint8_t> from) {
    std::size_t done = 0;
    while (isOpen() && done < from.size()) {
        // The system may take only part: if 100 of 256 bytes go, the next pass offers the
        // remaining 156.
        const ssize_t n = ::write(descriptor_, from.data() + done, from.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void ByteFile::close() {
    // The member becomes -1 as the descriptor is closed, so closing again does nothing.
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

}  // namespace zarvik::platform
