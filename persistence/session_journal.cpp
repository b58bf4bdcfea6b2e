// The journal beside ZARVIK.DAT, kept between games and applied once after an unclean end.
#include "persistence/session_journal.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "engine/program_state.h"
#include "persistence/journal_text.h"
#include "persistence/preferences.h"
#include "persistence/statistics_file.h"
#include "platform/profile_file.h"
#include "platform/text_file.h"

namespace zarvik {

namespace {

namespace fs = std::filesystem;

struct KeptState {
    std::uint32_t machine = 0;
    std::uint32_t wealth = 0;
    StoredRecord record{};
    friend bool operator==(const KeptState&, const KeptState&) = default;
};

std::optional<KeptState> lastKept;

KeptState stateNow() {
    KeptState now;
    now.machine = currentMachineIndex();
    now.wealth = state.table.wealth;
    std::copy_n(state.record.words.begin(), persistedWords, now.record.begin());
    return now;
}

// Links followed, so that every path to the folder or the profile names the same one.
std::string whole(const fs::path& path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(path, error);
    return error ? std::string{} : resolved.string();
}

std::string thisFolder() { return whole(fs::path(".")); }
std::string thisProfile() {
    const fs::path profile = platform::profileFilePath(preferencesFileName);
    return profile.empty() ? std::string{} : whole(profile);
}

}  // namespace

JournalOutcome applyJournal() {
    const platform::FileContents contents = platform::readWholeFile(journalFileName, platform::Links::Refuse);
    if (contents.status == platform::FileReadStatus::Missing) return JournalOutcome::None;
    const std::optional<JournalEntry> entry = parseJournal(contents.bytes);
    // Each file may hold its starting value, or already the journal's, if a start that
    // applied it ended before the journal was gone.
    const std::uint32_t wealthNow = storedWealth();
    bool applies = entry && entry->folder == thisFolder() && entry->profile == thisProfile() &&
                   (wealthNow == entry->startWealth || wealthNow == entry->wealth);
    if (applies && entry->hasRecord) {
        const std::optional<StoredRecord> slotNow = readStoredRecord(entry->machine);
        applies = slotNow && (*slotNow == entry->startRecord || *slotNow == entry->record) &&
                  writeStoredRecord(entry->machine, entry->record);
    }
    applies = applies && saveWealth(entry->wealth);
    if (applies) state.table.wealth = entry->wealth;
    removeJournal();
    if (!applies) std::cerr << "zarvik: the journal of an earlier session no longer matches its files; it was dropped\n";
    return applies ? JournalOutcome::Applied : JournalOutcome::Stale;
}

void beginJournal() { lastKept = stateNow(); }

void keepJournal() {
    if (state.table.gameState != Idle || !lastKept) return;
    const KeptState now = stateNow();
    if (now == *lastKept) return;
    JournalEntry entry;
    entry.folder = thisFolder();
    entry.profile = thisProfile();
    entry.machine = now.machine;
    entry.startWealth = storedWealth();
    entry.wealth = now.wealth;
    if (const std::optional<StoredRecord> stored = readStoredRecord(now.machine); stored && !statisticsFileIsReadOnly()) {
        entry.hasRecord = true;
        entry.startRecord = *stored;
        entry.record = now.record;
    }
    const std::optional<std::string> text = journalText(entry);
    // A journal that cannot be written (a read-only folder) is tried again after the next change.
    if (text) platform::replaceFileAtomically(journalFileName, *text, platform::Links::Refuse);
    lastKept = now;
}

void removeJournal() {
    std::error_code ignored;
    // Never through a link planted in its place: only the link itself goes.
    fs::remove(journalFileName, ignored);
}

}  // namespace zarvik
