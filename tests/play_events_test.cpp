// What play announces to its watcher, on the whole program: the table's setting from every
// step that changes it, the marking, and which hold a button draws.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/program_state.h"
#include "play/play_control.h"
#include "play/play_events.h"
#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_template.h"
#include "tests/shell_fixture.h"

namespace zarvik {
namespace {

using platform::DialogStep;
using platform::Event;

// Keeps what it is told.
class PlayLog final : public PlayEvents {
public:
    // Appending keeps the whole sequence: told() reads the newest entry, and the first test walks
    // all of them for repeats.
    void tableChanged(const TableSetting& table) override { settings.push_back(table); }
    void dealt(const DealtHand& deal) override {
        dealtCoins.push_back(deal.coins);
        deals.push_back(deal);
    }
    void beforeLastReveal() override {}
    void markingChanged(std::uint32_t kept) override { markings.push_back(kept); }
    void drawn(std::uint32_t held, std::uint32_t) override { drawnHolds.push_back(held); }
    void doubleOffered(std::uint32_t, std::uint32_t) override {}
    void doubleDealt(CardCode) override {}
    void doubleResolved(DoubleOutcome, std::uint32_t) override {}
    void gameEnded(std::uint32_t) override {}

    std::vector<TableSetting> settings;
    std::vector<std::uint32_t> dealtCoins;
    std::vector<DealtHand> deals;
    std::vector<std::uint32_t> markings;
    std::vector<std::uint32_t> drawnHolds;
};

class PlayEventsTest : public test::ShellTest {
protected:
    // The log is a member of the test, so play has to let go of it before the test object is
    // destroyed. Unhooking comes before the base teardown so that nothing done there is reported
    // to the log.
    void TearDown() override {
        watchPlay(nullptr);
        ShellTest::TearDown();
    }
    // The program runs its start-up, then play is watched by the log alone.
    void start(const std::string& ini) {
        // Both files are written before run() so that start-up finds them. The log is attached
        // only afterwards, so it starts with the setting a new watcher is told, not with what
        // start-up did.
        writeStatisticsFile();
        writeIni(ini);
        run();
        watchPlay(&log);
    }
    void send(const Event& event) { recorder.deliver(event); }
    // Aims at the middle of a card: cards are 120 wide and 160 high, 128 apart, the first at x =
    // 4. Slot 1 is clicked at x = 4 + 128 + 60 = 192. The row's top is read from the table at each
    // click because it differs between the two tables.
    void clickCard(std::uint32_t slot) {
        send(Event::leftButtonDown(static_cast<std::uint16_t>(4 + 128 * slot + 60),
                                   static_cast<std::uint16_t>(state.table.cardRowY + 80)));
    }
    // Queues the answers for a dialog that a later command opens, so it has to be called before
    // that command is sent.
    void script(std::vector<DialogStep> steps) { recorder.dialogScripts.push_back(std::move(steps)); }
    // Needs at least one setting in the log; start() provides it, since a new watcher is told at
    // once.
    const TableSetting& told() const { return log.settings.back(); }

    PlayLog log;
};

TEST_F(PlayEventsTest, TheTableSettingIsToldFromEveryStepThatChangesIt) {
    // BetSize counts from zero, so 2 means the three coins expected below.
    start("[Prefs]\nSound=0\nBetSize=2\nProgressive=4294967295\n[Stats]\nWealth=100000\n");
    ASSERT_EQ(log.settings.size(), 1u) << "a new watcher is told the setting at once";
    EXPECT_TRUE(told().progressive);
    EXPECT_EQ(told().coins, 3u);
    EXPECT_EQ(told().cardRow, (platform::Rect{4, 80, 636, 240}));

    send(press(BetButton));  // Change bet
    EXPECT_EQ(told().coins, 4u);
    // Counted after the bet change and before the deal. The deal adds one entry, for the meter
    // going from 0 to 4, so exactly one more after the click proves that the click added none.
    const std::size_t beforeDeal = log.settings.size();
    send(press(DealButton));
    EXPECT_EQ(told().meter, 4u) << "the bet fed the meter";
    clickCard(0);
    EXPECT_EQ(log.settings.size(), beforeDeal + 1) << "a marking changes no setting";
    send(press(DealButton));  // Draw cards
    EXPECT_EQ(log.dealtCoins, (std::vector<std::uint32_t>{4}));

    // The casino table: between games its bet is the coins in, or without any the last game's.
    script({DialogStep{CasinoBox, {}}, DialogStep{platform::okIdentifier, {}}});
    // The queued steps tick the casino box and confirm. The card row then sits 80 lower, at 160 to
    // 320 instead of 80 to 240.
    send(Event::menuCommand(PreferencesCommand));
    EXPECT_EQ(told().cardRow, (platform::Rect{4, 160, 636, 320}));
    EXPECT_EQ(told().coins, maxCoins) << "no casino game yet: most players play five";
    send(press(InsertButton));
    EXPECT_EQ(told().coins, 1u);
    send(press(InsertButton));
    EXPECT_EQ(told().coins, 2u);
    // The first press deals for the two coins inserted and the second draws.
    send(press(DealDrawButton));
    send(press(DealDrawButton));
    ASSERT_EQ(state.table.gameState, Idle) << "the test wants the game over";
    // With no coins in, the 2 told next can only come from the last game's bet.
    ASSERT_EQ(state.record.coinsIn(), 0u);
    EXPECT_EQ(told().coins, 2u) << "after the game, the bet it was played for";

    // The card back told is the button's distance from the first one, here 3.
    script({DialogStep{FirstCardBackButton + 3, {}}, DialogStep{platform::okIdentifier, {}}});
    send(Event::menuCommand(CardBacksCommand));
    EXPECT_EQ(told().cardBack, 3u);

    script({DialogStep{FirstDenominationButton + 6, {}}, DialogStep{FirstVariationButton + DeucesWild, {}},
            DialogStep{platform::okIdentifier, {}}});
    send(Event::menuCommand(ChooseMachineCommand));
    EXPECT_EQ(told().denomination, 6u);
    EXPECT_EQ(told().variation, DeucesWild);

    // The chosen machine's meter is told as 1 after a single coin, so it does not carry on from
    // the coins fed on the table before.
    send(press(InsertButton));
    EXPECT_EQ(told().meter, 1u);
    send(press(CashOutButton));  // nothing to cash out: credits only
    send(Event::menuCommand(ResetMachineCommand));
    EXPECT_EQ(told().meter, 0u);
    EXPECT_EQ(told().coins, 2u) << "a reset takes the coins in back";

    // Starts at 1 so that each entry has one before it. Two equal neighbours would mean that play
    // reported a change when the setting had stayed the same.
    for (std::size_t i = 1; i < log.settings.size(); ++i)
        EXPECT_FALSE(log.settings[i] == log.settings[i - 1]) << "told " << i << " twice over";
}

TEST_F(PlayEventsTest, AMachineWithoutProgressiveTellsNoMeterThoughItFeedsOne) {
    // BetSize=4 is five coins, hence the 5 in the record below, while the watcher is told 0
    // because no Progressive entry is given.
    start("[Prefs]\nSound=0\nBetSize=4\n[Stats]\nWealth=100000\n");
    EXPECT_FALSE(told().progressive);
    send(press(DealButton));
    EXPECT_EQ(state.record.progressiveMeter(), 5u) << "the bet fed the meter";
    EXPECT_EQ(told().meter, 0u) << "a royal flush here would not collect it";
    ASSERT_EQ(log.deals.size(), 1u);
    EXPECT_EQ(log.deals[0].meterAtDraw, 0u);
    EXPECT_FALSE(log.deals[0].progressive);

    script({DialogStep{ProgressiveBox, {}}, DialogStep{platform::okIdentifier, {}}});
    // The game is finished before the machine is chosen. The queued dialog steps wait through this
    // press, as only the menu command opens a dialog.
    send(press(DealButton));  // Draw cards, ending the game
    send(Event::menuCommand(ChooseMachineCommand));
    EXPECT_TRUE(told().progressive);
    send(press(DealButton));
    ASSERT_EQ(log.deals.size(), 2u);
    // The record is read after the deal, so equality means that the meter told with the hand
    // already includes this bet's coins.
    EXPECT_EQ(log.deals[1].meterAtDraw, state.record.progressiveMeter());
    EXPECT_TRUE(log.deals[1].progressive);
}

TEST_F(PlayEventsTest, TheMarkingAndTheHoldEachButtonDrawsAreTold) {
    start("[Prefs]\nSound=0\n[Stats]\nWealth=100000\n");
    EXPECT_EQ(holdDrawnBy(DealButton), std::nullopt) << "between games no button draws";
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, Drawing);
    clickCard(1);
    clickCard(3);
    clickCard(1);
    // Bit n stands for slot n and is set while that card is kept. From 11111, clicking slot 1
    // gives 11101, slot 3 gives 10101, and slot 1 again restores its bit: 10111.
    EXPECT_EQ(log.markings, (std::vector<std::uint32_t>{0b11101, 0b10101, 0b10111}));
    EXPECT_EQ(holdDrawnBy(DealButton), 0b10111u) << "Draw cards";
    // A hold of 0 keeps no card, whatever is marked. That differs from nullopt, which means the
    // button draws nothing.
    EXPECT_EQ(holdDrawnBy(BetButton), 0u) << "Reject all";
    EXPECT_EQ(holdDrawnBy(InsertButton), std::nullopt);
    send(press(DealButton));
    EXPECT_EQ(log.drawnHolds, (std::vector<std::uint32_t>{0b10111}));
}

}  // namespace
}  // namespace zarvik
