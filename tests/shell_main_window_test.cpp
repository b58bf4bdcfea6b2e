// Start-up, shut-down, the button sets, repainting and the routing of events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "play/play_control.h"
#include "shell/resources/menu_template.h"
#include "tests/shell_fixture.h"

namespace zarvik {
namespace {

using platform::Event;
using platform::EventKind;

// Runs the whole program on the recording platform and checks what start-up, event routing and
// shut-down leave in the log, the global state and the files. A test first writes the preferences
// or statistics it needs, because the program reads them while starting, then queues its events
// and calls run. Without a close request the window is still there after run returns, so state and
// buttons can be inspected.
class MainWindowTest : public test::ShellTest {};

TEST_F(MainWindowTest, FirstStartShowsTheStandardTableCentredOnTheScreen) {
    recorder.pendingEvents.push_back(Event(EventKind::Paint));
    run();
    // 192,144 is what centring 640x480 on a 1024x768 screen gives: (1024 - 640) / 2 and (768 -
    // 480) / 2.
    EXPECT_EQ(recorder.entries({"createMainWindow"}),
              (std::vector<std::string>{"createMainWindow \"Zarvik\" 192,144 640x480 icon 1100 menu 1401"}));
    // Relies on the handles standing in the same order as the button table.
    for (int i = 0; i < buttonCount; ++i) {
        EXPECT_EQ(recorder.buttonVisible(buttonHandles[i]), !buttonTable[i].casino) << i;
        EXPECT_EQ(recorder.buttonCaption(buttonHandles[i]), buttonTable[i].caption);
    }
    EXPECT_TRUE(recorder.mainWindowVisible());
    EXPECT_EQ(state.table.wealth, 2000u);
    EXPECT_EQ(state.lastHand, (LastHand{36, 40, 44, 48, 0}));
    EXPECT_EQ(state.table.cardRowY, 80);
    EXPECT_EQ(state.deck.deckSize, 52u);
}

TEST_F(MainWindowTest, WindowPositionRoundsDownAndMayBeNegative) {
    // One pixel smaller than the window each way: -1 halved must give -1, where plain integer
    // division would give 0.
    recorder.screen = {639, 479};
    run();
    EXPECT_EQ(recorder.entries({"createMainWindow"})[0].substr(0, 32), "createMainWindow \"Zarvik\" -1,-1 ");
}

TEST_F(MainWindowTest, CasinoOptionShowsOnlyTheCasinoButtons) {
    // A switch that is on is stored as 4294967295, all 32 bits set.
    writeIni("[Prefs]\nCasino=4294967295\n");
    run();
    for (int i = 0; i < buttonCount; ++i) EXPECT_EQ(recorder.buttonVisible(buttonHandles[i]), buttonTable[i].casino) << i;
    EXPECT_EQ(state.table.cardRowY, 160);
}

TEST_F(MainWindowTest, TheRecordLoadedIsTheOneOfTheStoredMachine) {
    writeStatisticsFile();
    // "$5", Deuces wild, both switches: machine 5*32 + 4*4 + 3 = 179.
    writeIni("[Prefs]\nDenomNum=5\nGameNum=4\nDouble=4294967295\nProgressive=4294967295\n");
    // A machine's record takes 256 bytes of 4-byte words and the credits are word 8, so this
    // writes at 179 * 256 + 32 = 45856.
    putWord(179 * 256 + 8 * 4, 77);  // credits
    run();
    EXPECT_EQ(state.record.credits(), 77u);
    // Start-up seeds the random numbers from the platform's tick.
    EXPECT_EQ(state.table.rngSeed, recorder.tick);
}

TEST_F(MainWindowTest, ShutDownWritesTheRecordAndThePreferencesThenReleasesAndQuits) {
    writeStatisticsFile();
    recorder.tick = 1234;
    // Change state through the real handlers: bet, then close.
    const int code = run({press(BetButton), Event(EventKind::CloseRequest)});
    EXPECT_EQ(code, 0);
    EXPECT_NE(readIni().find("BetSize=1"), std::string::npos);
    EXPECT_NE(readIni().find("Sound=4294967295"), std::string::npos);
    EXPECT_NE(readIni().find("GameNum=0"), std::string::npos);
    EXPECT_NE(readIni().find("Wealth=2000"), std::string::npos);
    const auto& log = recorder.log();
    // The tail from here on fixes the order of the end: the window is destroyed, its surface
    // released, and the quit message posted last.
    const auto destroy = std::find(log.begin(), log.end(), "destroyWindow");
    ASSERT_NE(destroy, log.end());
    const std::vector<std::string> tail(destroy, log.end());
    EXPECT_EQ(tail.back(), "postQuit 0");
    EXPECT_EQ(tail[tail.size() - 2], "releaseWindowSurface window");
    EXPECT_FALSE(recorder.mainWindowExists());
}

TEST_F(MainWindowTest, ShutDownSavesTheCreditsOfTheMachine) {
    writeStatisticsFile();
    writeIni("[Prefs]\nCasino=4294967295\n");
    run({press(InsertButton), press(InsertButton), Event(EventKind::CloseRequest)});
    const auto bytes = readStatisticsFile();
    // 25 cents, Jacks or better, no switches: machine 64.
    EXPECT_EQ(wordAt(bytes, 64 * 256 + 9 * 4), 2u) << "coins in stay in the machine";
    // Two quarters leave the wealth when inserted: 2000 - 2 * 25 = 1950.
    EXPECT_NE(readIni().find("Wealth=1950"), std::string::npos);
}

// A dealt hand waits for the draw, and in that state the close request brings a message box
// instead of the shut-down steps.
TEST_F(MainWindowTest, CloseDuringAGameIsRefusedAndTheWindowStays) {
    run({press(DealButton), Event(EventKind::CloseRequest)});
    EXPECT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(recorder.entries({"messageBox"}),
              (std::vector<std::string>{
                  "messageBox \"NOT RIGHT NOW!\" \"Please complete this game first.\" stop application"}));
    EXPECT_TRUE(recorder.mainWindowExists());
    EXPECT_TRUE(recorder.entries({"postQuit"}).empty());
}

TEST_F(MainWindowTest, MissingCardSheetShowsTheFatalBoxAndEndsWithStatusZero) {
    // The fixture's set-up has written a sheet, so it must be taken away again.
    std::remove("CARD.PCX");
    writeStatisticsFile();
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(recorder.entries({"messageBox"}),
              (std::vector<std::string>{"messageBox \"FATAL ERROR!\" \"Unable to open palette.\" stop system"}));
    EXPECT_TRUE(recorder.entries({"createButton", "showWindow", "runMessageLoop"}).empty());
    EXPECT_FALSE(std::ifstream(iniPath()).good()) << "nothing is saved";
}

TEST_F(MainWindowTest, PaintAndFocusRepaintTheWholeTable) {
    for (EventKind kind : {EventKind::Paint, EventKind::FocusGained, EventKind::FocusLost, EventKind::QueryNewPalette,
                           EventKind::PaletteChanged}) {
        // Each round starts the program anew in the same test. State, log and queue are cleared
        // first so that the counts below belong to this round alone.
        resetProgramState();
        recorder.clearLog();
        recorder.pendingEvents.clear();
        run({Event(kind)});
        const auto fills = recorder.entries({"fillRect window 0,0,640,458"});
        // Exactly one fill and five card blits for the entire run means that start-up itself draws
        // neither.
        EXPECT_EQ(fills.size(), 1u);
        EXPECT_EQ(recorder.entries({"stretchBlt"}).size(), 5u);
    }
}

TEST_F(MainWindowTest, ButtonsAndClicksReachTheirEntryPoints) {
    writeIni("[Prefs]\nSound=0\n");
    // The first two clicks hit the first card and cancel out, the third hits the second card, so
    // one card ends up face down.
    run({press(DealButton), Event::leftButtonDown(64, 160), Event::leftButtonDown(64, 160),
         Event::leftButtonDown(192, 160)});
    EXPECT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(state.slots[0].faceDown, 0u) << "a double click toggles twice";
    EXPECT_EQ(state.slots[1].faceDown, 1u);
    EXPECT_EQ(recorder.buttonCaption(buttonHandles[DealButton]), "Draw cards");
}

TEST_F(MainWindowTest, CasinoButtonsRouteToTheirSlots) {
    writeIni("[Prefs]\nCasino=4294967295\nSound=0\n");
    run({press(InsertButton), press(DealDrawButton), press(DiscardButton3)});
    EXPECT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(state.slots[2].faceDown, 1u);
    EXPECT_EQ(state.slots[0].faceDown, 0u);
}

// Seven coins are more than the five a game takes. The whole seven go back, not just the excess: 3
// + 7 = 10 credits and no coins in.
TEST_F(MainWindowTest, ARecordWithMoreCoinsThanAGameHoldsGivesThemBack) {
    writeStatisticsFile();
    putWord(64 * 256 + 9 * 4, 7);  // coins in
    putWord(64 * 256 + 8 * 4, 3);  // credits
    run();
    EXPECT_EQ(state.record.coinsIn(), 0u);
    EXPECT_EQ(state.record.credits(), 10u);
}

}  // namespace
}  // namespace zarvik
