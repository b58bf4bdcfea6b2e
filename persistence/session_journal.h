// The journal beside ZARVIK.DAT: the wealth and the current machine's record as a clean quit
// would save them, written after each change between games, so that a crash or a kill loses
// no more than the game in play. A clean end removes it; the next start after an unclean
// one applies it once.
#pragma once

#include <string>

namespace zarvik {

inline constexpr const char* journalFileName = "zarvik.journal";

enum class JournalOutcome {
    None,     // no journal: the last session ended cleanly
    Applied,  // the wealth and record of the last completed game were brought back
    Stale,    // the files changed since it was written: it was dropped
};

// At start, with the preferences loaded and the statistics file open, before the machine's
// record is loaded: brings back what the journal holds when it belongs to this game folder
// and profile and the files still hold the values it started from. The journal is gone after.
JournalOutcome applyJournal();

// What the files hold now is where this run's journal starts; nothing is written.
void beginJournal();
// Between games: writes the journal when the wealth or the current record changed since it
// was last written. Does nothing during a game.
void keepJournal();
// The session is saved: the journal is no longer needed.
void removeJournal();

}  // namespace zarvik
