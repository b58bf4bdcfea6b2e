// The one watcher of play, if any.
#include "play/play_events.h"

#include "engine/program_state.h"

namespace zarvik {

namespace {
PlayEvents* watcher = nullptr;
}

void watchPlay(PlayEvents* playWatcher) { watcher = playWatcher; }

PlayEvents* detail::playWatcher() { return watcher; }

DealtHand dealOnTable(std::uint32_t coins, std::uint32_t meterAtDraw) {
    DealtHand deal{state.table.variation, state.table.denomination, coins, meterAtDraw, {}};
    for (std::uint32_t i = 0; i < handSize; ++i) deal.cards[i] = state.slots[i].card;
    return deal;
}

}  // namespace zarvik
