// Keyed values in sections of a profile file in the user's configuration folder.
#include "platform/profile_file.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/profile_text.h"
#include "platform/text_file.h"

namespace zarvik::platform {

namespace {

namespace fs = std::filesystem;

// The whole file; an empty text when it does not exist, nothing when it exists but cannot be read.
std::optional<std::string> readProfileBytes(const fs::path& path) {
    FileContents contents = readWholeFile(path, Links::Follow);
    if (contents.status == FileReadStatus::Failed) return std::nullopt;
    return std::move(contents.bytes);
}

ProfileText readText(std::string_view fileName) {
    const fs::path path = profileFilePath(fileName);
    if (path.empty()) return {};
    // A file that exists but can't be read counts as empty here, so lookups fall back to their
    // defaults. writeProfileStrings calls readProfileBytes itself because it must tell the two
    // cases apart.
    return ProfileText::parse(readProfileBytes(path).value_or(std::string{}));
}

}  // namespace

fs::path profileFilePath(std::string_view fileName) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is passed over in favour of HOME, while HOME itself need only be
    // non-empty.
    if (config != nullptr && config[0] == '/') return fs::path(config) / fileName;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return fs::path(home) / ".config" / fileName;
    return {};
}

std::string getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t size, std::string_view fileName) {
    const ProfileText text = readText(fileName);
    // The view points into text or into the caller's default, so text has to outlive the copy made
    // at the return.
    const std::string_view value = text.value(section, key).value_or(defaultValue);
    // With a size of 0, size - 1 would wrap to the largest value and the whole string would come
    // back uncut.
    if (size == 0) return {};
    return std::string(value.substr(0, size - 1));
}

std::uint32_t getProfileInt(std::string_view section, std::string_view key, std::uint32_t defaultValue,
                            std::string_view fileName) {
    const ProfileText text = readText(fileName);
    const auto value = text.value(section, key);
    // A key that is present but holds no digits gives 0, not the default.
    return value ? parseProfileInteger(*value) : defaultValue;
}

bool writeProfileStrings(std::span<const ProfileEntry> entries, std::string_view fileName) {
    // Every entry is checked before the file is touched, so one bad entry stops the whole batch.
    for (const ProfileEntry& entry : entries) {
        if (!isStorableEntry(entry.section, entry.key, entry.value)) return false;
    }
    const fs::path path = profileFilePath(fileName);
    if (path.empty()) return false;
    const std::optional<std::string> content = readProfileBytes(path);
    if (!content) return false;  // rewriting an unreadable file would lose what it holds
    ProfileText text = ProfileText::parse(*content);
    // When two entries name the same key, the later one wins, since each set sees the result of
    // the one before.
    for (const ProfileEntry& entry : entries) text.set(entry.section, entry.key, entry.value);
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);  // a fresh account may have no configuration folder yet
    return replaceFileAtomically(path, text.bytes(), Links::Follow);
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
        // Growth stops once the magnitude reaches 2^32, though the remaining digits are still
        // stepped over. The last multiplication starts below 2^32, so the product stays far inside
        // 64 bits however long the number is.
        if (magnitude < beyond32Bits) magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    }
    if (!negative) return magnitude > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<std::uint32_t>(magnitude);
    if (magnitude > 0x80000000ull) magnitude = 0x80000000ull;
    // "-5" gives 4294967296 - 5 = 4294967291, and "-3000000000", clamped above, gives 2147483648.
    // For "-0" the difference is 2^32 itself, which the cast brings back to 0.
    return static_cast<std::uint32_t>(beyond32Bits - magnitude);
}

}  // namespace zarvik::platform
