// Keyboard play: each key, in each state of each presentation, takes exactly the steps of the
// button press or card click it stands for, and a key without a button there takes none.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/program_state.h"
#include "platform/recording/recording_platform.h"
#include "presentation/buttons.h"
#include "presentation/graphics_resources.h"
#include "shell/main_window.h"
#include "shell/resources/menu_template.h"
#include "tests/shell_fixture.h"

namespace zarvik {
namespace {

using platform::Event;
using platform::Key;
using platform::characterKey;

// What a key should do in one presentation.
struct Meaning {
    enum Kind { Nothing, Card, Button, ButtonAtOffer } kind = Nothing;
    int which = 0;         // the slot, or the ButtonId
    int atOffer = -1;      // Button: the one pressed instead at the double-up offer
};
constexpr Meaning nothing{};
constexpr Meaning card(int slot) { return {Meaning::Card, slot}; }
constexpr Meaning button(ButtonId id) { return {Meaning::Button, id}; }
constexpr Meaning button(ButtonId id, ButtonId atOffer) { return {Meaning::Button, id, atOffer}; }
constexpr Meaning buttonAtOffer(ButtonId id) { return {Meaning::ButtonAtOffer, id}; }

struct KeyCase {
    const char* name;
    Key key;
    Meaning standard;
    Meaning casino;
};

const KeyCase keyCases[] = {
    {"1", characterKey('1'), card(0), card(0)},
    {"2", characterKey('2'), card(1), card(1)},
    {"3", characterKey('3'), card(2), card(2)},
    {"4", characterKey('4'), card(3), card(3)},
    {"5", characterKey('5'), card(4), card(4)},
    // At the offer the standard table's Return and Space take the win ("Stop"): only Y doubles.
    {"Return", Key::Return, button(DealButton, BetButton), button(DealDrawButton)},
    {"Space", Key::Space, button(DealButton, BetButton), button(DealDrawButton)},
    {"Backspace", Key::Backspace, button(BetButton), nothing},
    {"I", characterKey('I'), nothing, button(InsertButton)},
    {"B", characterKey('B'), nothing, button(BetOneButton)},
    {"M", characterKey('M'), nothing, button(PlayMaxButton)},
    {"C", characterKey('C'), nothing, button(CashOutButton)},
    {"Y", characterKey('Y'), buttonAtOffer(DealButton), buttonAtOffer(DiscardButton1)},
    {"N", characterKey('N'), buttonAtOffer(BetButton), buttonAtOffer(DiscardButton5)},
    {"6", characterKey('6'), nothing, nothing},
    {"Q", characterKey('Q'), nothing, nothing},
};

const char* stateName(GameState s) {
    switch (s) {
        case Idle: return "Idle";
        case Drawing: return "Drawing";
        case DoublePick: return "DoublePick";
        case DoubleOffer: return "DoubleOffer";
    }
    return "?";
}

// Everything a step can change that the recorded calls do not show.
struct Snapshot {
    std::uint32_t gameState, wealth, betSize, doublePick;
    std::array<std::uint32_t, recordWords> record;
    std::vector<std::uint32_t> slots;
    std::vector<std::string> captions;
    bool operator==(const Snapshot&) const = default;
};

struct Outcome {
    std::vector<std::string> log;
    Snapshot after;
};

class KeyboardPlayTest : public test::ShellTest {
protected:
    // A press of a button by its creation order, valid in every run of the program.
    static Event press(ButtonId id) { return Event::buttonCommand(platform::ButtonHandle{std::uint32_t(id) + 1}); }
    // A click near a card's top-left corner: a different point from the key's, inside the card.
    static Event clickOn(int slot, bool casino) {
        return Event::leftButtonDown(std::uint16_t(4 + 128 * slot + 10), std::uint16_t((casino ? 160 : 80) + 10));
    }

    Snapshot snapshot() const {
        Snapshot s{state.table.gameState, state.table.wealth, state.table.betSize, state.table.doublePick,
                   state.record.words, {}, {}};
        for (const HandSlot& slot : state.slots) {
            s.slots.insert(s.slots.end(), {slot.card, slot.faceDown, slot.wild});
        }
        for (int i = 0; i < buttonCount; ++i) s.captions.push_back(run_->buttonCaption(buttonHandles[i]));
        return s;
    }

    // A fresh program on a double-up machine, played to `wanted` by real presses.
    void startIn(bool casino, GameState wanted) {
        resetProgramState();
        graphics = GraphicsResources{};
        buttonHandles = {};
        run_ = std::make_unique<platform::RecordingPlatform>();
        run_->tick = 4242;
        platform::install(run_->platform());
        writeIni(std::string("[Prefs]\nSound=4294967295\nFlip=4294967295\nDouble=4294967295\n") +
                 (casino ? "Casino=4294967295\n" : ""));
        runProgram();
        if (casino) {
            state.record.credits() = 10;  // so BET ONE, PLAY MAX and CASH OUT have something to do
            state.record.coinsIn() = 2;   // and DEAL/DRAW deals
        }
        if (wanted == Idle) return;
        run_->deliver(press(casino ? DealDrawButton : DealButton));
        ASSERT_EQ(state.table.gameState, Drawing);
        if (wanted == Drawing) return;
        // Four aces and a king, all kept: the draw wins and offers the double-up.
        const CardCode winning[] = {0, 1, 2, 3, 48};
        for (std::size_t i = 0; i < handSize; ++i) state.slots[i] = HandSlot{winning[i], 0, 0};
        run_->deliver(press(casino ? DealDrawButton : DealButton));
        ASSERT_EQ(state.table.gameState, DoubleOffer);
        if (wanted == DoubleOffer) return;
        run_->deliver(press(casino ? DiscardButton1 : DealButton));
        ASSERT_EQ(state.table.gameState, DoublePick);
    }

    // What one event (or none) does from that starting point.
    Outcome outcome(bool casino, GameState from, std::optional<Event> event) {
        startIn(casino, from);
        run_->clearLog();
        if (event) run_->deliver(*event);
        return {run_->log(), snapshot()};
    }

    std::optional<Event> expectedEvent(const Meaning& meaning, bool casino, GameState from) {
        switch (meaning.kind) {
            case Meaning::Nothing: return std::nullopt;
            case Meaning::Card: return clickOn(meaning.which, casino);
            case Meaning::Button:
                return press(ButtonId(from == DoubleOffer && meaning.atOffer >= 0 ? meaning.atOffer : meaning.which));
            case Meaning::ButtonAtOffer:
                if (from != DoubleOffer) return std::nullopt;
                return press(ButtonId(meaning.which));
        }
        return std::nullopt;
    }

    void TearDown() override {
        test::ShellTest::TearDown();
        run_.reset();
    }

    std::unique_ptr<platform::RecordingPlatform> run_;
};

TEST_F(KeyboardPlayTest, EveryKeyTakesTheStepsOfItsButtonOrClickInEveryState) {
    int keysThatActed = 0;
    for (const bool casino : {false, true}) {
        for (const GameState from : {Idle, Drawing, DoublePick, DoubleOffer}) {
            for (const KeyCase& c : keyCases) {
                SCOPED_TRACE(std::string(casino ? "casino " : "standard ") + stateName(from) + ", key " + c.name);
                const Outcome byKey = outcome(casino, from, Event::keyPress(c.key));
                if (HasFatalFailure()) return;
                const Outcome expected =
                    outcome(casino, from, expectedEvent(casino ? c.casino : c.standard, casino, from));
                if (HasFatalFailure()) return;
                EXPECT_EQ(byKey.log, expected.log);
                EXPECT_TRUE(byKey.after == expected.after);
                keysThatActed += !byKey.log.empty();
            }
        }
    }
    // The comparison means something only if the presses themselves act: in the states set up
    // here 43 of them do (every other one is a press its state refuses).
    EXPECT_GE(keysThatActed, 43);
}

TEST_F(KeyboardPlayTest, AStandardGamePlayedFromTheKeyboard) {
    startIn(false, Idle);
    const std::uint32_t wealth = state.table.wealth;
    run_->deliver(Event::keyPress(Key::Backspace));
    EXPECT_EQ(state.table.betSize, 1u) << "Backspace changes the bet";
    run_->deliver(Event::keyPress(Key::Return));
    ASSERT_EQ(state.table.gameState, Drawing);
    EXPECT_EQ(state.table.wealth, wealth - 50);
    run_->deliver(Event::keyPress(characterKey('2')));
    run_->deliver(Event::keyPress(characterKey('4')));
    run_->deliver(Event::keyPress(characterKey('4')));
    run_->deliver(Event::keyPress(characterKey('5')));
    std::vector<std::uint32_t> marks;
    for (const HandSlot& slot : state.slots) marks.push_back(slot.faceDown);
    EXPECT_EQ(marks, (std::vector<std::uint32_t>{0, 1, 0, 0, 1})) << "a key twice keeps its card";
    EXPECT_EQ(run_->buttonCaption(buttonHandles[DealButton]), "Draw cards");
    run_->deliver(Event::keyPress(Key::Space));
    EXPECT_NE(state.table.gameState, Drawing);
    EXPECT_EQ(state.record.gameNumber() + (state.table.gameState == DoubleOffer ? 1u : 0u), 1u);
}

TEST_F(KeyboardPlayTest, YesAndNoAnswerTheCasinoOfferOnly) {
    startIn(true, DoubleOffer);
    const std::uint32_t credits = state.record.credits(), win = state.record.winAmount();
    ASSERT_GT(win, 0u);
    run_->deliver(Event::keyPress(characterKey('N')));
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.record.credits(), credits + win);
    EXPECT_EQ(run_->buttonCaption(buttonHandles[DiscardButton5]), "DISCARD");

    startIn(true, DoubleOffer);
    run_->deliver(Event::keyPress(characterKey('Y')));
    EXPECT_EQ(state.table.gameState, DoublePick);
    EXPECT_EQ(run_->buttonCaption(buttonHandles[DiscardButton1]), "DISCARD");
}

TEST_F(KeyboardPlayTest, ReturnAtTheStandardOfferTakesTheWinAndOnlyYDoubles) {
    startIn(false, DoubleOffer);
    const std::uint32_t wealth = state.table.wealth, win = state.record.winAmount();
    ASSERT_GT(win, 0u);
    run_->deliver(Event::keyPress(Key::Return));
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.table.wealth, wealth + win * 25);
    EXPECT_EQ(state.record.doubleWins() + state.record.doubleLosses() + state.record.doubleTies(), 0u);

    startIn(false, DoubleOffer);
    run_->deliver(Event::keyPress(characterKey('Y')));
    EXPECT_EQ(state.table.gameState, DoublePick);
    EXPECT_EQ(run_->buttonCaption(buttonHandles[DealButton]), "Random pick");
}

TEST_F(KeyboardPlayTest, NoKeyReachesTheTableWhileADialogIsOpen) {
    startIn(false, Idle);
    run_->dialogScripts.push_back({platform::DialogStep{0, [this] {
                                       run_->deliver(Event::keyPress(Key::Return));
                                       run_->deliver(Event::keyPress(Key::Backspace));
                                   }},
                                   platform::DialogStep{platform::okIdentifier, {}}});
    run_->clearLog();
    run_->deliver(Event::menuCommand(AboutCommand));
    EXPECT_EQ(state.table.gameState, Idle);
    EXPECT_EQ(state.table.betSize, 0u);
    EXPECT_TRUE(run_->entries({"sound", "stretchBlt"}).empty());
    run_->deliver(Event::keyPress(Key::Return));
    EXPECT_EQ(state.table.gameState, Drawing) << "once the dialog is closed, keys play again";
}

}  // namespace
}  // namespace zarvik
