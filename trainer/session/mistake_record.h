// The lasting record of mistakes, zarvik-mistakes.tsv beside ZARVIK.DAT: read from its end,
// appended to and trimmed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trainer/session/mistake_line.h"
#include "trainer/session/session.h"

namespace zarvik::trainer {

inline constexpr std::string_view mistakeRecordFileName = "zarvik-mistakes.tsv";  // in the game's folder
inline constexpr std::string_view mistakeRecordHeader = "# zarvik mistakes 2";   // the first line, naming the version
// The first version's lines lack the chart's lines. Its record is read, and the first trim or
// append rewrites it in this version.
inline constexpr std::string_view firstVersionHeader = "# zarvik mistakes 1";
// What a read takes and a trim keeps: the newest good lines, however long the file has grown
// (it grows while recording is off at start-up, as no trim runs then).
inline constexpr std::size_t mistakeRecordKeptLines = 10000;
// How much of the file a read takes at a time, going back from its end.
inline constexpr std::size_t mistakeRecordReadBytes = 64 * 1024;

// How a use of the record went. No function here throws: each says what happened instead,
// and none of the failures is a reason to stop a game.
enum class MistakeRecordStatus {
    Ok,
    Missing,         // there is no record yet
    NotThisVersion,  // the first line is not our header: another version's record, or not ours; left alone
    CannotRead,      // also a link or anything but a regular file in its place, which the game never follows
    CannotWrite,
    NotAnEntry,      // the entry holds a value that a line cannot (see mistakeLine)
};

struct MistakeRecord {
    MistakeRecordStatus status = MistakeRecordStatus::Missing;
    std::vector<MistakeEntry> entries;  // the newest good lines, oldest first
    // Lines skipped as damaged or cut short among those read; they stay in the file until a trim.
    std::size_t damagedLines = 0;
    bool olderLinesUnread = false;  // the read stopped at the kept number, before the header
};

// The entry the record keeps of a settled game.
MistakeEntry recordedEntry(const PlayedGame& game);

// The record held in a file's bytes, read from the end as the file is: the newest `kept`
// good lines. A missing header makes it NotThisVersion, unless there are no bytes at all.
// Tests choose small reads to reach the seams between them.
MistakeRecord parseMistakeRecord(std::string_view bytes, std::size_t kept = mistakeRecordKeptLines,
                                 std::size_t readBytes = mistakeRecordReadBytes);

// Reads the newest good lines of the record, from the end of the file, in memory and time
// bounded by their number whatever the file's length; never changes the file.
MistakeRecord readMistakeRecord(const std::filesystem::path& path = mistakeRecordFileName);

// Appends the entry's line, whole, with a single write (see platform::appendToTextFile): a
// missing or empty file is created with the header, a line cut short is ended first, and a
// file of another version or that the user may not write is left alone.
MistakeRecordStatus appendMistake(const MistakeEntry& entry,
                                  const std::filesystem::path& path = mistakeRecordFileName);

// What a trim writes for a record's bytes: the header and the newest `kept` good lines.
// Nothing when no line needs to go (no more lines than that, damaged ones counted) in a
// record of this version, or when the bytes do not start with a header.
std::optional<std::string> keepNewestLines(std::string_view bytes, std::size_t kept);

struct MistakeTrim {
    MistakeRecordStatus status = MistakeRecordStatus::Ok;
    bool rewritten = false;  // lines were dropped, or a record of the first version written in this one
};

// Drops the damaged lines and the oldest good ones beyond the kept number, replacing the
// file atomically; a file that needs no trim is not rewritten. For the game's start-up,
// while recording is on.
MistakeTrim trimMistakeRecord(const std::filesystem::path& path = mistakeRecordFileName);

// How recording goes on after the start-up's trim: a trim that could not be written (a
// folder where no file can be made) leaves the record to the appends, which say themselves
// whether the file takes them.
MistakeRecordStatus recordingAfterTrim(const MistakeTrim& trim);

}  // namespace zarvik::trainer
