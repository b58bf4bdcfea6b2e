// The menu commands, their guards and the dialogs, on the recording platform.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/cash_prizes.h"
#include "engine/random.h"
#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_template.h"
#include "tests/shell_fixture.h"

namespace zarvik {
namespace {

using platform::DialogStep;
using platform::Event;
using platform::EventKind;

// Sends menu commands through the running program and checks the dialogs, state and files that
// follow. Dialogs are answered from scripts, which must be queued before the command that opens
// them, since the dialog runs inside the handling of that command. Some tests call run with the
// command queued; others let run return, clear the log and deliver further events to the window
// that is still open. The constant is what a switch holds in the state when it is on.
constexpr std::uint32_t on = 0xFFFFFFFFu;

// A script is a list of steps for one opening of a dialog, and several scripts are used in the
// order they were added. A step either clicks a control by its identifier or, with identifier 0,
// runs a function while the dialog is open, which is how a test sees changes before the dialog
// closes.
class MenuTest : public test::ShellTest {
protected:
    Event menu(MenuCommand command) const { return Event::menuCommand(command); }
    void script(std::vector<DialogStep> steps) { recorder.dialogScripts.push_back(std::move(steps)); }
    static DialogStep click(int id) { return DialogStep{id, {}}; }
    static DialogStep check(std::function<void()> f) { return DialogStep{0, std::move(f)}; }
    std::size_t count(std::string_view prefix) const { return recorder.entries({prefix}).size(); }
};

TEST_F(MenuTest, GuardedCommandsAreRefusedDuringAGame) {
    writeIni("[Prefs]\nSound=0\n[Stats]\nWealth=50\n");
    // Four presses of the bet button raise the bet from one coin to five. Five quarters cost 125
    // cents against a wealth of 50, so the deal is refused and no game starts.
    run({Event::buttonCommand({}), press(BetButton), press(BetButton), press(BetButton), press(BetButton),
         press(DealButton)});
    ASSERT_EQ(state.table.gameState, Idle) << "50 cents cannot buy five quarters";
    recorder.clearLog();
    // One more press wraps the bet from five coins to one, and 25 cents can be paid.
    recorder.pendingEvents = {press(BetButton), press(DealButton)};  // back to one coin, deal
    recorder.runMessageLoop();
    ASSERT_EQ(state.table.gameState, Drawing);
    for (MenuCommand command : {ResetStatsCommand, ResetMachineCommand, PreferencesCommand, CardBacksCommand,
                                GetMoreCashCommand, ExitCommand, ChooseMachineCommand}) {
        recorder.clearLog();
        recorder.deliver(menu(command));
        // Asks for three kinds of entry at once, so the single message box in the result also
        // proves that no dialog opened and the window was not destroyed.
        EXPECT_EQ(recorder.entries({"messageBox", "dialog open", "destroyWindow"}),
                  (std::vector<std::string>{
                      "messageBox \"NOT RIGHT NOW!\" \"Please complete this game first.\" stop application"}))
            << command;
    }
    // The remaining two commands have no guard and work in the middle of a hand.
    recorder.clearLog();
    script({click(platform::okIdentifier)});
    recorder.deliver(menu(AboutCommand));
    recorder.deliver(menu(ContentsCommand));
    EXPECT_EQ(recorder.entries({"dialog open", "openHelp"}),
              (std::vector<std::string>{"dialog open 0 \"About Zarvik\"", "openHelp zarvik.hlp 1"}));
}

// The limit is 100 cents of wealth: 99 opens the dialog and 100 is refused. The machine's 500
// credits would block the first case if they counted.
TEST_F(MenuTest, GetMoreCashNeedsLessThanOneDollarAndIgnoresCredits) {
    struct Case {
        const char* wealth;
        bool opens;
    } cases[] = {{"99", true}, {"100", false}};
    for (const Case& c : cases) {
        resetProgramState();
        recorder.clearLog();
        writeStatisticsFile();
        putWord(64 * 256 + 8 * 4, 500);  // plenty of credits on the machine
        writeIni(std::string("[Prefs]\nSound=0\n[Stats]\nWealth=") + c.wealth + "\n");
        script({click(platform::cancelIdentifier)});
        recorder.dialogScripts.resize(1);
        run({menu(GetMoreCashCommand)});
        EXPECT_EQ(count("dialog open 1503"), c.opens ? 1u : 0u) << c.wealth;
        EXPECT_EQ(count("messageBox \"NOT RIGHT NOW!\" \"You must have less than one dollar left to go for more cash.\""),
                  c.opens ? 0u : 1u);
        // A refused command opens no dialog and leaves its script unused, so the queue is emptied
        // before another case adds its own.
        recorder.dialogScripts.clear();
    }
}

TEST_F(MenuTest, OnePickPerOpeningWithTwentyDrawsAndItsSounds) {
    writeIni("[Stats]\nWealth=10\n");
    std::uint32_t seedBefore = 0;
    std::uint32_t wealthAfterPick = 0;
    // The seed is noted inside the open dialog, after start-up has set it and before the first
    // pick draws from it.
    script({check([&] { seedBefore = state.table.rngSeed; }), click(FirstNumberButton + 3),
            check([&] { wealthAfterPick = state.table.wealth; }), click(FirstNumberButton + 7),
            click(FirstNumberButton + 3), click(platform::cancelIdentifier)});
    run({menu(GetMoreCashCommand)});
    // Replays the pick on a copy of the seed. The first draw chooses the prize and the other 19
    // belong to the decoys, so both the prize and the final seed can be predicted.
    std::uint32_t seed = seedBefore;
    const std::uint32_t prize = cashPrizes[nextRandom(seed, 7)];
    for (int i = 0; i < 19; ++i) nextRandom(seed, 7);
    EXPECT_EQ(state.table.rngSeed, seed) << "a pick draws exactly twenty numbers";
    EXPECT_EQ(wealthAfterPick, 10 + prize);
    EXPECT_EQ(state.table.wealth, 10 + prize) << "a second click changes nothing";
    EXPECT_EQ(state.table.cashPicked, 0u) << "cleared when the dialog closes";
    EXPECT_EQ(recorder.dialogCaption(FirstNumberButton + 3), "$" + std::to_string(prize / 100));
    // Twenty captions come from the first pick alone; the two later clicks on numbers add none.
    EXPECT_EQ(count("dialog caption"), 20u);
    const auto sounds = recorder.entries({"sound"});
    ASSERT_EQ(sounds.size(), 20u);
    // The picked number comes first with the win sound, followed by 19 decoys with the other one.
    EXPECT_EQ(sounds[0], "sound 1304 sync");
    EXPECT_TRUE(std::all_of(sounds.begin() + 1, sounds.end(), [](const std::string& s) { return s == "sound 1303 sync"; }));
    // The dialog's captions alternate with the decoy sounds, one number at a time.
    const auto turns = recorder.entries({"dialog caption", "sound"});
    // There are 20 captions and 20 sounds in log order. If the 20 even places hold captions, the
    // odd ones must hold the sounds.
    for (std::size_t i = 0; i + 1 < turns.size(); i += 2) EXPECT_EQ(turns[i].substr(0, 14), "dialog caption");
}

TEST_F(MenuTest, ANewOpeningAllowsANewPick) {
    writeIni("[Prefs]\nSound=0\n[Stats]\nWealth=0\n");
    // The first prize would lift the wealth over the one-dollar limit and block the second
    // opening, so the wealth is set back to 0 while the first dialog is still open.
    script({click(FirstNumberButton), check([] { state.table.wealth = 0; }), click(platform::cancelIdentifier)});
    script({click(FirstNumberButton + 19), click(platform::cancelIdentifier)});
    run({menu(GetMoreCashCommand), menu(GetMoreCashCommand)});
    EXPECT_GE(state.table.wealth, 500u);
    // Twenty captions for each of the two openings.
    EXPECT_EQ(count("dialog caption"), 40u);
}

// The checks in the middle of the script run before OK is clicked, so the card row and the buttons
// must have changed at the click itself. The second click on the casino box has to undo both.
TEST_F(MenuTest, PreferencesAreLiveAndCasinoTwiceComesBack) {
    script({check([&] {
                EXPECT_TRUE(recorder.dialogChecked(GeneralSoundsBox));
                EXPECT_FALSE(recorder.dialogChecked(CasinoBox));
            }),
            click(FlipSoundsBox), click(CasinoBox),
            check([&] {
                EXPECT_EQ(state.table.cardRowY, 160);
                EXPECT_TRUE(recorder.buttonVisible(buttonHandles[InsertButton]));
            }),
            click(CasinoBox), click(platform::cancelIdentifier), click(platform::okIdentifier)});
    run({menu(PreferencesCommand)});
    EXPECT_EQ(state.table.flipSounds, on);
    EXPECT_EQ(state.table.casinoMode, 0u);
    EXPECT_EQ(state.table.cardRowY, 80);
    EXPECT_TRUE(recorder.buttonVisible(buttonHandles[DealButton]));
    EXPECT_FALSE(recorder.buttonVisible(buttonHandles[InsertButton]));
    EXPECT_EQ(count("hideWindow"), 3u) << "once at start-up and once per switch";
    EXPECT_EQ(count("dialog end 1"), 1u) << "the cancel key does nothing here";
    // No close request was queued, so the choice reaches the preferences file without a shut-down.
    EXPECT_NE(readIni().find("Flip=4294967295"), std::string::npos);
}

TEST_F(MenuTest, ChosenCardBackShowsOnTheNextFaceDownCard) {
    writeIni("[Prefs]\nSound=0\n");
    script({check([&] { EXPECT_TRUE(recorder.dialogChecked(FirstCardBackButton)); }), click(FirstCardBackButton + 5),
            click(platform::okIdentifier)});
    run({menu(CardBacksCommand)});
    EXPECT_EQ(state.table.cardBack, 5u);
    EXPECT_NE(readIni().find("CardBack=5"), std::string::npos);
    // Drops what the start and the dialog logged, so the first blit found below belongs to the
    // deal.
    recorder.clearLog();
    recorder.deliver(press(DealButton));
    const auto blits = recorder.entries({"stretchBlt"});
    ASSERT_GE(blits.size(), 1u);
    // The source rectangle on the sheet is 60 wide and starts at 300, which is 5 * 60 for back
    // number 5.
    EXPECT_NE(blits[0].find(" 300,320,360,400"), std::string::npos) << blits[0];
}

// Machine numbers are denomination * 32 + variation * 4 + switches, with double-up counting 2:
// quarters at index 2 give 64 for A and 66 for B. Records are switched live while the dialog is
// open, so each look sees the machine chosen by the click before it.
TEST_F(MenuTest, ChoosingAThenBThenABringsBackAsRecordAsAtOpening) {
    writeStatisticsFile();
    putWord(64 * 256 + 8 * 4, 11);   // machine A (25c Jacks): 11 credits
    putWord(66 * 256 + 8 * 4, 22);   // machine B (25c Jacks, double-up): 22 credits
    writeIni("[Prefs]\nCasino=4294967295\nSound=0\n");
    std::vector<std::uint32_t> credits;
    std::vector<std::uint32_t> coinsIn;
    auto look = [&] {
        credits.push_back(state.record.credits());
        coinsIn.push_back(state.record.coinsIn());
    };
    // A change made while the dialog is open is not what the record was at opening.
    script({check([&] { state.record.credits() = 99; }), click(DoubleUpBox), check(look), click(DoubleUpBox), check(look),
            click(FirstVariationButton + static_cast<int>(DeucesWild)), check([&] { EXPECT_EQ(state.deck.deckSize, 52u); }),
            click(FirstVariationButton + static_cast<int>(JokerDeuces)), check([&] { EXPECT_EQ(state.deck.deckSize, 53u); }),
            click(FirstVariationButton + static_cast<int>(JacksOrBetter)), check(look), click(platform::okIdentifier)});
    // Two coins go in before the dialog opens, which writes them to the file.
    run({press(InsertButton), press(InsertButton), menu(ChooseMachineCommand)});
    // The 99 set by hand in memory never returns: double-up on loads B with 22, double-up off
    // loads A again with the 11 it had at opening, and the trip through two other variations ends
    // at 11 too.
    EXPECT_EQ(credits, (std::vector<std::uint32_t>{22, 11, 11}));
    // B has no coins in. The 2 on A were inserted after the file was prepared, so they come back
    // because opening the dialog saved them first.
    EXPECT_EQ(coinsIn, (std::vector<std::uint32_t>{0, 2, 2}));
    EXPECT_EQ(wordAt(readStatisticsFile(), 64 * 256 + 9 * 4), 2u) << "the record in use is written at opening";
    EXPECT_NE(readIni().find("GameNum=0"), std::string::npos);
}

TEST_F(MenuTest, ChooseMachineChecksTheCurrentMachine) {
    // Indexes rather than values: denomination 6 and variation 2, with progressive on and
    // double-up left out, which must show as unchecked.
    writeIni("[Prefs]\nDenomNum=6\nGameNum=2\nProgressive=4294967295\n");
    script({check([&] {
                EXPECT_TRUE(recorder.dialogChecked(FirstDenominationButton + 6));
                EXPECT_FALSE(recorder.dialogChecked(FirstDenominationButton + 2));
                EXPECT_TRUE(recorder.dialogChecked(FirstVariationButton + static_cast<int>(JokerAceKing)));
                EXPECT_TRUE(recorder.dialogChecked(ProgressiveBox));
                EXPECT_FALSE(recorder.dialogChecked(DoubleUpBox));
            }),
            click(FirstDenominationButton + 7), click(platform::okIdentifier)});
    run({menu(ChooseMachineCommand)});
    EXPECT_EQ(state.table.denomination, 7u);
    EXPECT_NE(readIni().find("DenomNum=7"), std::string::npos);
}

TEST_F(MenuTest, ResetStatsClearsEveryMachineAndResetMachineOnlyTheCurrentOne) {
    // Both rounds start from the same fresh file with data in two machines, so the single
    // difference expected is in the machine not in use.
    for (bool everything : {true, false}) {
        resetProgramState();
        recorder.clearLog();
        writeStatisticsFile();
        putWord(64 * 256 + 8 * 4, 11);  // the current machine's credits
        putWord(3 * 256 + 4, 5);        // another machine's meter
        run({menu(everything ? ResetStatsCommand : ResetMachineCommand)});
        state.record.handTotals(5, 1) = 9;
        const auto bytes = readStatisticsFile();
        EXPECT_EQ(state.record.credits(), 0u);
        EXPECT_EQ(state.table.wealth, 2000u) << "the wealth is untouched";
        EXPECT_EQ(wordAt(bytes, 64 * 256 + 8 * 4), 0u);
        // Word 1 of machine 3 is cleared by the full reset and survives the reset of the current
        // machine.
        EXPECT_EQ(wordAt(bytes, 3 * 256 + 4), everything ? 0u : 5u);
        // Resetting zeroes the slots in place and must not shorten the file: 512 * 256 = 131072.
        EXPECT_EQ(bytes.size(), 131072u);
    }
}

// With no hand in play the exit command ends like a close request, with the quit message as the
// last entry.
TEST_F(MenuTest, ExitBetweenGamesEndsTheProgram) {
    EXPECT_EQ(run({menu(ExitCommand)}), 0);
    EXPECT_FALSE(recorder.mainWindowExists());
    EXPECT_EQ(recorder.log().back(), "postQuit 0");
}

}  // namespace
}  // namespace zarvik
