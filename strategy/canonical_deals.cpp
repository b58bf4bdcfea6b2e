// One representative of every class of deals that differ only by a renaming of the suits.
#include "strategy/canonical_deals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>

#include "engine/expect.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t suitCount = 4;
constexpr std::uint32_t rankCount = 13;
constexpr std::uint32_t suitPermutations = 24;

// A deal's natural cards as one 13-bit rank mask per suit. A class's representative
// has its masks in descending order, so equal masks sit side by side.
class Enumerator {
public:
    Enumerator(std::uint32_t naturalCards, bool withJoker, std::vector<WeightedDeal>& out)
        : naturalCards_(naturalCards), withJoker_(withJoker), out_(out) {
        for (std::uint32_t mask = (1u << rankCount); mask-- > 0;) {
            const auto size = static_cast<std::uint32_t>(std::popcount(mask));
            if (size <= naturalCards) bySize_[size].push_back(mask);
        }
    }

    void run() { chooseSuit(0, naturalCards_, (1u << rankCount) - 1); }

private:
    void chooseSuit(std::uint32_t suit, std::uint32_t remaining, std::uint32_t upperBound) {
        if (suit == suitCount) {
            if (remaining == 0) emit();
            return;
        }
        const std::uint32_t smallest = suit + 1 == suitCount ? remaining : 0;
        for (std::uint32_t size = smallest; size <= remaining; ++size) {
            const std::vector<std::uint32_t>& masks = bySize_[size];
            auto first = std::lower_bound(masks.begin(), masks.end(), upperBound, std::greater<>());
            for (auto it = first; it != masks.end(); ++it) {
                masks_[suit] = *it;
                chooseSuit(suit + 1, remaining - size, *it);
            }
        }
    }

    void emit() {
        // Set as bits of one word, the cards come out of it in ascending order.
        std::uint64_t cards = 0;
        for (std::uint32_t suit = 0; suit < suitCount; ++suit) {
            for (std::uint32_t ranks = masks_[suit]; ranks != 0; ranks &= ranks - 1) {
                cards |= std::uint64_t{1} << cardOf(static_cast<std::uint32_t>(std::countr_zero(ranks)), suit);
            }
        }
        if (withJoker_) cards |= std::uint64_t{1} << jokerCard;
        WeightedDeal deal{};
        for (std::uint32_t i = 0; i < handSize; ++i, cards &= cards - 1) {
            deal.cards[i] = static_cast<CardCode>(std::countr_zero(cards));
        }

        std::uint32_t symmetries = 1;
        for (std::uint32_t start = 0; start < suitCount;) {
            std::uint32_t end = start + 1;
            while (end < suitCount && masks_[end] == masks_[start]) ++end;
            for (std::uint32_t f = 2; f <= end - start; ++f) symmetries *= f;
            start = end;
        }
        deal.weight = suitPermutations / symmetries;
        out_.push_back(deal);
    }

    std::uint32_t naturalCards_;
    bool withJoker_;
    std::vector<WeightedDeal>& out_;
    std::array<std::vector<std::uint32_t>, handSize + 1> bySize_;  // each in descending order
    std::array<std::uint32_t, suitCount> masks_{};
};

}  // namespace

std::vector<WeightedDeal> canonicalDeals(std::uint32_t deckSize) {
    ZARVIK_EXPECT(deckSize == jokerCard || deckSize == maxDeckSize);
    std::vector<WeightedDeal> deals;
    deals.reserve(160000);  // a little more than a 53-card deck makes
    Enumerator(handSize, false, deals).run();
    if (deckSize > jokerCard) Enumerator(handSize - 1, true, deals).run();
    return deals;
}

}  // namespace zarvik::strategy
