// Where each picture stands on the card sheet, and which suit each face row shows.
#pragma once

namespace zarvik::cardsheet {

inline constexpr int sheetWidth = 780;
inline constexpr int sheetHeight = 400;
inline constexpr int cellWidth = 60;
inline constexpr int cellHeight = 80;
inline constexpr int rankCount = 13;
inline constexpr int suitCount = 4;
inline constexpr int backCount = 8;
inline constexpr int backRowTop = 320;
inline constexpr int bannerLeft = 480;
inline constexpr int bannerTop = 320;
inline constexpr int bannerWidth = 214;
inline constexpr int bannerHeight = 54;
inline constexpr int jokerLeft = 720;
inline constexpr int jokerTop = 320;

enum class Suit { Spade, Heart, Club, Diamond };

// Face row s shows suitOfRow[s]; black and red rows alternate.
inline constexpr Suit suitOfRow[suitCount] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};

inline constexpr bool isRed(Suit s) { return s == Suit::Heart || s == Suit::Diamond; }

// Rank index 0 Ace .. 12 King, as printed in the card corners.
inline constexpr const char* rankLabel[rankCount] = {"A", "2", "3", "4", "5", "6", "7",
                                                     "8", "9", "10", "J", "Q", "K"};

}  // namespace zarvik::cardsheet
