// The card row: one card, the five cards of the hand, the banner and its blank.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "platform/types.h"

namespace zarvik {

inline constexpr std::array<int, 5> cardX = {4, 132, 260, 388, 516};
inline constexpr int cardWidth = 120;
inline constexpr int cardHeight = 160;
inline constexpr int cardRowYStandard = 80;
inline constexpr int cardRowYCasino = 160;

// Cells of the card sheet: shown at twice their size on the table.
inline constexpr int sheetCellWidth = 60;
inline constexpr int sheetCellHeight = 80;
inline constexpr int sheetBackRowY = 320;
inline constexpr int cardBackCount = 8;
inline constexpr platform::Rect sheetBanner{480, 320, 694, 374};
inline constexpr int sheetJokerX = 720;

// The banner's place on the table, relative to the card row's top.
inline constexpr int bannerLeft = 210;
inline constexpr int bannerTopOffset = 53;
inline constexpr int bannerWidth = 214;
inline constexpr int bannerHeight = 54;

platform::Rect bannerArea(int cardRowY);
platform::Rect cardRect(std::uint32_t position, int cardRowY);
// The sheet cell a slot shows: its back when face down, else the joker or its face.
platform::Rect sheetCellFor(const HandSlot& slot, std::uint32_t cardBack);

void drawCard(const HandSlot& slot, std::uint32_t position);
void drawHand();
void eraseBanner();
void drawBanner();

}  // namespace zarvik
