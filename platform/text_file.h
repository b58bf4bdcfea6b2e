// Small files read whole, appended to a line at a time, and replaced atomically.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvik::platform {

enum class FileReadStatus {
    Read,
    Missing,  // no file of that name
    Failed,   // it exists but could not be read: not a regular file, no permission, an I/O error, no memory
};

struct FileContents {
    FileReadStatus status = FileReadStatus::Missing;
    std::string bytes;  // empty unless read
};

// The whole file as it is on disk; never changes it.
FileContents readWholeFile(const std::filesystem::path& path);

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
// is undone. An existing file this process may not write (see WriteAccessCheck) is left alone.
AppendResult appendToTextFile(const std::filesystem::path& path, std::string_view firstLine, std::string_view lines);

// Writes the bytes to a temporary file in the same folder, flushes it to disk, then renames
// it over the file: a crash leaves the old file or the new one, never a torn one. The new
// file keeps the old one's permissions. False when it could not be written, or when the file
// exists and this process may not write it (a player may make a file read-only to keep what
// it holds, and the rename would not ask); the old file is then intact.
bool replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Whether this process may write an existing file: the system's permission check unless
// replaced. Tests put in their own to stand for a user without the right even when they run
// as root, who may write any file. Null puts the system's check back; the previous check is
// returned.
using WriteAccessCheck = bool (*)(const std::filesystem::path& path);
WriteAccessCheck setWriteAccessCheck(WriteAccessCheck check);

}  // namespace zarvik::platform
