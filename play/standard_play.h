// Standard play: deal, marking by click, draw, reject all, change bet, payout.
#pragma once

#include <cstdint>
#include <optional>

namespace zarvik {

void revealCards();
// Whether the wealth covers the price of a deal at the bet chosen.
bool dealCovered();
void standardDeal();
void standardDraw();
void rejectAll();
void changeBet();
void standardWin();
void collectWin();
// Turns the card in `slot` over, as a click on it does; none: a click beside the cards.
void toggleCard(std::optional<std::uint32_t> slot);
// The slots whose cards show their faces, as bits.
std::uint32_t heldSlots();

// The slot whose card rectangle holds the point strictly inside its edges.
std::optional<std::uint32_t> slotAt(std::uint16_t x, std::uint16_t y);
// The largest win the player could still receive: beyond it, doubling gains nothing.
std::uint32_t winCap();

}  // namespace zarvik
