// The one watcher of play, if any, and the table's setting as it was last told.
#include "play/play_events.h"

#include <optional>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "engine/progressive.h"
#include "presentation/card_row.h"

namespace zarvik {

namespace {

PlayEvents* watcher = nullptr;
PlayEvents* listener = nullptr;
std::optional<TableSetting> told;
// The coins of the last deal on the casino table: its bet between games, once the coins of
// the game are gone from the machine.
std::uint32_t lastCasinoBet = maxCoins;

TableSetting settingNow() {
    const TableState& t = state.table;
    TableSetting s;
    s.variation = t.variation;
    s.denomination = t.denomination;
    if (!isOn(t.casinoMode)) {
        s.coins = t.betSize + 1;
    } else {
        s.coins = state.record.coinsIn() != 0 ? state.record.coinsIn() : lastCasinoBet;
    }
    s.meter = meterPaidBy(t.progressive, state.record.progressiveMeter());
    s.progressive = isOn(t.progressive);
    s.cardRow = {cardRect(0, t.cardRowY).left, t.cardRowY, cardRect(handSize - 1, t.cardRowY).right,
                 t.cardRowY + cardHeight};
    s.cardBack = t.cardBack;
    return s;
}

}  // namespace

void watchPlay(PlayEvents* playWatcher) {
    watcher = playWatcher;
    told.reset();
    lastCasinoBet = maxCoins;
    announceTableSetting();
}

PlayEvents* detail::playWatcher() { return watcher; }

void listenToPlay(PlayEvents* playListener) { listener = playListener; }

PlayEvents* detail::playListener() { return listener; }

DealtHand dealOnTable(std::uint32_t coins, std::uint32_t meterAtDraw) {
    if (isOn(state.table.casinoMode)) lastCasinoBet = coins;
    DealtHand deal{state.table.variation, state.table.denomination, coins,
                   meterPaidBy(state.table.progressive, meterAtDraw), {}, isOn(state.table.progressive)};
    for (std::uint32_t i = 0; i < handSize; ++i) deal.cards[i] = state.slots[i].card;
    return deal;
}

void announceTableSetting() {
    if (watcher == nullptr) return;
    const TableSetting now = settingNow();
    if (told == now) return;
    told = now;
    watcher->tableChanged(now);
}

}  // namespace zarvik
