// The double-up game: the dealer's card against the one the player picks.
#include "play/double_up.h"

#include <algorithm>

#include "engine/deck.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "engine/random.h"
#include "play/casino_play.h"
#include "play/play_events.h"
#include "play/standard_play.h"
#include "presentation/buttons.h"
#include "presentation/card_row.h"
#include "presentation/panel.h"
#include "presentation/sounds.h"

namespace zarvik {

namespace {

bool soundOn() { return isOn(state.table.soundOn); }
bool casino() { return isOn(state.table.casinoMode); }

// After a won or tied double-up: offer again, or collect a win that can grow no more.
void continueAfterDoubleUp() {
    if (casino()) {
        casinoWin();
    } else {
        standardWin();
    }
}

}  // namespace

// Plays for the unpaid win in `winAmount` with a freshly shuffled deck. Slot 0 is turned up after
// the fill and before the row is drawn, which leaves slots 1 to 4 as the face-down cards open to a
// pick.
void startDoubleUp() {
    shuffleDeck(state.deck, state.table.rngSeed);
    markAllFaceDown(state.slots);
    fillFaceDown(state.slots, state.deck);
    state.slots[0].faceDown = 0;
    drawHand();
    state.table.gameState = DoublePick;
    redrawPanel();
    announce([](PlayEvents& watcher) { watcher.doubleDealt(state.slots[0].card); });
}

std::optional<std::uint32_t> pickSlot(std::optional<std::uint32_t> slot) {
    std::optional<std::uint32_t> pick;
    // The dealer's card is already face up, so a hit on slot 0 gives no pick. Callers pass a slot
    // below handSize, or none.
    if (slot && state.slots[*slot].faceDown == 1) {
        state.slots[*slot].faceDown = 0;
        pick = slot;
    }
    drawHand();
    return pick;
}

void finishPick(std::uint32_t pick) {
    state.table.doublePick = pick;
    if (isOn(state.table.flipSounds)) playSound(ClickSound, PlayMode::Synchronous);
    revealCards();
    resolveDoublePick();
}

void randomPick() {
    // The added 1 steps over the dealer's slot 0: a draw of 0 picks slot 1, and 3 picks slot 4.
    const std::uint32_t pick = nextRandom(state.table.rngSeed, 4) + 1;
    state.slots[pick].faceDown = 0;
    state.table.doublePick = pick;
    drawHand();
    if (soundOn()) playSound(ClickSound, PlayMode::Synchronous);
    revealCards();
    resolveDoublePick();
}

// A tie keeps the win, so one hidden card of equal rank is enough to make this false. Against a
// King (12), hidden cards of ranks 11, 9, 5 and 1 lose for certain; another King among them would
// not.
bool lossIsCertain() {
    const std::uint32_t dealer = doubleRank(state.slots[0].card);
    return std::none_of(state.slots.begin() + 1, state.slots.end(),
                        [&](const HandSlot& slot) { return doubleRank(slot.card) >= dealer; });
}

void checkForLoss() {
    // When every choice loses, a random pick just ends the round; otherwise nothing changes and
    // the player still has to pick.
    if (lossIsCertain()) randomPick();
}

void resolveDoublePick() {
    MachineRecord& r = state.record;
    const std::uint32_t dealer = doubleRank(state.slots[0].card);
    // The remainder keeps the index within 0..4 whatever `doublePick` holds.
    const std::uint32_t player = doubleRank(state.slots[state.table.doublePick % handSize].card);
    ++state.dealerRankCounts[dealer];
    ++state.playerRankCounts[player];
    if (player > dealer) {
        if (soundOn()) playSound(WinSound, PlayMode::Asynchronous);
        // Saturates before capping, so a large win cannot wrap to a small one. With a cap of 1000,
        // a win of 600 becomes 1000.
        r.winAmount() = std::min(saturatingMultiply(r.winAmount(), 2), winCap());
        ++r.doubleWins();
        redrawPanel();
        announce([win = r.winAmount()](PlayEvents& watcher) { watcher.doubleResolved(DoubleOutcome::Won, win); });
        continueAfterDoubleUp();
    } else if (player < dealer) {
        ++r.losingStreak();
        if (casino()) r.coinsIn() = 0;
        r.winAmount() = 0;
        ++r.doubleLosses();
        // A loss bypasses the collect functions, so the game is counted here and the progressive
        // meter stays as it is.
        ++r.gameNumber();
        state.table.gameState = Idle;
        redrawPanel();
        if (!casino()) {
            setCaption(DealButton, "Deal cards");
            setCaption(BetButton, "Change bet");
        }
        announce([](PlayEvents& watcher) {
            watcher.doubleResolved(DoubleOutcome::Lost, 0);
            watcher.gameEnded(0);
        });
    } else {
        // `winAmount` is untouched, so the same stake goes into the next offer.
        ++r.doubleTies();
        redrawPanel();
        announce([win = r.winAmount()](PlayEvents& watcher) { watcher.doubleResolved(DoubleOutcome::Tied, win); });
        continueAfterDoubleUp();
    }
}

}  // namespace zarvik
