// The session journal's text: what it holds, written and read back with the same care as
// the other files. Pure functions, so that the reader can be fuzzed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/statistics_file.h"

namespace zarvik {

struct JournalEntry {
    std::string folder;   // the game folder, absolute
    std::string profile;  // the profile file, absolute
    std::uint32_t machine = 0;
    std::uint32_t startWealth = 0;  // the wealth zarvik.ini held when the entry was made
    std::uint32_t wealth = 0;       // the wealth to bring back
    bool hasRecord = false;         // false when no writable ZARVIK.DAT is there
    StoredRecord startRecord{};     // the machine's slot as ZARVIK.DAT held it
    StoredRecord record{};          // the record to bring back
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// Larger than any sound journal, so a reader never takes in more.
inline constexpr std::size_t journalMostBytes = 4096;

// Nothing when a path cannot be written on one line.
std::optional<std::string> journalText(const JournalEntry& entry);
// Nothing unless the text is a whole journal of this version, every field in range.
std::optional<JournalEntry> parseJournal(std::string_view text);

}  // namespace zarvik
