// Keyed values in sections of a profile file in the user's configuration folder.
#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <vector>

namespace zarvik::platform {

namespace {

namespace fs = std::filesystem;

// One line of the file as it stands, so that a write can put back every other line unchanged.
struct Line {
    std::string text;    // without its line ending
    std::string ending;  // "\n", "\r\n"; "" or "\r" for a last line without a line feed
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

// The name of a section header line, if the line is one.
std::optional<std::string_view> sectionName(std::string_view text) {
    const std::string_view line = trim(text);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const std::string_view inside = line.substr(1);
    return trim(inside.substr(0, inside.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view text) {
    if (sectionName(text)) return std::nullopt;
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(text.substr(0, equals)), trim(text.substr(equals + 1))};
}

std::vector<Line> splitLines(const std::string& content) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t newline = content.find('\n', start);
        if (newline == std::string::npos) {
            std::string text = content.substr(start);
            std::string ending;
            if (!text.empty() && text.back() == '\r') {
                text.pop_back();
                ending = "\r";  // a last line cut between CR and LF
            }
            lines.push_back({std::move(text), std::move(ending)});
            break;
        }
        std::string text = content.substr(start, newline - start);
        std::string ending = "\n";
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            ending = "\r\n";
        }
        lines.push_back({std::move(text), std::move(ending)});
        start = newline + 1;
    }
    return lines;
}

// The first line holding the key in a section of that name; duplicate sections are searched in order.
std::optional<std::size_t> findKey(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i].text)) {
            inSection = sameName(*name, section);
        } else if (inSection) {
            const auto entry = keyLine(lines[i].text);
            if (entry && sameName(entry->key, key)) return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> findSection(const std::vector<Line>& lines, std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = sectionName(lines[i].text);
        if (name && sameName(*name, section)) return i;
    }
    return std::nullopt;
}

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

std::vector<Line> readLines(std::string_view fileName) {
    const fs::path path = profileFilePath(fileName);
    if (path.empty()) return {};
    return splitLines(readWholeFile(path).value_or(std::string{}));
}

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

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

fs::path profileFilePath(std::string_view fileName) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return fs::path(config) / fileName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config" / fileName;
    return {};
}

std::string getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t size, std::string_view fileName) {
    const std::vector<Line> lines = readLines(fileName);
    std::string_view value = defaultValue;
    if (const auto found = findKey(lines, trim(section), trim(key))) value = keyLine(lines[*found].text)->value;
    if (size == 0) return {};
    return std::string(value.substr(0, size - 1));
}

std::uint32_t getProfileInt(std::string_view section, std::string_view key, std::uint32_t defaultValue,
                            std::string_view fileName) {
    const std::vector<Line> lines = readLines(fileName);
    const auto found = findKey(lines, trim(section), trim(key));
    if (!found) return defaultValue;
    return parseProfileInteger(keyLine(lines[*found].text)->value);
}

namespace {

// Names are matched trimmed, as the file's own are; a line break or a delimiter in a
// name or value would add lines or keys nobody wrote.
bool acceptable(const ProfileEntry& entry) {
    const std::string_view section = trim(entry.section);
    const std::string_view key = trim(entry.key);
    if (hasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    if (hasLineBreak(key) || key.find('=') != std::string_view::npos || key.empty() || key.front() == '[') return false;
    return !hasLineBreak(entry.value);
}

void setKey(std::vector<Line>& lines, std::string_view section, std::string_view key, std::string_view value) {
    const std::string newline = (!lines.empty() && lines.front().ending == "\r\n") ? "\r\n" : "\n";
    const std::string entry = std::string(key) + "=" + std::string(value);

    if (const auto found = findKey(lines, section, key)) {
        const std::string_view text = lines[*found].text;
        lines[*found].text = std::string(trim(text.substr(0, text.find('=')))) + "=" + std::string(value);
        return;
    }
    const auto header = findSection(lines, section);
    std::vector<Line> added;
    std::size_t insertAt = lines.size();
    if (header) {
        // After the section's last non-blank line, so blank lines stay before the next section.
        insertAt = *header + 1;
        for (std::size_t i = *header + 1; i < lines.size() && !sectionName(lines[i].text); ++i) {
            if (!trim(lines[i].text).empty()) insertAt = i + 1;
        }
    } else {
        added.push_back({"[" + std::string(section) + "]", newline});
    }
    added.push_back({entry, newline});
    if (insertAt > 0 && lines[insertAt - 1].ending != "\n" && lines[insertAt - 1].ending != "\r\n")
        lines[insertAt - 1].ending = newline;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
}

}  // namespace

bool writeProfileStrings(std::span<const ProfileEntry> entries, std::string_view fileName) {
    for (const ProfileEntry& entry : entries) {
        if (!acceptable(entry)) return false;
    }
    const fs::path path = profileFilePath(fileName);
    if (path.empty()) return false;
    const std::optional<std::string> content = readWholeFile(path);
    if (!content) return false;  // rewriting an unreadable file would lose what it holds
    std::vector<Line> lines = splitLines(*content);
    for (const ProfileEntry& entry : entries) setKey(lines, trim(entry.section), trim(entry.key), entry.value);

    std::string output;
    for (const Line& line : lines) output += line.text + line.ending;
    return replaceFile(path, output);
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
