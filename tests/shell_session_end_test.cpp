// However a session ends it is saved: a signal or a logout saves as the quit does, showing
// nothing; after a crash the journal of the last completed game is applied once at the next
// start, only while the files still hold what it started from; a clean quit leaves the files
// exactly as without the journal, and no journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/program_state.h"
#include "persistence/session_journal.h"
#include "platform/text_file.h"
#include "play/play_control.h"
#include "tests/shell_fixture.h"

namespace zarvik {
namespace {

namespace fs = std::filesystem;
using platform::Event;
using platform::EventKind;

constexpr std::size_t defaultMachineSlot = 64 * 256;  // 25 cents, Jacks or better, no switches
constexpr std::size_t gameNumberWord = 6 * 4;

class SessionEndTest : public test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        writeStatisticsFile();
        recorder.tick = 4321;
        keepSessionJournal(true);
    }
    void TearDown() override {
        keepSessionJournal(false);
        ShellTest::TearDown();
    }
    // A second start of the program in the same folders, as after the first ended.
    int restart(std::vector<Event> events = {}) {
        resetProgramState();
        recorder.startAgain();
        buttonHandles = {};
        return run(std::move(events));
    }
    std::string readFileBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
};

TEST_F(SessionEndTest, ASignalOrLogoutSavesTheSessionAsTheQuitDoesAndShowsNothing) {
    struct Case {
        const char* when;
        std::vector<ButtonId> presses;
        std::uint32_t gamesSaved;
    };
    const Case cases[] = {
        {"between games", {DealButton, DealButton}, 1},
        {"with a deal in play, its bet taken", {DealButton, DealButton, DealButton}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        fs::remove(iniPath());
        writeStatisticsFile();
        std::vector<Event> events;
        for (const ButtonId b : c.presses) events.push_back(press(b));
        events.push_back(Event(EventKind::SessionEnding));
        EXPECT_EQ(restart(events), 0);
        const std::uint32_t wealth = state.table.wealth;
        EXPECT_FALSE(recorder.mainWindowExists());
        EXPECT_EQ(recorder.entries({"postQuit"}), std::vector<std::string>{"postQuit 0"});
        EXPECT_TRUE(recorder.entries({"messageBox"}).empty());
        EXPECT_NE(readIni().find("Wealth=" + std::to_string(wealth) + "\n"), std::string::npos) << readIni();
        EXPECT_EQ(wordAt(readStatisticsFile(), defaultMachineSlot + gameNumberWord), c.gamesSaved);
        EXPECT_FALSE(fs::exists(journalFileName)) << "the saved session left its journal";
    }
}

TEST_F(SessionEndTest, AfterACrashTheJournalBringsBackTheLastCompletedGameOnce) {
    // A game completed and another dealt, then the program is gone without saving.
    run({press(DealButton), press(DealButton), press(DealButton)});
    const std::uint32_t wealthAfterFirst = state.table.wealth + 25;  // the second deal's bet is lost with it
    ASSERT_TRUE(fs::exists(journalFileName));
    EXPECT_EQ(readIni(), "") << "nothing but the journal is written before the session ends";

    restart();
    EXPECT_EQ(state.table.wealth, wealthAfterFirst);
    EXPECT_EQ(state.record.gameNumber(), 1u);
    const auto boxes = recorder.entries({"messageBox"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Zarvik did not end normally last time."), std::string::npos) << boxes[0];
    EXPECT_FALSE(fs::exists(journalFileName)) << "a journal is applied once";
    EXPECT_NE(readIni().find("Wealth=" + std::to_string(wealthAfterFirst) + "\n"), std::string::npos);
    EXPECT_EQ(wordAt(readStatisticsFile(), defaultMachineSlot + gameNumberWord), 1u);

    restart();
    EXPECT_EQ(state.table.wealth, wealthAfterFirst);
    EXPECT_TRUE(recorder.entries({"messageBox"}).empty()) << "applied twice";
}

TEST_F(SessionEndTest, AJournalWhoseFilesHaveChangedSinceIsDropped) {
    struct Case {
        const char* change;
        void (*make)();
    };
    const Case cases[] = {
        {"the wealth", [] { writeIni("[Stats]\nWealth=777\n"); }},
        {"the record", [] { putWord(defaultMachineSlot + gameNumberWord, 9); }},
        {"a damaged journal", [] { std::ofstream(journalFileName, std::ios::app) << "more\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        fs::remove(iniPath());
        writeStatisticsFile();
        restart({press(DealButton), press(DealButton)});
        ASSERT_TRUE(fs::exists(journalFileName));
        c.make();
        const std::string ini = readIni();
        const auto dat = readStatisticsFile();
        restart();
        EXPECT_EQ(recorder.entries({"messageBox"}), std::vector<std::string>{});
        EXPECT_FALSE(fs::exists(journalFileName));
        EXPECT_EQ(readIni(), ini);
        EXPECT_EQ(readStatisticsFile(), dat);
    }
}

TEST_F(SessionEndTest, ACleanQuitLeavesTheFilesAsWithoutTheJournalAndNoJournal) {
    const std::vector<ButtonId> presses = {DealButton, DealButton, BetButton, DealButton, DealButton};
    std::vector<Event> events;
    for (const ButtonId b : presses) events.push_back(press(b));
    events.push_back(Event(EventKind::CloseRequest));
    restart(events);
    EXPECT_FALSE(fs::exists(journalFileName));
    const std::string ini = readIni();
    const auto dat = readStatisticsFile();

    keepSessionJournal(false);
    fs::remove(iniPath());
    writeStatisticsFile();
    restart(events);
    EXPECT_EQ(readIni(), ini);
    EXPECT_EQ(readStatisticsFile(), dat);
}

// A quit whose money cannot be saved says so, and keeps the journal for the next start; at a
// signal nothing is shown, and the next start brings the games back.
TEST_F(SessionEndTest, MoneyThatCouldNotBeSavedIsSaidAndBroughtBackNextTime) {
    for (const EventKind end : {EventKind::CloseRequest, EventKind::SessionEnding}) {
        SCOPED_TRACE(end == EventKind::CloseRequest ? "a quit" : "a signal");
        fs::remove(iniPath());
        writeIni("[Stats]\nWealth=2000\n");
        writeStatisticsFile();
        const platform::WriteAccessCheck previous = platform::setWriteAccessCheck([](const fs::path& path) {
            return path.filename() != "zarvik.ini";  // as on a full disk: the profile is not written
        });
        restart({press(DealButton), press(DealButton), Event(end)});
        platform::setWriteAccessCheck(previous);
        const std::uint32_t wealth = state.table.wealth;
        const auto boxes = recorder.entries({"messageBox"});
        if (end == EventKind::CloseRequest) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].find("Your money or statistics could not be saved"), std::string::npos) << boxes[0];
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        EXPECT_EQ(readIni(), "[Stats]\nWealth=2000\n");
        EXPECT_TRUE(fs::exists(journalFileName));
        restart();
        EXPECT_EQ(state.table.wealth, wealth) << "the money was not brought back";
        EXPECT_EQ(recorder.entries({"messageBox"}).size(), 1u);
    }
}

// A win offered for doubling, or staked and not yet picked, is collected as Stop collects it.
TEST_F(SessionEndTest, AWinInTheDoubleUpIsCollectedFirst) {
    struct Case {
        bool casino;
        std::uint32_t gameState;
        std::uint32_t wealthAfter;
        std::uint32_t creditsAfter;
    };
    const Case cases[] = {
        {false, DoubleOffer, 2000 + 10 * 25, 0},
        {false, DoublePick, 2000 + 10 * 25, 0},
        {true, DoubleOffer, 2000, 10},
        {true, DoublePick, 2000, 10},
        {false, Drawing, 2000, 0},  // a deal in play is left as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.casino) + " " + std::to_string(c.gameState));
        resetProgramState();
        state.table.denomination = 2;
        state.table.wealth = 2000;
        state.table.casinoMode = c.casino ? switchOn : 0;
        state.table.gameState = c.gameState;
        state.record.winAmount() = 10;
        state.record.coinsIn() = c.casino ? 1 : 0;
        createTestGraphics();
        collectForSessionEnd();
        EXPECT_EQ(state.table.wealth, c.wealthAfter);
        EXPECT_EQ(state.record.credits(), c.creditsAfter);
        EXPECT_EQ(state.table.gameState, c.gameState == Drawing ? Drawing : Idle);
    }
}

}  // namespace
}  // namespace zarvik
