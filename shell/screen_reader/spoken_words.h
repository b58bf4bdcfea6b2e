// What each step of play announces to a screen reader.
#pragma once

#include <cstdint>
#include <string>

#include "play/play_events.h"
#include "presentation/card_words.h"

namespace zarvik {

// The announcements, one per step.
std::string dealtText(const FiveCards& cards, std::uint32_t variation, std::int32_t minPairRank);
std::string markingText(CardCode card, std::uint32_t variation, bool kept);
std::string drawnText(const FiveCards& cards, std::uint32_t variation, std::int32_t minPairRank, std::uint32_t won);
std::string doubleOfferText(std::uint32_t win);
std::string doubleDealtText(CardCode dealer, std::uint32_t variation);
std::string doublePickText(CardCode picked, std::uint32_t variation, DoubleOutcome outcome, std::uint32_t win);
std::string collectedText(std::uint32_t coins);

}  // namespace zarvik
