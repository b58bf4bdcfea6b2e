// The preferences file: defaults, number forms, hand-edited values and the file left tidy.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/program_state.h"
#include "persistence/preferences.h"
#include "tests/persistence_test_files.h"

namespace zarvik {
namespace {

namespace fs = std::filesystem;
using test::configFolder;
using test::readFile;
using test::writeFile;

// Checks that saving and loading carry state.table through the ini file, and that missing or
// damaged values end as usable ones. The tests share one global state: they set fields or write
// raw file text, call savePreferences or loadPreferences, then compare the fields or the exact
// bytes of the file. Since the table outlives each call, some tests reset or overwrite it before
// loading; otherwise a field the load skipped could still look right.
fs::path iniPath() { return configFolder() / preferencesFileName; }

class Preferences : public ::testing::Test {
protected:
    // The state is global, so values set by an earlier test in the same process would otherwise
    // leak into the next.
    void SetUp() override { resetProgramState(); }
};

// Every field loadPreferences sets, so a test sees that none is left as it was.
void scribbleOverTable() {
    TableState& t = state.table;
    // 5 is none of the defaults (2000, 4294967295, 2 and 0), so a field the load forgets stands
    // out.
    t.wealth = t.cardBack = t.soundOn = t.flipSounds = t.casinoMode = t.doubleUp = t.progressive = 5;
    t.denomination = t.variation = t.betSize = 5;
}

TEST_F(Preferences, FirstStartGivesTheDefaultsAndWritesThemInOrder) {
    scribbleOverTable();
    // No file has been written yet, so the load finds nothing to read and must still set all ten
    // fields.
    loadPreferences();
    const TableState& t = state.table;
    EXPECT_EQ(t.wealth, 2000u);
    EXPECT_EQ(t.cardBack, 0u);
    EXPECT_EQ(t.soundOn, 4294967295u);
    EXPECT_EQ(t.flipSounds, 0u);
    EXPECT_EQ(t.casinoMode, 0u);
    EXPECT_EQ(t.doubleUp, 0u);
    EXPECT_EQ(t.progressive, 0u);
    EXPECT_EQ(t.denomination, 2u);
    EXPECT_EQ(t.variation, 0u);
    EXPECT_EQ(t.betSize, 0u);

    savePreferences();
    // Comparing the whole text pins the sections, the key order and the unsigned form: all 32 bits
    // set is written 4294967295, not -1.
    EXPECT_EQ(readFile(iniPath()),
              "[Stats]\nWealth=2000\n"
              "[Prefs]\nCardBack=0\nSound=4294967295\nFlip=0\nCasino=0\nDouble=0\nProgressive=0\n"
              "DenomNum=2\nGameNum=0\nBetSize=0\n");
}

TEST_F(Preferences, EveryFieldReadsBackAsWritten) {
    // 999999999 and 1000000000 straddle the step to ten digits, where a ten-character buffer would
    // lose the last digit and give 100000000. 2147483648 is the first value too large for a signed
    // 32-bit integer.
    for (const std::uint32_t wealth : {0u, 123456789u, 999999999u, 1000000000u, 2147483648u, 4294967295u}) {
        TableState& t = state.table;
        t.wealth = wealth;
        t.cardBack = 7;
        t.soundOn = 0;
        t.flipSounds = t.casinoMode = t.doubleUp = t.progressive = switchOn;
        t.denomination = 7;
        t.variation = TensOrBetter;
        t.betSize = 4;
        savePreferences();
        // Wipes the saved values from memory, so the checks below can pass only on what the file
        // held. t refers to state.table itself and so sees the reloaded fields.
        resetProgramState();
        loadPreferences();
        EXPECT_EQ(t.wealth, wealth);
        EXPECT_EQ(t.cardBack, 7u);
        EXPECT_EQ(t.soundOn, 0u);
        for (const std::uint32_t on : {t.flipSounds, t.casinoMode, t.doubleUp, t.progressive}) {
            // On means all 32 bits set. A plain 1 would complement to 4294967294, still nonzero
            // and so still on.
            EXPECT_EQ(on, switchOn);
            EXPECT_EQ(~on, 0u);  // complemented, it is off
        }
        EXPECT_EQ(t.denomination, 7u);
        EXPECT_EQ(t.variation, static_cast<std::uint32_t>(TensOrBetter));
        EXPECT_EQ(t.betSize, 4u);
    }
}

TEST_F(Preferences, WealthTextForms) {
    // An empty or wordy value gives 0, not the default of 2000, because the key is present. "-1"
    // is negated within 32 bits and becomes 4294967295.
    const struct {
        const char* text;
        std::uint32_t cents;
    } cases[] = {
        {"  +1234abc", 1234},
        {"dollars", 0},
        {"", 0},
        {"-1", 4294967295u},
        {"123456789", 123456789},
        {"1234567890", 1234567890},
        {"4294967295", 4294967295u},
        {"4294967296", 4294967295u},  // beyond 32 bits: saturates, never wraps to a few cents
        {"99999999999999", 4294967295u},
    };
    for (const auto& c : cases) {
        writeFile(iniPath(), std::string("[Stats]\nWealth=") + c.text + "\n");
        loadPreferences();
        EXPECT_EQ(state.table.wealth, c.cents) << '"' << c.text << '"';
    }
}

TEST_F(Preferences, HandEditedValuesOutOfRangeFallBackToTheirDefaults) {
    // Rows come in pairs at each limit: 7 is the last card back and 8 falls back to 0. Switches
    // have no such limit, as a nonzero number turns them fully on: 4294967296 saturates and stays
    // on, where wrapping would give 0, off.
    const struct {
        const char* line;
        std::uint32_t TableState::*field;
        std::uint32_t expected;
    } cases[] = {
        {"CardBack=7", &TableState::cardBack, 7},
        {"CardBack=8", &TableState::cardBack, 0},
        {"CardBack=-1", &TableState::cardBack, 0},
        {"DenomNum=7", &TableState::denomination, 7},
        {"DenomNum=8", &TableState::denomination, 2},
        {"DenomNum=99999999999", &TableState::denomination, 2},
        {"GameNum=5", &TableState::variation, 5},
        {"GameNum=6", &TableState::variation, 0},
        {"BetSize=4", &TableState::betSize, 4},
        {"BetSize=5", &TableState::betSize, 0},
        {"Sound=1", &TableState::soundOn, switchOn},
        {"Sound=0", &TableState::soundOn, 0},
        {"Sound=off", &TableState::soundOn, 0},  // a present key without digits reads as 0
        {"Flip=-7", &TableState::flipSounds, switchOn},
        {"Casino=2", &TableState::casinoMode, switchOn},
        {"Double=65535", &TableState::doubleUp, switchOn},
        {"Progressive=4294967296", &TableState::progressive, switchOn},
    };
    for (const auto& c : cases) {
        writeFile(iniPath(), std::string("[Prefs]\n") + c.line + "\n");
        // Without this a rejected value could pass by leaving the field from the row before.
        scribbleOverTable();
        loadPreferences();
        EXPECT_EQ(state.table.*c.field, c.expected) << c.line;
    }
}

// Sections and keys match without regard to case and keep their spelling in the file. DenomNum
// stays where it stands, while the missing keys follow it in the usual save order, with the file's
// CR LF endings.
TEST_F(Preferences, SaveKeepsUnrelatedLinesCrLfAndTheFirstOfDuplicates) {
    writeFile(iniPath(),
              "; my notes\r\n"
              "[Window]\r\n"
              "Wealth=keep\r\n"
              "[stats]\r\n"
              "wealth=700\r\n"
              "Wealth=900\r\n"
              "[Prefs]\r\n"
              "Theme=dark\r\n"
              "DenomNum=4\r\n");
    loadPreferences();
    EXPECT_EQ(state.table.wealth, 700u);
    EXPECT_EQ(state.table.denomination, 4u);
    state.table.wealth = 650;
    savePreferences();
    EXPECT_EQ(readFile(iniPath()),
              "; my notes\r\n"
              "[Window]\r\n"
              "Wealth=keep\r\n"
              "[stats]\r\n"
              "wealth=650\r\n"
              "Wealth=900\r\n"
              "[Prefs]\r\n"
              "Theme=dark\r\n"
              "DenomNum=4\r\n"
              "CardBack=0\r\n"
              "Sound=4294967295\r\n"
              "Flip=0\r\n"
              "Casino=0\r\n"
              "Double=0\r\n"
              "Progressive=0\r\n"
              "GameNum=0\r\n"
              "BetSize=0\r\n");
}

TEST_F(Preferences, SaveLeavesOnlyTheFileInTheFolder) {
    // The first save creates the file and the second replaces an existing one; neither may leave
    // another entry behind.
    savePreferences();
    savePreferences();
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(configFolder())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{preferencesFileName});
}

TEST_F(Preferences, AnUnwritableFileIsIgnoredAndReadsAsDefaults) {
    // A folder under the file's name can be neither read as text nor replaced by a file, so both
    // the save and the load meet a failure.
    fs::create_directory(iniPath());
    state.table.wealth = 1;
    savePreferences();
    EXPECT_TRUE(fs::is_directory(iniPath()));
    loadPreferences();
    EXPECT_EQ(state.table.wealth, 2000u);
    EXPECT_EQ(state.table.denomination, 2u);
}

}  // namespace
}  // namespace zarvik
