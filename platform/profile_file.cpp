// Keyed values in sections of a profile file in the user's configuration folder.
#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>

#include "platform/profile_text.h"

namespace zarvik::platform {

namespace {

namespace fs = std::filesystem;

// The whole file; an empty text when it does not exist, nothing when it exists but cannot be read.
std::optional<std::string> readWholeFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::string{};
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

ProfileText readText(std::string_view fileName) {
    const fs::path path = profileFilePath(fileName);
    if (path.empty()) return {};
    return ProfileText::parse(readWholeFile(path).value_or(std::string{}));
}

bool systemWriteAccess(const fs::path& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

WriteAccessCheck writeAccessCheck = systemWriteAccess;

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A fresh temporary file beside the target, so that the rename stays within one file system.
int createTemporary(const fs::path& target, fs::path& temporary) {
    static unsigned counter = 0;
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
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long writer = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (writer <= 0 || (::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

// Write, flush to disk, then rename over the old file: a crash leaves the old file or the new one, never a torn one.
bool replaceFile(const fs::path& target, const std::string& content) {
    std::error_code ignored;
    fs::create_directories(target.parent_path(), ignored);
    removeAbandonedTemporaries(target);
    fs::path temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) return false;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) fchmod(fd, old.st_mode & 07777);
    bool written = writeAll(fd, content) && fsync(fd) == 0;
    written = (::close(fd) == 0) && written;
    if (!written || std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    const int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);  // makes the rename itself durable
        ::close(folder);
    }
    return true;
}

}  // namespace

WriteAccessCheck setWriteAccessCheck(WriteAccessCheck check) {
    const WriteAccessCheck previous = writeAccessCheck;
    writeAccessCheck = check != nullptr ? check : systemWriteAccess;
    return previous;
}

fs::path profileFilePath(std::string_view fileName) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return fs::path(config) / fileName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config" / fileName;
    return {};
}

std::string getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t size, std::string_view fileName) {
    const ProfileText text = readText(fileName);
    const std::string_view value = text.value(section, key).value_or(defaultValue);
    if (size == 0) return {};
    return std::string(value.substr(0, size - 1));
}

std::uint32_t getProfileInt(std::string_view section, std::string_view key, std::uint32_t defaultValue,
                            std::string_view fileName) {
    const ProfileText text = readText(fileName);
    const auto value = text.value(section, key);
    return value ? parseProfileInteger(*value) : defaultValue;
}

bool writeProfileStrings(std::span<const ProfileEntry> entries, std::string_view fileName) {
    for (const ProfileEntry& entry : entries) {
        if (!isStorableEntry(entry.section, entry.key, entry.value)) return false;
    }
    const fs::path path = profileFilePath(fileName);
    if (path.empty()) return false;
    const std::optional<std::string> content = readWholeFile(path);
    if (!content) return false;  // rewriting an unreadable file would lose what it holds
    // A player may make the file read-only to keep what it holds; the rename would not ask.
    std::error_code error;
    if (fs::exists(path, error) && !writeAccessCheck(path)) return false;
    ProfileText text = ProfileText::parse(*content);
    for (const ProfileEntry& entry : entries) text.set(entry.section, entry.key, entry.value);
    return replaceFile(path, text.bytes());
}

bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view fileName) {
    const ProfileEntry entry{section, key, value};
    return writeProfileStrings(std::span<const ProfileEntry>(&entry, 1), fileName);
}

std::uint32_t parseProfileInteger(std::string_view text) {
    constexpr std::uint64_t beyond32Bits = 0x100000000ull;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (magnitude < beyond32Bits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (!negative) return magnitude > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(magnitude);
    if (magnitude > 0x80000000ull) magnitude = 0x80000000ull;
    return static_cast<std::uint32_t>(beyond32Bits - magnitude);
}

}  // namespace zarvik::platform
