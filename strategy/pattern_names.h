// The kinds of holds players name, and the qualities that tell holds of one kind apart, by which a chart names its lines.
#pragma once

#include <cstdint>
#include <string>

#include "strategy/hand_scorer.h"
#include "strategy/hold_pattern.h"
#include "strategy/hold_values.h"

namespace zarvik::strategy {

enum class HoldKind : std::uint8_t {
    Nothing,           // draw five
    WildCardsOnly,     // "Two deuces", "Joker"
    PayingHand,        // five cards that pay as they stand: "Flush", "Wild royal"
    OfAKind,           // a pair or more of one rank, wild cards joining it: "Low pair", "Three of a kind"
    JokerWithOneCard,  // the joker and one natural, where only the joker is wild
    RoyalDraw,         // suited, royal ranks only: "3 to a royal flush"
    StraightFlushDraw,
    FlushDraw,
    OutsideStraight,   // four cards that two ranks complete
    InsideStraight,    // four cards that one rank completes
    StraightDraw,      // two or three unsuited cards that fit a straight
    SuitedHighCards,   // two suited high cards, no wild card
    HighCards,         // unsuited high cards only, no wild card
    OneHighCard,
    OneCard,
    NoPayingHand,      // five naturals of distinct ranks that pay nothing
    Unrelated,         // unsuited cards that fit no straight
};

// A quality that is not told for a pattern: it does not apply to the pattern's kind.
inline constexpr std::int8_t notTold = -1;

// A pattern as a chart names it: its kind, its kind's name, and its qualities.
struct PatternTraits {
    HoldKind kind = HoldKind::Nothing;
    std::string kindName;             // "3 to a straight flush", "High pair", "Flush"
    std::uint8_t cards = 0;           // held, wild cards included
    std::uint8_t wilds = 0;
    HandRank made = NullHand;         // the paying rank the held cards make as they stand, if any
    std::int8_t kickers = notTold;    // OfAKind and the paying hands made of a group: cards beside it
    std::int8_t highCards = notTold;  // draws, where pairs pay: the held naturals of paying ranks
    std::int8_t gaps = notTold;       // straight draws: ranks missing between the naturals' lowest and highest
    std::int8_t lowest = notTold;     // straight draws: the lowest natural's straight value, 1 for an ace low
    std::int8_t highest = notTold;    // draws: the highest natural's value, 14 for an ace unless it is low
    bool ace = false;                 // an ace is held
};

// Names depend on the rules and the pays: which pairs pay, which cards are wild, which
// five-card hands pay anything at all.
class PatternNames {
public:
    PatternNames(const HandScorer& scorer, const PayAmounts& pays);

    std::uint32_t variation() const { return scorer_.variation(); }
    const PayAmounts& pays() const { return pays_; }

    PatternTraits traitsOf(const HoldPattern& pattern) const;
    // The kind's name with its kickers: "Royal flush", "4 to a royal flush", "High pair with a
    // kicker", "2 suited high cards", "Two deuces", "Joker with a high card", ...
    std::string nameOf(const HoldPattern& pattern) const;
    // Whether a pair of the rank index pays.
    bool isHighRank(std::uint32_t rankIndex) const;

private:
    std::string pairName(std::uint32_t rankIndex) const;
    void describeGroup(const HoldPattern& pattern, PatternTraits& traits) const;
    void describeDraw(const HoldPattern& pattern, PatternTraits& traits) const;
    HandRank madeRank(const HoldPattern& pattern) const;  // of a five-card pattern

    const HandScorer& scorer_;
    PayAmounts pays_;
    bool pairsPay_ = false;
    std::int32_t minPairRank_ = 0;  // as the evaluator counts: 1 Two .. 12 King, 13 Ace
};

// "with a kicker", "with 2 kickers": the words for a group's kickers, empty for none.
std::string kickerWords(std::int32_t kickers);

}  // namespace zarvik::strategy
