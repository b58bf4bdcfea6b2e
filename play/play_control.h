// The entry points through which button presses and table clicks reach play control.
// Each looks at the game state, runs at most one action, and refuses silently otherwise.
#pragma once

#include <cstdint>
#include <optional>

#include "presentation/buttons.h"

namespace zarvik {

void onDealButton();
void onBetButton();
void onTableClick(std::uint16_t x, std::uint16_t y);
// A click on the card in the slot (0..4), as the mouse's on its middle: the keys and the
// trainer's hint take this way.
void onToggleCard(std::uint32_t slot);
void onInsert();
void onBetOne();
void onPlayMax();
void onCashOut();
void onDealDraw();
void onDiscard(std::uint32_t slot);

// The hold a press of the button would draw now (bit i keeps slot i): the marking for a
// draw, nothing kept for Reject all; none when the press draws no cards.
std::optional<std::uint32_t> holdDrawnBy(ButtonId button);

// When a session ends in the middle of a double-up (a signal, a logout, a lost display): a
// win offered for doubling, or staked and not yet picked, is collected as Stop collects it.
// Anything else is left as it is.
void collectForSessionEnd();

// Whether a press of the button now would act: the buttons are never disabled, so a press
// that would do nothing is refused by the handler, and a screen reader is told beforehand.
bool pressActsNow(ButtonId button);

// Whether a press of the button now would do nothing only because the wealth does not
// cover its price: a deal on the standard table, a coin inserted on the casino one.
bool refusedForMoney(ButtonId button);

// Coins left in a machine between games by a damaged record (more than a game can hold
// before it deals) go back to its credits. Called after a record is loaded.
void returnStrandedCoins();

}  // namespace zarvik
