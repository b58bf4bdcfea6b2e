// Casino play: coins in, credits, deal and draw by DEAL/DRAW, payout into the credits.
#include "play/casino_play.h"

#include "engine/deck.h"
#include "engine/evaluator.h"
#include "engine/machines.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "engine/progressive.h"
#include "play/play_events.h"
#include "play/standard_play.h"
#include "presentation/buttons.h"
#include "presentation/card_row.h"
#include "presentation/panel.h"
#include "presentation/sounds.h"

namespace zarvik {

namespace {

bool soundOn() { return isOn(state.table.soundOn); }

}  // namespace

// Runs from Idle, either when the fifth coin goes in or when DEAL/DRAW is pressed with at least
// one coin in. The bet stays in coinsIn for casinoDraw to price.
void casinoDeal() {
    eraseBanner();
    shuffleDeck(state.deck, state.table.rngSeed);
    markAllFaceDown(state.slots);
    drawHand();
    fillFaceDown(state.slots, state.deck);
    // The coins fed the meter as they went in.
    announce([](PlayEvents& watcher) {
        watcher.dealt(dealOnTable(state.record.coinsIn(), state.record.progressiveMeter()));
    });
    revealCards();
    // Clears the previous game's win, which casinoCollect leaves in the record.
    state.record.winAmount() = 0;
    state.record.lastHandRank() = scoreHand(state.slots, state.table.variation, state.table.minPairRank);
    if (state.record.lastHandRank() != NullHand && soundOn()) playSound(DealtWinSound, PlayMode::Asynchronous);
    // From here the same DEAL/DRAW button leads to casinoDraw, and the discard buttons mark cards.
    state.table.gameState = Drawing;
    redrawPanel();
}

void casinoDraw() {
    MachineRecord& r = state.record;
    const std::uint32_t coins = r.coinsIn();
    // Only a damaged record could hold a bet outside the five pay rows.
    if (coins < 1 || coins > maxCoins) return;
    // Read before the discards are replaced and revealed, because the watcher is told the player's
    // choice further down.
    const std::uint32_t held = heldSlots();
    fillFaceDown(state.slots, state.deck);
    saveLastHand(state.slots, state.lastHand);
    revealCards();
    const std::uint32_t rank = scoreHand(state.slots, state.table.variation, state.table.minPairRank);
    r.lastHandRank() = rank;
    if (rank != NullHand && soundOn()) playSound(WinSound, PlayMode::Asynchronous);
    // Losing hands are counted too, under NullHand.
    ++r.handTotals(coins, rank);
    // The meter is only read here; casinoCollect updates it once the win is taken.
    r.winAmount() = winWithBonus(state.table.variation, coins, rank, meterPaidBy(state.table.progressive, r.progressiveMeter()));
    announce([held, won = r.winAmount()](PlayEvents& watcher) { watcher.drawn(held, won); });
    redrawPanel();
    if (r.winAmount() != 0) {
        casinoWin();
        return;
    }
    ++r.losingStreak();
    r.coinsIn() = 0;
    // A lost game is counted here and a won one in casinoCollect, so each game counts once.
    ++r.gameNumber();
    state.table.gameState = Idle;
    redrawPanel();
    announce([](PlayEvents& watcher) { watcher.gameEnded(0); });
}

void casinoWin() {
    // A win at the cap could only be lost by doubling, so it is not offered.
    if (isOn(state.table.doubleUp) && state.record.winAmount() < winCap()) {
        state.table.gameState = DoubleOffer;
        redrawPanel();
        // In DoubleOffer these two buttons answer the offer: onDiscard starts the double-up for
        // the first, collects for the fifth, and then restores both captions.
        setCaption(DiscardButton1, "YES");
        setCaption(DiscardButton5, "NO");
        announce([](PlayEvents& watcher) { watcher.doubleOffered(state.record.winAmount(), winCap()); });
        return;
    }
    casinoCollect();
}

// Also reached from the NO button and from collectForSessionEnd, so it relies only on the record
// and the table.
void casinoCollect() {
    MachineRecord& r = state.record;
    // Must precede the clearing of coinsIn, since the new meter value depends on the bet.
    r.progressiveMeter() = meterAfterCollect(r.progressiveMeter(), r.lastHandRank(), r.coinsIn(), state.table.progressive);
    ++r.gameNumber();
    r.credits() = saturatingAdd(r.credits(), r.winAmount());
    r.coinsIn() = 0;
    r.losingStreak() = 0;
    state.table.gameState = Idle;
    redrawPanel();
    announce([paid = r.winAmount()](PlayEvents& watcher) { watcher.gameEnded(paid); });
}

}  // namespace zarvik
