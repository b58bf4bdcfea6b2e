// Standard play: deal, marking by click, draw, reject all, change bet, payout.
#include "play/standard_play.h"

#include "engine/deck.h"
#include "engine/evaluator.h"
#include "engine/machines.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "engine/progressive.h"
#include "play/play_events.h"
#include "presentation/buttons.h"
#include "presentation/card_row.h"
#include "presentation/panel.h"
#include "presentation/sounds.h"

namespace zarvik {

namespace {

TableState& table() { return state.table; }
MachineRecord& record() { return state.record; }
bool soundOn() { return isOn(state.table.soundOn); }

// `betSize` counts from zero: 0 is a one-coin bet, 4 a five-coin bet.
std::uint32_t coinsBet() { return table().betSize + 1; }
std::uint32_t cents() { return centsPerCoin(table().denomination); }

void showIdleCaptions() {
    setCaption(DealButton, "Deal cards");
    setCaption(BetButton, "Change bet");
}

}  // namespace

// Slots 0 and 2 face up give binary 101, that is 5. Once `revealCards` has run, the kept cards can
// no longer be told from the new ones, so a caller that needs them reads this first.
std::uint32_t heldSlots() {
    std::uint32_t held = 0;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (state.slots[i].faceDown == 0) held |= 1u << i;
    return held;
}

// Works in two passes: the first finds the last hidden slot, so that the second can announce it
// just before turning it. With nothing hidden, `last` stays at `handSize` and no event is sent.
void revealCards() {
    std::uint32_t last = handSize;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (state.slots[i].faceDown == 1) last = i;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        HandSlot& slot = state.slots[i];
        if (slot.faceDown != 1) continue;
        if (i == last) announce([](PlayEvents& watcher) { watcher.beforeLastReveal(); });
        slot.faceDown = 0;
        drawCard(slot, i);
        if (soundOn()) playSound(FlipSound, PlayMode::Synchronous);
    }
}

// The product saturates, so a price too large for 32 bits can't wrap round to a small one that the
// wealth would seem to cover.
bool dealCovered() { return saturatingMultiply(cents(), coinsBet()) <= table().wealth; }

void standardDeal() {
    // A bet size from a damaged file never reaches the pay rows.
    if (table().betSize >= maxCoins) return;
    if (!dealCovered()) return;
    const std::uint32_t price = saturatingMultiply(cents(), coinsBet());
    eraseBanner();
    shuffleDeck(state.deck, table().rngSeed);
    // Marking every slot face down is what makes `fillFaceDown` deal five new cards and
    // `revealCards` turn up all five.
    markAllFaceDown(state.slots);
    drawHand();
    if (soundOn()) playSound(CoinSound, PlayMode::Synchronous);
    fillFaceDown(state.slots, state.deck);
    announce([](PlayEvents& watcher) {
        // The meter is fed only after the reveal, so the event works out the fed value in advance;
        // the draw pays from that same value.
        watcher.dealt(dealOnTable(coinsBet(), feedMeter(record().progressiveMeter(), coinsBet())));
    });
    revealCards();
    record().winAmount() = 0;
    table().wealth -= price;
    record().progressiveMeter() = feedMeter(record().progressiveMeter(), coinsBet());
    record().lastHandRank() = scoreHand(state.slots, table().variation, table().minPairRank);
    if (record().lastHandRank() != NullHand && soundOn()) playSound(DealtWinSound, PlayMode::Asynchronous);
    table().gameState = Drawing;
    redrawPanel();
    setCaption(DealButton, "Draw cards");
    setCaption(BetButton, "Reject all");
}

void standardDraw() {
    if (table().betSize >= maxCoins) return;
    // Taken before the reveal, which sets every slot face up and would make this 31 whatever was
    // kept.
    const std::uint32_t held = heldSlots();
    fillFaceDown(state.slots, state.deck);
    // The slots already hold the final cards here, while `faceDown` still marks the replaced ones.
    saveLastHand(state.slots, state.lastHand);
    revealCards();
    const std::uint32_t rank = scoreHand(state.slots, table().variation, table().minPairRank);
    record().lastHandRank() = rank;
    if (rank != NullHand && soundOn()) playSound(WinSound, PlayMode::Asynchronous);
    // Losing hands are counted too, under `NullHand`.
    ++record().handTotals(coinsBet(), rank);
    record().winAmount() = winWithBonus(table().variation, coinsBet(), rank,
                                         meterPaidBy(table().progressive, record().progressiveMeter()));
    announce([held](PlayEvents& watcher) { watcher.drawn(held, record().winAmount()); });
    redrawPanel();
    // A loss takes nothing from the wealth here, because the deal has already charged the price.
    if (record().winAmount() != 0) {
        standardWin();
        return;
    }
    ++record().losingStreak();
    ++record().gameNumber();
    table().gameState = Idle;
    redrawPanel();
    showIdleCaptions();
    announce([](PlayEvents& watcher) { watcher.gameEnded(0); });
}

// With all five slots face down, the draw finds a held mask of 0 and replaces the whole hand.
void rejectAll() {
    markAllFaceDown(state.slots);
    drawHand();
    if (soundOn()) playSound(ClickSound, PlayMode::Synchronous);
    standardDraw();
}

// Steps through one to five coins and back to one: `betSize` 4 becomes 5, then 0.
void changeBet() {
    table().betSize += 1;
    if (table().betSize > 4) table().betSize = 0;
    redrawPanel();
}

std::uint32_t winCap() {
    if (isOn(table().casinoMode)) return maxAmount;  // credits hold any 32-bit count
    const std::uint32_t c = cents();
    // Dividing keeps the win times the coin's cents within `maxAmount`; a coin worth 0 cents would
    // divide by zero, so it gets the full limit.
    return c == 0 ? maxAmount : maxAmount / c;
}

// Either leaves the game open in `DoubleOffer` with the win not yet added to the wealth, or
// collects it at once.
void standardWin() {
    // A win at the cap could only be lost by doubling, so it is not offered.
    if (isOn(table().doubleUp) && record().winAmount() < winCap()) {
        table().gameState = DoubleOffer;
        redrawPanel();
        setCaption(DealButton, "Double up");
        setCaption(BetButton, "Stop");
        announce([](PlayEvents& watcher) { watcher.doubleOffered(record().winAmount(), winCap()); });
        return;
    }
    collectWin();
}

// Pays whatever `winAmount` holds now, but the meter follows the rank and the bet of the hand, so
// both must still be those of this game. `winAmount` isn't cleared here: the closing event reads
// it, and the next deal resets it.
void collectWin() {
    table().wealth = saturatingAdd(table().wealth, saturatingMultiply(cents(), record().winAmount()));
    record().progressiveMeter() = meterAfterCollect(record().progressiveMeter(), record().lastHandRank(), coinsBet(),
                                                    table().progressive);
    ++record().gameNumber();
    record().losingStreak() = 0;
    table().gameState = Idle;
    redrawPanel();
    showIdleCaptions();
    announce([](PlayEvents& watcher) { watcher.gameEnded(record().winAmount()); });
}

std::optional<std::uint32_t> slotAt(std::uint16_t x, std::uint16_t y) {
    const int top = table().cardRowY;
    if (!(top < y && y < top + cardHeight)) return std::nullopt;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        // Slot 0 starts at 4 and is 120 wide, so x from 5 to 123 hits it; 124 to 132 hits nothing,
        // and slot 1 begins at 133.
        if (cardX[i] < x && x < cardX[i] + cardWidth) return i;
    }
    return std::nullopt;
}

void toggleCard(std::optional<std::uint32_t> slot) {
    if (slot) {
        HandSlot& hit = state.slots[*slot];
        hit.faceDown = hit.faceDown == 0 ? 1 : 0;
        if (isOn(table().flipSounds)) playSound(ClickSound, PlayMode::Asynchronous);
    }
    drawHand();
    // Sent after the flip, so the mask shows the new marking; a click beside the cards redraws the
    // hand but announces nothing.
    if (slot) announce([](PlayEvents& watcher) { watcher.markingChanged(heldSlots()); });
}

}  // namespace zarvik
