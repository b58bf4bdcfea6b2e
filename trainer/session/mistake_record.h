// The lasting record of mistakes, zarvik-mistakes.tsv beside ZARVIK.DAT: read, appended to and trimmed.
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
inline constexpr std::string_view mistakeRecordHeader = "# zarvik mistakes 1";   // the first line, naming the version
inline constexpr std::size_t mistakeRecordKeptLines = 10000;                       // what a trim keeps

// How a use of the record went. No function here throws: each says what happened instead,
// and none of the failures is a reason to stop a game.
enum class MistakeRecordStatus {
    Ok,
    Missing,         // there is no record yet
    NotThisVersion,  // the first line is not our header: another version's record, or not ours; left alone
    CannotRead,
    CannotWrite,
    NotAnEntry,      // the entry holds a value that a line cannot (see mistakeLine)
};

struct MistakeRecord {
    MistakeRecordStatus status = MistakeRecordStatus::Missing;
    std::vector<MistakeEntry> entries;  // oldest first
    std::size_t damagedLines = 0;       // lines skipped as damaged or cut short; they stay in the file
};

// The entry the record keeps of a settled game.
MistakeEntry recordedEntry(const PlayedGame& game);

// The record held in a file's bytes. A missing header makes it NotThisVersion, unless there are no bytes at all.
MistakeRecord parseMistakeRecord(std::string_view bytes);

// Reads the record, never changing the file.
MistakeRecord readMistakeRecord(const std::filesystem::path& path = mistakeRecordFileName);

// Appends the entry's line, whole, with a single write (see platform::appendToTextFile): a
// missing or empty file is created with the header, a line cut short is ended first, and a
// file of another version or that the user may not write is left alone.
MistakeRecordStatus appendMistake(const MistakeEntry& entry,
                                  const std::filesystem::path& path = mistakeRecordFileName);

// A record's bytes with the header and only the newest `kept` lines, damaged lines counted
// as lines and kept as they are. Nothing when there are no more lines than that, or when the
// bytes do not start with the header.
std::optional<std::string> keepNewestLines(std::string_view bytes, std::size_t kept);

struct MistakeTrim {
    MistakeRecordStatus status = MistakeRecordStatus::Ok;
    std::size_t droppedLines = 0;
};

// Drops the oldest lines beyond the kept number, replacing the file atomically; a file
// that needs no trim is not rewritten. For the game's start-up, while recording is on.
MistakeTrim trimMistakeRecord(const std::filesystem::path& path = mistakeRecordFileName);

}  // namespace zarvik::trainer
