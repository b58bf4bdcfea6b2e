// Small files read whole or by parts, appended to a line at a time, and replaced atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zarvik::platform {

// What a symbolic link in the file's own place means. The game's records refuse one, so
// that a link planted there can neither make them write into another file nor create one
// outside their folder; a player's preferences may be a link into a folder of dotfiles.
enum class Links {
    Refuse,  // the link is never followed: the file reads as unreadable, and is never written
    Follow,
};

enum class FileReadStatus {
    Read,
    Missing,  // no file of that name
    Failed,   // it exists but could not be read: not a regular file, a refused link, no permission, an I/O error, no memory
};

// A regular file open for reading in parts, from either end.
class FileForReading {
public:
    // Opens it without blocking on a pipe or device put in its place.
    explicit FileForReading(const std::filesystem::path& path, Links links = Links::Refuse);
    ~FileForReading();
    FileForReading(const FileForReading&) = delete;
    FileForReading& operator=(const FileForReading&) = delete;

    // Read when it is open; then size() is its length at the opening.
    FileReadStatus status() const { return status_; }
    std::uint64_t size() const { return size_; }
    // Exactly into.size() bytes from `offset`; false when they are not all there any more
    // (the file was cut meanwhile) or could not be read.
    bool readAt(std::uint64_t offset, std::span<char> into) const;
    // At most into.size() bytes from `offset`, how many were read (0 at the end); nothing on an error.
    std::optional<std::size_t> readUpTo(std::uint64_t offset, std::span<char> into) const;

private:
    int fd_ = -1;
    FileReadStatus status_ = FileReadStatus::Failed;
    std::uint64_t size_ = 0;
};

struct FileContents {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;  // empty unless read
};

// The whole file as it is on disk; never changes it.
FileContents readWholeFile(const std::filesystem::path& path, Links links = Links::Refuse);

enum class AppendResult {
    Appended,
    FirstLineDiffers,  // the file is not empty and does not begin with the expected line
    Failed,            // nothing was written
};

// Appends `lines` (whole lines, each ending with '\n') to a text file whose first line must be
// `firstLine`, with a single write(2) on a descriptor opened with O_APPEND, so that a crash
// leaves a line whole or cut, never interleaved. A missing or empty file is created with the
// first line in front. When the file does not end with a newline (a line cut short), one is
// written first so that the new lines do not join the damaged one. A write that falls short
// is undone. An existing file this process may not write (see WriteAccessCheck), or that is
// not a regular file, is left alone; with Links::Refuse so is a link, even a dangling one.
AppendResult appendToTextFile(const std::filesystem::path& path, std::string_view firstLine, std::string_view lines,
                              Links links = Links::Refuse);

// Writes the bytes to a temporary file in the same folder, checking every write, flushes it
// to disk and closes it, then renames it over the file: a crash leaves the old file or the
// new one, never a torn one. The new file keeps the old one's permissions. False when it
// could not be written, or when the file exists and this process may not write it (a player
// may make a file read-only to keep what it holds, and the rename would not ask); the old
// file is then intact. With Links::Refuse a link in the file's place is not replaced.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes, Links links = Links::Refuse);

// Where a chain of symbolic links from `path` ends: the path itself when it is no link,
// empty for a loop or an unreadable link.
std::filesystem::path finalLinkTarget(std::filesystem::path path);

// Whether this process may write an existing file. The system's check, except that a
// privileged process, which the system lets write anything, may write only a file whose
// owner may: a player's read-only mark holds for root too. Tests put in their own to stand
// for a user without the right; null puts the system's check back; the previous check is
// returned.
using WriteAccessCheck = bool (*)(const std::filesystem::path& path);
WriteAccessCheck setWriteAccessCheck(WriteAccessCheck check);
// The check in force, for an existing file.
bool mayWriteFile(const std::filesystem::path& path);

}  // namespace zarvik::platform
