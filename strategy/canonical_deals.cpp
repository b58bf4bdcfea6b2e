// One representative of every class of deals that differ only by a renaming of the suits.
#include "strategy/canonical_deals.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <span>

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
    static constexpr std::uint32_t allRanks = (1u << rankCount) - 1;

    Enumerator(std::uint32_t naturalCards, bool withJoker, std::vector<WeightedDeal>& out)
        : naturalCards_(naturalCards), withJoker_(withJoker), out_(out) {}

    void run() { chooseSuit(0, naturalCards_, allRanks); }
    // Only the classes whose first suits have the given masks.
    void runFrom(std::span<const std::uint32_t> firstMasks) {
        std::uint32_t remaining = naturalCards_;
        for (std::uint32_t suit = 0; suit < firstMasks.size(); ++suit) {
            masks_[suit] = firstMasks[suit];
            remaining -= static_cast<std::uint32_t>(std::popcount(firstMasks[suit]));
        }
        const auto depth = static_cast<std::uint32_t>(firstMasks.size());
        chooseSuit(depth, remaining, masks_[depth - 1]);
    }

    // Calls choice(size, mask) for each mask the suit may take after one of upperBound,
    // in the order the enumeration takes them.
    template <typename Choice>
    static void forEachChoice(std::uint32_t suit, std::uint32_t remaining, std::uint32_t upperBound, Choice choice) {
        const std::uint32_t smallest = suit + 1 == suitCount ? remaining : 0;
        for (std::uint32_t size = smallest; size <= remaining; ++size) {
            const std::vector<std::uint32_t>& masks = masksBySize()[size];
            auto first = std::lower_bound(masks.begin(), masks.end(), upperBound, std::greater<>());
            for (auto it = first; it != masks.end(); ++it) choice(size, *it);
        }
    }

private:
    // The rank masks of each size up to a hand, each in descending order.
    static const std::array<std::vector<std::uint32_t>, handSize + 1>& masksBySize() {
        static const std::array<std::vector<std::uint32_t>, handSize + 1> bySize = [] {
            std::array<std::vector<std::uint32_t>, handSize + 1> sized;
            for (std::uint32_t mask = (1u << rankCount); mask-- > 0;) {
                const auto size = static_cast<std::uint32_t>(std::popcount(mask));
                if (size <= handSize) sized[size].push_back(mask);
            }
            return sized;
        }();
        return bySize;
    }

    void chooseSuit(std::uint32_t suit, std::uint32_t remaining, std::uint32_t upperBound) {
        if (suit == suitCount) {
            if (remaining == 0) emit();
            return;
        }
        forEachChoice(suit, remaining, upperBound, [&](std::uint32_t size, std::uint32_t mask) {
            masks_[suit] = mask;
            chooseSuit(suit + 1, remaining - size, mask);
        });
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
    std::array<std::uint32_t, suitCount> masks_{};

};

// A branch of the enumeration: its natural cards and the masks of its first one or two
// suits. A first suit of one card or none leaves most of a deal to the other suits, so
// those branches are cut again at the second suit; the largest branch is then about 1%
// of the deals, small enough to share out over many threads.
struct DealRoot {
    std::uint32_t naturalCards;
    std::uint32_t depth;
    std::array<std::uint32_t, 2> masks;
};

std::vector<DealRoot> dealRoots(std::uint32_t deckSize) {
    std::vector<DealRoot> roots;
    std::vector<std::uint32_t> naturalCards = {handSize};
    if (deckSize > jokerCard) naturalCards.push_back(handSize - 1);
    for (const std::uint32_t naturals : naturalCards) {
        Enumerator::forEachChoice(0, naturals, Enumerator::allRanks, [&](std::uint32_t size, std::uint32_t first) {
            if (size > 1) {
                roots.push_back(DealRoot{naturals, 1, {first, 0}});
                return;
            }
            Enumerator::forEachChoice(1, naturals - size, first, [&](std::uint32_t, std::uint32_t second) {
                roots.push_back(DealRoot{naturals, 2, {first, second}});
            });
        });
    }
    return roots;
}

constexpr std::uint32_t rootChunks = 512;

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

namespace zarvik::strategy {

void shareCanonicalDeals(std::uint32_t deckSize, WorkerPool& pool,
                         const std::function<void(std::span<const WeightedDeal>, std::uint32_t worker)>& visit) {
    ZARVIK_EXPECT(deckSize == jokerCard || deckSize == maxDeckSize);
    const std::vector<DealRoot> roots = dealRoots(deckSize);
    std::vector<std::vector<WeightedDeal>> batches(pool.threads());  // one to a worker, reused
    pool.forEachChunk(rootChunks, [&](std::uint32_t chunk, std::uint32_t worker) {
        std::vector<WeightedDeal>& batch = batches[worker];
        batch.clear();
        const std::size_t last = roots.size() * (chunk + 1) / rootChunks;
        for (std::size_t r = roots.size() * chunk / rootChunks; r < last; ++r) {
            const DealRoot& root = roots[r];
            Enumerator(root.naturalCards, root.naturalCards < handSize, batch)
                .runFrom(std::span(root.masks.data(), root.depth));
        }
        visit(batch, worker);
    });
}

}  // namespace zarvik::strategy
