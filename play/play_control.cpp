// The entry points through which button presses and table clicks reach play control.
#include "play/play_control.h"

#include <algorithm>

#include "engine/machines.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "engine/progressive.h"
#include "play/casino_play.h"
#include "play/double_up.h"
#include "play/play_events.h"
#include "play/standard_play.h"
#include "presentation/buttons.h"
#include "presentation/card_row.h"
#include "presentation/panel.h"
#include "presentation/sounds.h"

namespace zarvik {

namespace {

TableState& table() { return state.table; }
MachineRecord& record() { return state.record; }
bool soundOn() { return isOn(state.table.soundOn); }

void restoreDiscardCaptions() {
    setCaption(DiscardButton1, "DISCARD");
    setCaption(DiscardButton5, "DISCARD");
}

// One coin more into the game; the fifth coin deals.
void betCoin() {
    record().coinsIn() += 1;
    record().progressiveMeter() = feedMeter(record().progressiveMeter(), 1);
}

// What each button and card click does in the state the game is in.
void pressDeal() {
    switch (table().gameState) {
        case Idle: standardDeal(); break;
        case Drawing: standardDraw(); break;
        case DoublePick: randomPick(); break;
        case DoubleOffer:
            startDoubleUp();
            setCaption(DealButton, "Random pick");
            setCaption(BetButton, "Check for loss");
            break;
        default: break;
    }
}

void pressBet() {
    switch (table().gameState) {
        case Idle: changeBet(); break;
        case Drawing: rejectAll(); break;
        case DoublePick: checkForLoss(); break;
        case DoubleOffer: collectWin(); break;
        default: break;
    }
}

// A click on the card in `slot`, or beside the cards when none.
void clickCard(std::optional<std::uint32_t> slot) {
    if (table().gameState == Drawing) {
        toggleCard(slot);
    } else if (table().gameState == DoublePick) {
        if (const auto pick = pickSlot(slot)) finishPick(*pick);
    }
}

}  // namespace

void onTableClick(std::uint16_t x, std::uint16_t y) {
    clickCard(slotAt(x, y));
    announceTableSetting();
}

void onToggleCard(std::uint32_t slot) {
    if (slot < handSize) clickCard(slot);
    announceTableSetting();
}

namespace {

bool coinCovered() { return table().wealth >= centsPerCoin(table().denomination); }

void insertCoin() {
    if (!pressActsNow(InsertButton)) return;
    table().wealth -= centsPerCoin(table().denomination);
    betCoin();
    if (record().coinsIn() == maxCoins) {
        redrawPanel();
        if (soundOn()) playSound(CoinSound, PlayMode::Synchronous);
        casinoDeal();
    } else {
        if (soundOn()) playSound(CoinSound, PlayMode::Asynchronous);
        redrawPanel();
    }
}

void betOne() {
    if (!pressActsNow(BetOneButton)) return;
    record().credits() -= 1;
    betCoin();
    redrawPanel();
    if (record().coinsIn() == maxCoins) casinoDeal();
}

void playMax() {
    if (!pressActsNow(PlayMaxButton)) return;
    record().progressiveMeter() = feedMeter(record().progressiveMeter(), maxCoins);
    // The coins already in go back to the credits and five credits are taken.
    record().credits() = saturatingAdd(record().credits() - maxCoins, record().coinsIn());
    record().coinsIn() = maxCoins;
    redrawPanel();
    casinoDeal();
}

// Only the credits that fit below the top of the wealth are paid; the rest stay on the
// machine rather than vanish in a saturated sum.
std::uint32_t creditsCashable() {
    if (table().gameState != Idle) return 0;
    const std::uint32_t cents = centsPerCoin(table().denomination);
    const std::uint32_t fit = cents == 0 ? 0 : (maxAmount - table().wealth) / cents;
    return std::min(record().credits(), fit);
}

void cashOut() {
    const std::uint32_t paid = creditsCashable();
    if (paid == 0) return;
    table().wealth += paid * centsPerCoin(table().denomination);
    record().credits() -= paid;
    redrawPanel();
}

}  // namespace

// Each entry point ends by telling the watcher what its step changed of the table's setting.
void onDealButton() {
    if (pressActsNow(DealButton)) pressDeal();
    announceTableSetting();
}

void onBetButton() {
    if (pressActsNow(BetButton)) pressBet();
    announceTableSetting();
}

void onInsert() {
    insertCoin();
    announceTableSetting();
}

void onBetOne() {
    betOne();
    announceTableSetting();
}

void onPlayMax() {
    playMax();
    announceTableSetting();
}

void collectForSessionEnd() {
    if (table().gameState != DoubleOffer && table().gameState != DoublePick) return;
    if (isOn(table().casinoMode)) {
        casinoCollect();
    } else {
        collectWin();
    }
    announceTableSetting();
}

void onCashOut() {
    cashOut();
    announceTableSetting();
}

void onDealDraw() {
    if (pressActsNow(DealDrawButton)) {
        if (table().gameState == Idle) {
            casinoDeal();
        } else {
            casinoDraw();
        }
    }
    announceTableSetting();
}

void onDiscard(std::uint32_t slot) {
    if (slot >= handSize) return;
    const bool acts = pressActsNow(static_cast<ButtonId>(DiscardButton1 + slot));
    if (acts && table().gameState == Drawing) {
        HandSlot& card = state.slots[slot];
        card.faceDown = card.faceDown == 0 ? 1 : 0;
        if (soundOn()) playSound(ClickSound, PlayMode::Asynchronous);
        drawHand();
        announce([](PlayEvents& watcher) { watcher.markingChanged(heldSlots()); });
    } else if (acts && slot == 0) {
        startDoubleUp();
        restoreDiscardCaptions();
    } else if (acts) {
        casinoCollect();
        restoreDiscardCaptions();
    }
    announceTableSetting();
}

std::optional<std::uint32_t> holdDrawnBy(ButtonId button) {
    if (table().gameState != Drawing) return std::nullopt;
    switch (button) {
        case DealButton:      // Draw cards
        case DealDrawButton: return heldSlots();
        case BetButton: return 0;  // Reject all throws all five away
        default: return std::nullopt;
    }
}

void returnStrandedCoins() {
    if (table().gameState != Idle || record().coinsIn() < maxCoins) return;
    record().credits() = saturatingAdd(record().credits(), record().coinsIn());
    record().coinsIn() = 0;
    announceTableSetting();
}

bool refusedForMoney(ButtonId button) {
    if (table().gameState != Idle) return false;
    if (button == DealButton && !isOn(table().casinoMode)) return table().betSize < maxCoins && !dealCovered();
    if (button == InsertButton && isOn(table().casinoMode)) return centsPerCoin(table().denomination) != 0 && !coinCovered();
    return false;
}

bool pressActsNow(ButtonId button) {
    const std::uint32_t now = table().gameState;
    switch (button) {
        case DealButton:
            if (now == Idle) return table().betSize < maxCoins && dealCovered();
            if (now == Drawing) return table().betSize < maxCoins;
            return now == DoublePick || now == DoubleOffer;
        case BetButton:
            // Check for loss picks only when no face-down card could beat the dealer's.
            if (now == DoublePick) return lossIsCertain();
            return now == Idle || now == Drawing || now == DoubleOffer;
        case DiscardButton1:
        case DiscardButton5:
            return now == Drawing || now == DoubleOffer;
        case DiscardButton2:
        case DiscardButton3:
        case DiscardButton4: return now == Drawing;
        case CashOutButton: return creditsCashable() != 0;
        case BetOneButton: return now == Idle && record().credits() >= 1;
        case InsertButton: return now == Idle && centsPerCoin(table().denomination) != 0 && coinCovered();
        case PlayMaxButton: return now == Idle && record().credits() >= maxCoins;
        case DealDrawButton:
            // Only a damaged record could hold a bet outside the five pay rows.
            if (now == Idle) return record().coinsIn() >= 1;
            return now == Drawing && record().coinsIn() >= 1 && record().coinsIn() <= maxCoins;
    }
    return false;
}

}  // namespace zarvik
