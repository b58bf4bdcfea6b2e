// Damaged, forged and unusable statistics, preferences and card sheet files, each met by the whole
// program: it must start (or end with its fatal box), play, shut down and leave well-formed files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "engine/money.h"
#include "persistence/statistics_file.h"
#include "tests/persistence_test_files.h"
#include "tests/shell_fixture.h"

namespace zarvik {
namespace {

namespace fs = std::filesystem;
using platform::Event;
using platform::EventKind;
using namespace std::string_literals;

// The machine of the default preferences: 25 cents, Jacks or better, no switches.
constexpr std::uint32_t defaultMachine = 64;
// Byte position of one word of a machine's slot in ZARVIK.DAT. Words are 4 bytes wide, so word 8
// of machine 64 lies at 64 * 256 + 32 = 16416.
constexpr std::size_t wordOffset(std::uint32_t machine, std::uint32_t word) {
    return std::size_t{machine} * slotBytes + 4 * word;
}

// Built from the iterators rather than from a C string, so the zero bytes that fill most of a
// reset file are kept.
std::string bytesOf(const std::vector<std::uint8_t>& v) { return std::string(v.begin(), v.end()); }

// Every key the program writes at shut-down, with the field it must hold.
struct WrittenKey {
    // Section and key are in lower case because profileValues lowers the names it reads; a capital
    // here would make the lookup fail.
    const char* section;
    const char* key;
    // A pointer to member, so that one loop can compare any of these keys with its field in
    // state.table.
    std::uint32_t TableState::*field;
};
constexpr WrittenKey writtenKeys[] = {
    {"stats", "wealth", &TableState::wealth},        {"prefs", "cardback", &TableState::cardBack},
    {"prefs", "sound", &TableState::soundOn},        {"prefs", "flip", &TableState::flipSounds},
    {"prefs", "casino", &TableState::casinoMode},    {"prefs", "double", &TableState::doubleUp},
    {"prefs", "progressive", &TableState::progressive}, {"prefs", "denomnum", &TableState::denomination},
    {"prefs", "gamenum", &TableState::variation},    {"prefs", "betsize", &TableState::betSize},
};

// The cast to unsigned char matters: RandomBytes puts bytes above 127 into the names, and tolower
// is undefined for the negative values a signed char would give.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips spaces and tabs only; a CR or a NUL stays. The result points into the caller's text, so
// that text must outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The values of each "section/key" in file order, read the way any profile reader would:
// lines end at LF with an optional CR, a trimmed line starting with '[' names a section.
std::map<std::string, std::vector<std::string>> profileValues(const std::string& text) {
    // Values are kept as lists, so callers can count duplicates as well as look at the first. Keys
    // that stand before any section are filed under an empty section name, as in "/key".
    std::map<std::string, std::vector<std::string>> values;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line feed still counts; start then moves one past the end of the
        // text and the loop stops.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view t = trimmed(line);
        // The section test comes before the search for '=', so a line such as "[a=b]" names a
        // section and is not taken for a key.
        if (!t.empty() && t.front() == '[') {
            const std::string_view inside = t.substr(1);
            // With no closing bracket find gives npos, and the whole rest of the line becomes the
            // name.
            section = lower(trimmed(inside.substr(0, inside.find(']'))));
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            // The line is split at its first '=', so later ones belong to the value. A line with
            // no '=' at all, such as the bare "CardBack" of KeysWithoutValues, is no key and is
            // not counted.
            values[section + "/" + lower(trimmed(line.substr(0, equals)))].emplace_back(trimmed(line.substr(equals + 1)));
        }
        start = end + 1;
    }
    return values;
}

// Empty text and a minus sign both fail, so an amount written as a signed number would show up
// here: 2147483648 must not come out as -2147483648.
bool isDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Common ground for the suites below. A test lays out its damaged file, plays one scripted game
// through the whole program, and then compares the global state, the recorder's entries and the
// files on disk. The two expect helpers read the state the run left behind, so they belong after
// the run and before anything else changes it.
class HostileFiles : public test::ShellTest {
protected:
    // A paint, one standard game (deal and draw), and a close.
    int playStandardGame() {
        return run({Event(EventKind::Paint), press(DealButton), press(DealButton), Event(EventKind::CloseRequest)});
    }
    // A paint, a coin from the wealth and one credit bet, deal and draw, and a close.
    int playCasinoGame() {
        return run({Event(EventKind::Paint), press(InsertButton), press(BetOneButton), press(DealDrawButton),
                    press(DealDrawButton), Event(EventKind::CloseRequest)});
    }

    // Taken from the table as it stands after the run, so it names the slot that the game's
    // statistics were saved to.
    static std::uint32_t currentMachine() {
        const TableState& t = state.table;
        return machineIndex(t.progressive, t.doubleUp, t.variation, t.denomination);
    }

    // The window is gone and every field is one the program could have set itself.
    void expectShutDownInAValidState() {
        EXPECT_FALSE(recorder.mainWindowExists());
        // Compared as a whole list, so a second quit message fails as surely as a missing one.
        EXPECT_EQ(recorder.entries({"postQuit"}), std::vector<std::string>{"postQuit 0"});
        const TableState& t = state.table;
        EXPECT_EQ(t.gameState, Idle);
        EXPECT_LT(t.variation, variationCount);
        EXPECT_LT(t.denomination, denominationCount);
        // The bet is stored as one less than its coins, so 0 is a bet of one coin and maxCoins
        // itself is already out of range.
        EXPECT_LT(t.betSize, maxCoins);
        EXPECT_LE(t.cardBack, 7u);
        // A switch is either 0 or exactly switchOn. Another non-zero number from the file, such as
        // Flip=2, must have been turned into switchOn by now.
        for (std::uint32_t value : {t.soundOn, t.flipSounds, t.casinoMode, t.doubleUp, t.progressive}) {
            EXPECT_TRUE(value == 0 || value == switchOn) << value;
        }
        EXPECT_LE(state.record.coinsIn(), maxCoins);
        EXPECT_LT(state.record.lastHandRank(), handRankCount) << "set by the scoring of the game played";
    }

    // Every key once (or as often as a hand-edited file already held it), and the first of each,
    // which is the one read back, is the decimal form of the field it stands for.
    void expectPreferencesWritten(const std::string& before = {}) {
        // What the file held before the run. With no argument it is empty, and exactly one of each
        // key is then expected.
        const auto had = profileValues(before);
        const auto values = profileValues(readIni());
        for (const WrittenKey& k : writtenKeys) {
            const std::string name = std::string(k.section) + "/" + k.key;
            const auto found = values.find(name);
            // ASSERT leaves only this helper, not the test that called it; it is needed because
            // found is dereferenced below.
            ASSERT_NE(found, values.end()) << name;
            const auto old = had.find(name);
            // Saving replaces a value and neither removes duplicates nor adds to them. A file with
            // BetSize three times must still have three, and one that lacked the key must have
            // gained one.
            const std::size_t expected = old == had.end() ? 1 : std::max<std::size_t>(1, old->second.size());
            EXPECT_EQ(found->second.size(), expected) << name;
            EXPECT_TRUE(isDecimal(found->second.front())) << name << "=" << found->second.front();
            EXPECT_EQ(found->second.front(), std::to_string(state.table.*k.field)) << name;
        }
    }
};

// --- The statistics file ---------------------------------------------------------

struct StatisticsCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Called in the test body and not while the table is built, so the file is made just before
    // the run that meets it.
    std::function<void()> make;
    bool opens;                        // false: the run keeps its statistics in memory only
    std::uint32_t gameNumberAfterRun;  // the slot's stored count, plus the one game played
    std::uint32_t creditsAfterRun;     // what of the stored 7 could be read
    bool unprivileged = false;         // run as nobody, for whom permissions hold
};

// A reset file whose default machine has played 41 games and holds 7 credits.
void writePlayedFile() {
    // Words are stored low byte first, so setting the first byte of a zeroed word gives it that
    // value: byte 16408 makes the game count 41, byte 16416 the credits 7.
    std::vector<std::uint8_t> bytes(std::size_t{resetSlotCount} * slotBytes, 0);
    bytes[wordOffset(defaultMachine, 6)] = 41;
    bytes[wordOffset(defaultMachine, 8)] = 7;
    bytes[wordOffset(3, 0)] = 0xAB;  // another machine's slot, which must stay as it is
    test::writeFile("ZARVIK.DAT", bytesOf(bytes));
}

void truncateTo(std::uintmax_t length) { fs::resize_file("ZARVIK.DAT", length); }

const StatisticsCase statisticsCases[] = {
    // Cut in the middle of the word before the credits.
    {"CutInsideTheMachinesSlot", [] { writePlayedFile(); truncateTo(wordOffset(defaultMachine, 7) + 2); }, true, 42, 0},
    {"CutInAnEarlierSlot", [] { writePlayedFile(); truncateTo(3 * slotBytes + 100); }, true, 1, 0},
    {"OddLength", [] { writePlayedFile(); truncateTo(std::size_t{resetSlotCount} * slotBytes + 127); }, true, 42, 7},
    {"Empty", [] { test::writeFile("ZARVIK.DAT", ""); }, true, 1, 0},
    // Read, so the player sees what it holds, and never written.
    {"ReadOnly",
     [] {
         writePlayedFile();
         fs::permissions("ZARVIK.DAT", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
     },
     false, 42, 7, true},
    {"ADirectory", [] { fs::create_directory("ZARVIK.DAT"); }, false, 1, 0},
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure, in
// place of the raw bytes of the struct.
void PrintTo(const StatisticsCase& c, std::ostream* os) { *os << c.name; }

class StatisticsFileCases : public HostileFiles, public ::testing::WithParamInterface<StatisticsCase> {};

TEST_P(StatisticsFileCases, TheProgramPlaysAndLeavesTheFileWholeOrUntouched) {
    GetParam().make();
    const bool directory = fs::is_directory("ZARVIK.DAT");
    // The contents before the run, against which the other slots are compared. A directory has no
    // bytes to read, so it gets an empty list.
    const std::vector<std::uint8_t> before = directory ? std::vector<std::uint8_t>{} : readStatisticsFile();
    if (GetParam().unprivileged) {
        // Root may write a read-only file, so the whole run is made as nobody.
        test::openToOthers(fs::current_path());
        // The preferences are written here at shut-down, so nobody needs access to this folder
        // too.
        test::openToOthers(test::configFolder());
        test::AsUnprivilegedUser nobody;
        ASSERT_TRUE(nobody.ok());
        EXPECT_EQ(playStandardGame(), 0);
    } else {
        EXPECT_EQ(playStandardGame(), 0);
    }
    expectShutDownInAValidState();
    expectPreferencesWritten();
    EXPECT_EQ(state.record.gameNumber(), GetParam().gameNumberAfterRun) << "the stored count was read, or 0";
    EXPECT_EQ(state.record.credits(), GetParam().creditsAfterRun);

    // The game is still played and counted in memory, which is why the checks above hold for these
    // cases as well. Here only the path on disk is compared.
    if (!GetParam().opens) {
        EXPECT_EQ(fs::is_directory("ZARVIK.DAT"), directory);
        if (!directory) {
            EXPECT_EQ(readStatisticsFile(), before) << "a file that could not be opened is left alone";
        }
        return;
    }
    // The slot is written whole, so the file only grows, and only up to the end of that slot.
    const std::vector<std::uint8_t> after = readStatisticsFile();
    // Asked for only after the run, when the preferences have been read and the table names the
    // machine played.
    const std::size_t slotStart = wordOffset(currentMachine(), 0);
    EXPECT_EQ(after.size(), std::max(before.size(), slotStart + slotBytes));
    // Whole slots can be expected only if the file had them before, or was cut inside the slot
    // that the save completes: 16414 bytes grow to 16640, which is 65 slots. The 131199 bytes of
    // OddLength already reach past that slot and keep their odd tail.
    if (before.size() % slotBytes == 0 || (before.size() > slotStart && before.size() < slotStart + slotBytes)) {
        EXPECT_EQ(after.size() % slotBytes, 0u) << "whole 256-byte slots";
    }
    // Guards the reads below, which would otherwise run past the end of a file that came out too
    // short.
    ASSERT_GE(after.size(), slotStart + slotBytes);
    for (std::uint32_t w = 0; w < persistedWords; ++w) {
        EXPECT_EQ(wordAt(after, slotStart + 4 * w), state.record.words[w]) << "word " << w;
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (i >= slotStart && i < slotStart + slotBytes) continue;
        if (after[i] != before[i]) {
            ADD_FAILURE() << "byte " << i << " of another slot changed";
            // One failure is enough; a shifted file would otherwise report thousands of bytes.
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, StatisticsFileCases, ::testing::ValuesIn(statisticsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every word 4294967295: a rank beyond the table, more coins in than a game holds, the credits
// and the meter at the top. Nothing may index out of bounds, and no amount may wrap round.
class SaturatedRecord : public HostileFiles, public ::testing::WithParamInterface<bool> {};

// Runs once in standard and once in casino mode, since the bet and the win move between different
// purses in the two. Starting at the top, a single unchecked addition would wrap an amount round
// to nearly nothing.
TEST_P(SaturatedRecord, PlaysWithoutWrappingOrCreatingMoney) {
    const bool casino = GetParam();
    test::writeFile("ZARVIK.DAT", std::string(std::size_t{resetSlotCount} * slotBytes, '\xFF'));
    // Also shows that the largest 32-bit number is taken as switched on; if it were not, the
    // Insert and Bet One presses would not play the game expected below.
    if (casino) writeIni("[Prefs]\nCasino=4294967295\n");
    EXPECT_EQ(casino ? playCasinoGame() : playStandardGame(), 0);
    expectShutDownInAValidState();
    expectPreferencesWritten();

    const MachineRecord& r = state.record;
    const std::uint32_t cents = centsPerCoin(state.table.denomination);
    EXPECT_EQ(r.progressiveMeter(), maxAmount) << "fed by the bet, it stays at the top";
    EXPECT_EQ(r.coinsIn(), 0u) << "the game ended";
    // The win is worked out again from the rank the game recorded, as the cards dealt are not
    // fixed here. The casino game bets two coins, the standard game one.
    EXPECT_EQ(r.winAmount(), payFor(state.table.variation, casino ? 2 : 1, r.lastHandRank()));
    if (casino) {
        // The stranded coins fill the credits to the top; one credit and one coin from the
        // wealth are bet; the win goes to the credits, which cannot pass the top.
        EXPECT_EQ(state.table.wealth, 2000u - cents);
        // The bet leaves maxAmount - 1, so a win of nothing ends one below the top, and any win of
        // one or more ends exactly at it.
        EXPECT_EQ(r.credits(), saturatingAdd(maxAmount - 1, r.winAmount()));
    } else {
        EXPECT_EQ(r.credits(), maxAmount) << "the stranded coins go back to the credits, saturating";
        // The standard game is paid from the wealth and wins into it. At 25 cents a coin, a win of
        // 2 gives 2000 - 25 + 50 = 2025.
        EXPECT_EQ(state.table.wealth, 2000u - cents + cents * r.winAmount());
    }
    const std::vector<std::uint8_t> after = readStatisticsFile();
    ASSERT_EQ(after.size(), std::size_t{resetSlotCount} * slotBytes);
    // These words are read from the file itself, so they show that the slot was saved after the
    // game had ended and not merely that memory is right.
    EXPECT_EQ(wordAt(after, wordOffset(currentMachine(), 8)), r.credits());
    EXPECT_EQ(wordAt(after, wordOffset(currentMachine(), 9)), 0u);
    EXPECT_EQ(wordAt(after, wordOffset(currentMachine(), 7)), r.lastHandRank());
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, SaturatedRecord, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Casino" : "Standard"); });

// --- The preferences file --------------------------------------------------------

struct PreferencesCase {
    const char* name;
    std::string text;
    TableState expected;  // the fields read at start-up; wealth before the game
};

// The values expected when a file says nothing useful: sound on, denomination 2 and the rest as
// TableState starts out. A case passes only what differs; an empty change is skipped, as calling
// an empty std::function would throw.
TableState prefs(std::uint32_t wealth, std::function<void(TableState&)> change = {}) {
    TableState t;
    t.wealth = wealth;
    t.soundOn = switchOn;
    t.denomination = 2;
    if (change) change(t);
    return t;
}

// The standard fixes the output of mt19937 for a given seed, so a case has the same bytes on every
// platform. An excluded byte is dropped and another drawn, so the length is still count; excluding
// every byte value would never end.
std::string randomBytes(std::size_t count, std::uint32_t seed, std::string_view excluded = {}) {
    std::mt19937 generator(seed);
    std::string out;
    while (out.size() < count) {
        const char c = static_cast<char>(generator() & 0xFF);
        if (excluded.find(c) == std::string_view::npos) out += c;
    }
    return out;
}

// Numbers beyond 32 bits stop at the limit and do not wrap: 4294967296 gives the top amount, where
// wrapping would give 0. A large negative number stops at the lowest signed value, which as an
// unsigned wealth is 2147483648. After that, a choice out of range falls back to its default,
// while any non-zero Flip means on.
const PreferencesCase preferencesCases[] = {
    {"HugeNumbers",
     "[Stats]\nWealth=99999999999\n[Prefs]\nCardBack=99999999999\nSound=99999999999\nDenomNum=99999999999\n",
     prefs(maxAmount)},
    {"HugeNegativeNumbers", "[Stats]\nWealth=-99999999999\n[Prefs]\nBetSize=-99999999999\nFlip=-99999999999\nGameNum=-1\n",
     prefs(0x80000000u, [](TableState& t) { t.flipSounds = switchOn; })},
    {"JustBeyond32Bits", "[Stats]\nWealth=4294967296\n[Prefs]\nDenomNum=4294967296\nSound=4294967296\nFlip=4294967296\n",
     prefs(maxAmount, [](TableState& t) { t.flipSounds = switchOn; })},
    {"RandomBytes", randomBytes(4096, 1), prefs(2000)},
    {"JunkAndNulsAroundRealKeys",
     "[Prefs]\n" + randomBytes(300, 2, "\n\r[=") + "\nBetSize=3\nDenomNum=5\0junk\nSound=\0\n"s +
         randomBytes(300, 3, "\n\r[=") + "\n[Stats]\nWealth=777\0\xFF\n"s,
     prefs(777, [](TableState& t) {
         // A value ends at its first NUL, so "5\0junk" is 5 and a lone NUL reads as 0, which turns
         // the sound off. The junk leaves out line ends, '[' and '=', so it cannot form a section
         // or key of its own. The s suffix on the literals keeps the text after their NULs.
         t.betSize = 3;
         t.denomination = 5;
         t.soundOn = 0;
     })},
    {"DuplicateSectionsAndKeys",
     "[Prefs]\nBetSize=2\nBetSize=4\n[Stats]\nWealth=500\n[Prefs]\nBetSize=3\nCardBack=5\n[stats]\nWealth=900\n",
     prefs(500, [](TableState& t) {
         // The first of several equal keys wins: 2 and not 4 or 3, and 500 and not 900. CardBack
         // stands only in the second [Prefs], so a repeated section must be searched too.
         t.betSize = 2;
         t.cardBack = 5;
     })},
    {"NoNewlineAtTheEnd", "[Stats]\nWealth=1500\n[Prefs]\nBetSize=3", prefs(1500, [](TableState& t) { t.betSize = 3; })},
    {"CrlfLines", "[Stats]\r\nWealth=1234\r\n[Prefs]\r\nBetSize=2\r\nCardBack=3\r\n",
     prefs(1234, [](TableState& t) {
         // Were the CR left on the line, it would end up in the value.
         t.betSize = 2;
         t.cardBack = 3;
     })},
    {"ValuesOutOfRange", "[Prefs]\nCardBack=9\nDenomNum=8\nGameNum=6\nBetSize=5\nSound=7\nFlip=2\n",
     prefs(2000, [](TableState& t) { t.flipSounds = switchOn; })},
    {"KeysWithoutValues", "[Prefs]\nBetSize=\nCardBack\nDenomNum= \nSound=\n[Stats]\nWealth=\n",
     prefs(0, [](TableState& t) {
         // A key that is present but empty reads as 0, not as its default. The wealth is therefore
         // 0 and not 2000, and the game cannot be paid for.
         t.denomination = 0;
         t.soundOn = 0;
     })},
};

void PrintTo(const PreferencesCase& c, std::ostream* os) { *os << c.name; }

class PreferencesFileCases : public HostileFiles, public ::testing::WithParamInterface<PreferencesCase> {};

// The preferences other than the wealth are not changed by a game, so they can be compared after
// the run with what should have been read at its start. The wealth is worked out separately.
TEST_P(PreferencesFileCases, ReadsSafeValuesPlaysAndWritesEveryKeyBack) {
    const PreferencesCase& c = GetParam();
    writeIni(c.text);
    EXPECT_EQ(playStandardGame(), 0);
    expectShutDownInAValidState();
    // Gets the original text so that the duplicates it held are allowed for.
    expectPreferencesWritten(c.text);

    const TableState& t = state.table;
    EXPECT_EQ(t.cardBack, c.expected.cardBack);
    EXPECT_EQ(t.soundOn, c.expected.soundOn);
    EXPECT_EQ(t.flipSounds, c.expected.flipSounds);
    EXPECT_EQ(t.casinoMode, c.expected.casinoMode);
    EXPECT_EQ(t.doubleUp, c.expected.doubleUp);
    EXPECT_EQ(t.progressive, c.expected.progressive);
    EXPECT_EQ(t.denomination, c.expected.denomination);
    EXPECT_EQ(t.variation, c.expected.variation);
    EXPECT_EQ(t.betSize, c.expected.betSize);
    // The wealth read pays for the game and takes its win, saturating; a game it cannot pay is not dealt.
    const std::uint32_t cents = centsPerCoin(t.denomination);
    // BetSize 3 means four coins, so at 25 cents a coin the game costs 100.
    const std::uint32_t price = cents * (t.betSize + 1);
    // A wealth of exactly the price is enough. When it falls short, no game is counted and the
    // wealth stays as read.
    const bool dealt = price <= c.expected.wealth;
    EXPECT_EQ(state.record.gameNumber(), dealt ? 1u : 0u);
    EXPECT_EQ(t.wealth, dealt ? saturatingAdd(c.expected.wealth - price, cents * state.record.winAmount())
                              : c.expected.wealth);
}

// The file starts with two of the ten keys, so the save must add the other eight. Each line it
// adds has to end in CR LF like those already there.
TEST_F(HostileFiles, CrlfFileStaysCrlfWhenKeysAreAdded) {
    writeIni("[Stats]\r\nWealth=1234\r\n[Prefs]\r\nBetSize=2\r\n");
    playStandardGame();
    const std::string text = readIni();
    ASSERT_FALSE(text.empty());
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        EXPECT_TRUE(at > 0 && text[at - 1] == '\r') << "a bare line feed at byte " << at;
    }
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(HostileFiles, AReadOnlyPreferencesFileKeepsItsWealthAndTheGameGoesOn) {
    const std::string kept = "[Stats]\nWealth=777\n";
    writeIni(kept);
    const fs::path ini = test::configFolder() / "zarvik.ini";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(ini, readOnly);
    test::openToOthers(fs::current_path());
    // Opening the folders lets nobody reach the file, whose own permissions stay read-only; the
    // last check of this test confirms it.
    test::openToOthers(test::configFolder());
    {
        // Lives only for this block, so the run happens as nobody and the checks come after it.
        test::AsUnprivilegedUser nobody;
        if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any file, and cannot drop to nobody";
        EXPECT_EQ(playStandardGame(), 0);
    }
    expectShutDownInAValidState();
    EXPECT_EQ(state.record.gameNumber(), 1u) << "the game was played on the wealth read";
    EXPECT_EQ(readIni(), kept);
    EXPECT_EQ(fs::status(ini).permissions(), readOnly);
}

TEST_F(HostileFiles, AByteOrderMarkBeforeTheFirstSectionIsReadAndKept) {
    writeIni("\xEF\xBB\xBF[Stats]\r\nWealth=777\r\n[Prefs]\r\nBetSize=1\r\n");
    EXPECT_EQ(playStandardGame(), 0);
    expectShutDownInAValidState();
    EXPECT_EQ(state.table.betSize, 1u);
    const std::uint32_t cents = centsPerCoin(state.table.denomination);
    // BetSize 1 is a bet of two coins: 777 - 50 leaves 727 before the win. Had the mark hidden the
    // first section, the wealth would have started from 2000.
    EXPECT_EQ(state.table.wealth, 777u - 2 * cents + cents * state.record.winAmount()) << "not the default 2000";
    const std::string text = readIni();
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF[Stats]\r\n", 0), 0u) << text;
    // The mark is three bytes long. It is cut off here because profileValues does not know it and
    // would miss the '[' behind it.
    const auto values = profileValues(text.substr(3));
    EXPECT_EQ(values.at("stats/wealth"), std::vector<std::string>{std::to_string(state.table.wealth)})
        << "one Wealth, in the one [Stats]";
    // The first [Stats] begins at byte 3, so a search from byte 4 can only find another one.
    EXPECT_EQ(text.find("[Stats]", 4), std::string::npos) << "a second [Stats] section";
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, PreferencesFileCases, ::testing::ValuesIn(preferencesCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The card sheet --------------------------------------------------------------

enum class SheetOutcome { Starts, NoPalette, NoGraphics };

struct SheetCase {
    const char* name;
    // A function and not a string, so that the real sheet is read from disk when its case runs and
    // not while the table is built.
    std::function<std::string()> bytes;
    SheetOutcome outcome;
};

// A sheet file of the loader's shape: header with Xmax and Ymax, the compressed region
// (marker byte last), then 768 palette bytes.
std::string sheetFile(std::uint16_t xmax, std::uint16_t ymax, std::string region) {
    // Starts from a 128-byte header of zeros and sets only the fields needed. Xmax and Ymax are
    // the last column and row, low byte first, so 7 and 1 describe a picture of 8 by 2 pixels.
    std::string file(128, '\0');
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    file[8] = static_cast<char>(xmax & 0xFF);
    file[9] = static_cast<char>(xmax >> 8);
    file[10] = static_cast<char>(ymax & 0xFF);
    file[11] = static_cast<char>(ymax >> 8);
    file[65] = 1;
    // Adds 769 bytes behind the region, so an empty region gives 897 bytes, the smallest file of
    // this shape.
    return file + region + '\x0C' + std::string(768, '\x40');
}

// 16 pixels of colour 1: exactly the 8 x 2 pixels of the tiny sheet.
const std::string sixteenPixels = "\xD0\x01";

std::string realSheet() { return test::readFile(fs::path(ZARVIK_SOURCE_DIR) / "shell/resources/CARD.PCX"); }

// Sizes are one more than the numbers given. With 63 and 63 the picture has 4096 pixels but data
// for 16, and still starts; with 3 and 1 it has 8, and the run of 16 overruns it. Xmax 6 gives a
// width of 7, 4099 gives 4100, and 65535 gives 65536, which no longer fits in 16 bits. The 896
// zero bytes are just one header and one palette, with no room for the marker.
const SheetCase sheetCases[] = {
    {"ZeroBytes", [] { return std::string(); }, SheetOutcome::NoPalette},
    {"HeaderOnly", [] { return sheetFile(7, 1, "").substr(0, 128); }, SheetOutcome::NoPalette},
    {"OneByteShortOfTheSmallestSheet", [] { return std::string(896, '\0'); }, SheetOutcome::NoGraphics},
    {"HalfThePixelData",
     [] {
         // Keeps the header and half of the compressed region; the 769 bytes of marker and palette
         // at the end are cut off with the rest.
         const std::string sheet = realSheet();
         return sheet.substr(0, 128 + (sheet.size() - 128 - 769) / 2);
     },
     SheetOutcome::Starts},
    {"SizeLargerThanTheData", [] { return sheetFile(63, 63, sixteenPixels); }, SheetOutcome::Starts},
    {"DataLongerThanThePicture", [] { return sheetFile(3, 1, sixteenPixels); }, SheetOutcome::NoGraphics},
    {"WidthNotAMultipleOfFour", [] { return sheetFile(6, 1, sixteenPixels); }, SheetOutcome::NoGraphics},
    {"LargerThan4096", [] { return sheetFile(4099, 3, sixteenPixels); }, SheetOutcome::NoGraphics},
    {"Largest16BitSize", [] { return sheetFile(65534, 65534, sixteenPixels); }, SheetOutcome::NoGraphics},
    {"Beyond16BitSize", [] { return sheetFile(65535, 65535, sixteenPixels); }, SheetOutcome::NoGraphics},
};

void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class CardSheetCases : public HostileFiles, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(CardSheetCases, StartsOrEndsWithTheFatalBox) {
    const SheetCase& c = GetParam();
    test::writeFile("CARD.PCX", c.bytes());
    writeStatisticsFile();
    // Taken before the run, to show that a start which fails leaves the statistics as they were.
    const std::vector<std::uint8_t> statistics = readStatisticsFile();
    const int code = playStandardGame();
    // The fatal box ends the program with 0 as well, so the exit code does not tell the outcomes
    // apart; the recorder's entries do.
    EXPECT_EQ(code, 0);
    if (c.outcome == SheetOutcome::Starts) {
        EXPECT_TRUE(recorder.entries({"messageBox"}).empty());
        expectShutDownInAValidState();
        expectPreferencesWritten();
        return;
    }
    const char* text = c.outcome == SheetOutcome::NoPalette ? "Unable to open palette." : "Unable to open graphics.";
    EXPECT_EQ(recorder.entries({"messageBox"}),
              std::vector<std::string>{"messageBox \"FATAL ERROR!\" \"" + std::string(text) + "\" stop system"});
    // The program has to give up before it makes buttons, shows its window or enters the message
    // loop, so none of the scripted presses is played.
    EXPECT_TRUE(recorder.entries({"createButton", "showWindow", "runMessageLoop"}).empty());
    EXPECT_FALSE(fs::exists(iniPath())) << "nothing is saved";
    EXPECT_EQ(readStatisticsFile(), statistics);
}

INSTANTIATE_TEST_SUITE_P(HostileFiles, CardSheetCases, ::testing::ValuesIn(sheetCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first sheet is 7 pixels wide, which on its own ends in the fatal box, as
// WidthNotAMultipleOfFour shows. With a usable CARD.SCV beside it, no box may appear and the game
// is played.
TEST_F(HostileFiles, ARefusedSheetFallsBackToTheSecondName) {
    test::writeFile("CARD.PCX", sheetFile(6, 1, sixteenPixels));
    test::writeTinySheet("CARD.SCV");
    EXPECT_EQ(playStandardGame(), 0);
    EXPECT_TRUE(recorder.entries({"messageBox"}).empty());
    expectShutDownInAValidState();
}

}  // namespace
}  // namespace zarvik
