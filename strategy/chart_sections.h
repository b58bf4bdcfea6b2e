// The sections of a printed chart: deals told apart by the wild cards they hold, as the published cards of wild games are.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/cards.h"

namespace zarvik::strategy {

// Printed top to bottom: the most wild cards first. A game without wild cards has one
// section, with no name.
std::uint32_t sectionCount(std::uint32_t variation);
// "Two deuces", "No wild cards", "With the joker"; empty for a game without wild cards.
std::string sectionName(std::uint32_t variation, std::uint32_t section);
// The wild cards every deal of the section holds.
std::uint32_t sectionWilds(std::uint32_t variation, std::uint32_t section);
// The section of a deal of five cards, in any order.
std::uint32_t sectionOf(std::uint32_t variation, std::span<const CardCode> cards);

}  // namespace zarvik::strategy
