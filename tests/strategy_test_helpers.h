// Test helpers for the strategy engine: deals written as text, and one prepared game per
// variation for the whole test program, since preparing one scores millions of hands.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "engine/cards.h"
#include "strategy/card_text.h"
#include "strategy/prepared_game.h"

namespace zarvik::test {

// "As Kh Qc Jd JK": five cards in zarvik-odds notation, in the deal's order.
inline std::array<CardCode, handSize> cardsOf(const std::string& text) {
    std::istringstream words(text);
    std::array<CardCode, handSize> cards{};
    for (CardCode& card : cards) {
        std::string word;
        words >> word;
        card = strategy::parseCard(word).value();
    }
    return cards;
}

inline const strategy::PreparedGame& sharedPreparedGame(std::uint32_t variation) {
    static std::map<std::uint32_t, std::unique_ptr<strategy::PreparedGame>> games;
    auto& game = games[variation];
    if (!game) game = std::make_unique<strategy::PreparedGame>(variation);
    return *game;
}

}  // namespace zarvik::test
