// The names players know for kinds of holds, by which a strategy chart groups its patterns into lines.
#pragma once

#include <cstdint>
#include <string>

#include "strategy/hand_scorer.h"
#include "strategy/hold_pattern.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

// Names depend on the rules and the pays: which pairs pay, which cards are wild, which
// five-card hands pay anything at all.
class PatternNames {
public:
    PatternNames(const HandScorer& scorer, const PayAmounts& pays);

    // "Royal flush", "4 to a royal flush", "High pair", "Two suited high cards", "Ace",
    // "Two deuces", "Joker with 4 to a flush", ...
    std::string nameOf(const HoldPattern& pattern) const;

private:
    bool isHighRank(std::uint32_t rankIndex) const;
    std::string pairName(std::uint32_t rankIndex) const;
    std::string ofAKindName(const HoldPattern& pattern) const;
    std::string drawName(const HoldPattern& pattern) const;
    std::string wildOnlyName(std::uint32_t wilds) const;
    HandRank madeRank(const HoldPattern& pattern) const;  // of a five-card pattern

    const HandScorer& scorer_;
    PayAmounts pays_;
    bool pairsPay_ = false;
    std::int32_t minPairRank_ = 0;  // as the evaluator counts: 1 Two .. 12 King, 13 Ace
};

}  // namespace zarvik::strategy
