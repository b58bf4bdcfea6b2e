// The entry points through which button presses and table clicks reach play control.
// Each looks at the game state, runs at most one action, and refuses silently otherwise.
#pragma once

#include <cstdint>

namespace zarvik {

void onDealButton();
void onBetButton();
void onTableClick(std::uint16_t x, std::uint16_t y);
void onInsert();
void onBetOne();
void onPlayMax();
void onCashOut();
void onDealDraw();
void onDiscard(std::uint32_t slot);

// Coins left in a machine between games by a damaged record (more than a game can hold
// before it deals) go back to its credits. Called after a record is loaded.
void returnStrandedCoins();

}  // namespace zarvik
