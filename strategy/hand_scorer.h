// The fast evaluator: one lookup per hand in a table filled by the game's own evaluator.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "engine/expect.h"
#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "strategy/combinations.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// A card's kind is its rank index, and 13 for the joker (52 / 4).
inline constexpr std::uint32_t cardKinds = 14;
// Multisets of five kinds, each numbered by the colex rank of its sorted kinds.
inline constexpr std::uint32_t kindMultisets = static_cast<std::uint32_t>(choose(cardKinds + handSize - 1, handSize));

// How many hands, or completions of a hold, end on each rank.
using RankCounts = std::array<std::uint64_t, handRankCount>;

// The game's evaluator looks only at the multiset of kinds, at which kinds are wild and at
// whether the natural cards share one suit, so a hand's rank is ranks[flush][multiset].
// Small (17 KB) and immutable once built: share one between threads freely.
class HandScorer {
public:
    explicit HandScorer(std::uint32_t variation);  // 0..5
    // The same table, filled on the pool's threads.
    HandScorer(std::uint32_t variation, WorkerPool& pool);

    std::uint32_t variation() const { return variation_; }
    std::uint32_t deckSize() const { return deckSize_; }

    // Five distinct cards of the deck, in any order.
    HandRank rankOf(const std::array<CardCode, handSize>& cards) const {
        ZARVIK_EXPECT(distinctInDeck(cards));
        // A sorting network of nine compare-exchanges on locals, which stay in registers.
        CardCode c0 = cards[0], c1 = cards[1], c2 = cards[2], c3 = cards[3], c4 = cards[4];
        order(c0, c1);
        order(c3, c4);
        order(c2, c4);
        order(c2, c3);
        order(c1, c4);
        order(c0, c3);
        order(c0, c2);
        order(c1, c3);
        order(c1, c2);
        return rankFrom(term(0, c0) + term(1, c1) + term(2, c2) + term(3, c3) + term(4, c4),
                        suitMasks_[c0] & suitMasks_[c1] & suitMasks_[c2] & suitMasks_[c3] & suitMasks_[c4]);
    }

    // For loops that build hands card by card in ascending card order: the multiset number
    // is the sum of term(position, card) over positions 0..4, and the AND of the suit masks
    // is non-zero exactly when the natural cards share a suit.
    std::uint32_t term(std::uint32_t position, CardCode card) const { return terms_[position][card >> 2]; }
    std::uint32_t suitMask(CardCode card) const { return suitMasks_[card]; }
    HandRank rankFrom(std::uint32_t multiset, std::uint32_t suitMasks) const {
        return static_cast<HandRank>(ranks_[suitMasks != 0 ? 1 : 0][multiset]);
    }

    // Whether the cards are distinct and all in this variation's deck.
    bool distinctInDeck(const std::array<CardCode, handSize>& cards) const;

private:
    HandScorer(std::uint32_t variation, WorkerPool* pool);
    void scoreMultiset(const std::array<std::uint32_t, handSize>& kinds, WildCards wild, std::int32_t minPairRank);

    // Two cards swapped into order without a branch, which shuffled hands would mispredict.
    static void order(CardCode& a, CardCode& b) {
        const CardCode swap = (a ^ b) & (0u - static_cast<CardCode>(b < a));
        a ^= swap;
        b ^= swap;
    }

    std::uint32_t variation_;
    std::uint32_t deckSize_ = 0;
    std::array<std::array<std::uint16_t, cardKinds>, handSize> terms_{};
    std::array<std::uint8_t, maxDeckSize> suitMasks_{};  // wild cards match every suit
    std::array<std::array<std::uint8_t, kindMultisets>, 2> ranks_{};
};

}  // namespace zarvik::strategy
