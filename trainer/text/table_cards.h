// Cards written as the table's pictures show them: rank letter and suit symbol, the red
// suits in the cards' red; and holds as five columns of cards and "--".
#pragma once

#include <array>
#include <string>

#include "engine/cards.h"
#include "platform/styled_text.h"
#include "strategy/hold_values.h"

namespace zarvik::trainer {

using strategy::HoldMask;

inline constexpr platform::Rgb ink{0, 0, 0};
inline constexpr platform::Rgb cardRed{208, 0, 0};  // the red of the card pictures
inline constexpr platform::Rgb quietInk{96, 96, 96};
inline constexpr platform::Rgb clubGreen{0, 128, 0};
inline constexpr platform::Rgb diamondBlue{0, 64, 208};

// "A♥", "10♠", "JK" for the joker.
std::string tableCardText(CardCode card);
// The same as runs: the rank in ink, the suit in its colour.
platform::StyledLine tableCard(CardCode card);
// The cards kept in slot order and "--" for each discarded one, each right-aligned in a
// column of three characters.
platform::StyledLine holdCards(const std::array<CardCode, handSize>& cards, HoldMask kept);
// The same as plain text: " A♥  --  -- 10♥  --".
std::string holdText(const std::array<CardCode, handSize>& cards, HoldMask kept);

}  // namespace zarvik::trainer
