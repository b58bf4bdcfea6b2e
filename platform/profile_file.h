// Keyed values in sections of a profile file in the user's configuration folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_file.h"  // WriteAccessCheck, which profile writes honour

namespace zarvik::platform {

// Where a bare profile file name lives: $XDG_CONFIG_HOME, else $HOME/.config.
// Empty when neither names a folder.
std::filesystem::path profileFilePath(std::string_view fileName);

// The value of a key, or the default when the file, the section or the key is
// missing; cut to size - 1 characters, as a buffer of that size would hold.
std::string getProfileString(std::string_view section, std::string_view key, std::string_view defaultValue,
                             std::size_t size, std::string_view fileName);

// The value of a key read as a decimal integer (see parseProfileInteger), or the
// default when the key is missing.
std::uint32_t getProfileInt(std::string_view section, std::string_view key, std::uint32_t defaultValue,
                            std::string_view fileName);

// Sets a key, adding the section and the key where missing, and replaces the file
// atomically. False when the file could not be written, or exists and this user may not
// write it; the old file is then intact.
bool writeProfileString(std::string_view section, std::string_view key, std::string_view value,
                        std::string_view fileName);

struct ProfileEntry {
    std::string_view section;
    std::string_view key;
    std::string_view value;
};

// Sets several keys in order with one atomic replace, so a crash leaves either all of
// them written or none. Nothing is written when any entry is refused.
bool writeProfileStrings(std::span<const ProfileEntry> entries, std::string_view fileName);

// Leading blanks, one optional sign, then digits up to the first non-digit; no digits
// give 0. The result wraps to 32 bits as a signed value would ("-1" is 4294967295),
// but a number beyond 32 bits saturates (to 4294967295, or to 2147483648 when
// negative) rather than wrapping round to a small value.
std::uint32_t parseProfileInteger(std::string_view text);

}  // namespace zarvik::platform
