// The screen reader's listener to play: each step's words gathered while the step runs and
// said once the event is handled, when what they tell is on the table.
#include "shell/screen_reader/screen_reader.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/program_state.h"
#include "platform/platform.h"
#include "play/play_control.h"
#include "play/play_events.h"
#include "presentation/buttons.h"
#include "shell/screen_reader/spoken_words.h"
#include "shell/screen_reader/table_reading.h"
#include "trainer/at_table/trainer.h"

namespace zarvik {

namespace {

platform::Accessibility* served() { return platform::current().accessibility; }

FiveCards cardsInSlots() {
    FiveCards cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = state.slots[i].card;
    return cards;
}

class ScreenReaderListener final : public PlayEvents {
public:
    void tableChanged(const TableSetting&) override {}
    void dealt(const DealtHand& deal) override {
        deal_ = deal;
        kept_ = allKept;
        atStake_ = false;
        doubleUpOnRow_ = false;
        say(dealtText(deal.cards, deal.variation, state.table.minPairRank));
    }
    void beforeLastReveal() override {}
    void markingChanged(std::uint32_t kept) override {
        for (std::uint32_t i = 0; i < handSize; ++i) {
            const std::uint32_t bit = 1u << i;
            if ((kept ^ kept_) & bit) say(markingText(deal_.cards[i], deal_.variation, (kept & bit) != 0));
        }
        kept_ = kept & allKept;
    }
    void drawn(std::uint32_t, std::uint32_t won) override {
        say(drawnText(cardsInSlots(), state.table.variation, state.table.minPairRank, won));
    }
    void doubleOffered(std::uint32_t win, std::uint32_t) override {
        atStake_ = true;
        say(doubleOfferText(win));
    }
    void doubleDealt(CardCode dealer) override {
        doubleUpOnRow_ = true;
        say(doubleDealtText(dealer, state.table.variation));
    }
    void doubleResolved(DoubleOutcome outcome, std::uint32_t win) override {
        const CardCode picked = state.slots[state.table.doublePick % handSize].card;
        say(doublePickText(picked, state.table.variation, outcome, win));
    }
    void gameEnded(std::uint32_t paid) override {
        // A win never offered for doubling was told with the draw.
        if (atStake_ && paid != 0) say(collectedText(paid));
        atStake_ = false;
    }

    void say(std::string text) { pending_.push_back(std::move(text)); }
    std::vector<std::string> takePending() { return std::exchange(pending_, {}); }
    // A game left in the pick by an earlier run has the double-up's cards on the row too.
    bool doubleUpOnRow() const { return doubleUpOnRow_ || state.table.gameState == DoublePick; }

private:
    static constexpr std::uint32_t allKept = (1u << handSize) - 1;
    DealtHand deal_{};
    std::uint32_t kept_ = allKept;
    bool atStake_ = false;
    bool doubleUpOnRow_ = false;
    std::vector<std::string> pending_;
};

ScreenReaderListener listener;
int eventDepth = 0;

void exposeAll(platform::Accessibility& reader) {
    reader.exposeTable(readTable(listener.doubleUpOnRow()));
    for (int b = 0; b < buttonCount; ++b) {
        reader.setButtonActsNow(buttonHandles[b], pressActsNow(static_cast<ButtonId>(b)));
    }
}

// Says what is pending and shows the table as it is.
void flush() {
    platform::Accessibility* reader = served();
    if (reader == nullptr) return;
    for (const std::string& text : listener.takePending()) reader->announce(text);
    exposeAll(*reader);
}

}  // namespace

void startScreenReader() {
    if (served() == nullptr) return;
    listener = ScreenReaderListener{};
    listenToPlay(&listener);
    // The trainer's words come after the table's of the same event; those of work that ends
    // between events, and those before a question that waits for the player, are said at once.
    setTrainerAnnouncer([](std::string text, bool atOnce) {
        listener.say(std::move(text));
        if (atOnce || eventDepth == 0) flush();
    });
    exposeAll(*served());
}

void stopScreenReader() {
    setTrainerAnnouncer(nullptr);
    listenToPlay(nullptr);
}

bool readAloudForKey(platform::Key key) {
    if (served() == nullptr) return false;
    if (key == platform::characterKey('R')) {
        listener.say(handAgainText(listener.doubleUpOnRow()));
    } else if (key == platform::characterKey('W')) {
        listener.say(wealthAndBetText());
    } else {
        return false;
    }
    return true;
}

void screenReaderNoteRefusal() {
    if (served() != nullptr) listener.say("Not enough money");
}

ScreenReaderEvent::ScreenReaderEvent() { ++eventDepth; }

ScreenReaderEvent::~ScreenReaderEvent() {
    if (--eventDepth == 0) flush();
}

}  // namespace zarvik
