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

// The rank masks of up to a hand's cards, each size in descending order, with each mask's
// cards of suit 0 as bits of a word (a card's bit is its code): those of suit s are the
// same word shifted by s.
struct RankMasks {
    static constexpr std::uint32_t count = 1 + 13 + 78 + 286 + 715 + 1287;  // C(13, 0..5)
    std::array<std::uint32_t, handSize + 2> firstOfSize{};
    std::array<std::uint16_t, count> masks{};
    std::array<std::uint64_t, count> cards{};
};

constexpr RankMasks rankMasks = [] {
    RankMasks table;
    std::uint32_t at = 0;
    for (std::uint32_t size = 0; size <= handSize; ++size) {
        table.firstOfSize[size] = at;
        for (std::uint32_t mask = (1u << rankCount); mask-- > 0;) {
            if (static_cast<std::uint32_t>(std::popcount(mask)) != size) continue;
            table.masks[at] = static_cast<std::uint16_t>(mask);
            for (std::uint32_t rank = 0; rank < rankCount; ++rank) {
                if ((mask >> rank) & 1u) table.cards[at] |= std::uint64_t{1} << cardOf(rank, 0);
            }
            ++at;
        }
    }
    table.firstOfSize[handSize + 1] = at;
    return table;
}();
static_assert(rankMasks.firstOfSize[handSize + 1] == RankMasks::count);

// A deal's natural cards as one 13-bit rank mask per suit. A class's representative
// has its masks in descending order, so equal masks sit side by side.
class Enumerator {
public:
    static constexpr std::uint32_t allRanks = (1u << rankCount) - 1;

    Enumerator(std::uint32_t naturalCards, bool withJoker, std::vector<WeightedDeal>& out)
        : naturalCards_(naturalCards), withJoker_(withJoker), out_(out) {}

    void run() { chooseSuit(0, naturalCards_, allRanks, 0); }
    // Only the classes whose first suits have the given masks.
    void runFrom(std::span<const std::uint32_t> firstMasks) {
        std::uint32_t remaining = naturalCards_;
        std::uint64_t cards = 0;
        for (std::uint32_t suit = 0; suit < firstMasks.size(); ++suit) {
            masks_[suit] = firstMasks[suit];
            remaining -= static_cast<std::uint32_t>(std::popcount(firstMasks[suit]));
            for (std::uint32_t ranks = firstMasks[suit]; ranks != 0; ranks &= ranks - 1) {
                cards |= std::uint64_t{1} << cardOf(static_cast<std::uint32_t>(std::countr_zero(ranks)), suit);
            }
        }
        const auto depth = static_cast<std::uint32_t>(firstMasks.size());
        chooseSuit(depth, remaining, masks_[depth - 1], cards);
    }

    // Calls choice(size, index into rankMasks) for each mask the suit may take after one
    // of upperBound, in the order the enumeration takes them.
    template <typename Choice>
    static void forEachChoice(std::uint32_t suit, std::uint32_t remaining, std::uint32_t upperBound, Choice choice) {
        const std::uint32_t smallest = suit + 1 == suitCount ? remaining : 0;
        for (std::uint32_t size = smallest; size <= remaining; ++size) {
            const std::uint32_t at = firstAtMost(size, upperBound);
            for (std::uint32_t i = at; i < rankMasks.firstOfSize[size + 1]; ++i) choice(size, i);
        }
    }

private:
    // The first mask of the size that is not above upperBound.
    static std::uint32_t firstAtMost(std::uint32_t size, std::uint32_t upperBound) {
        const auto begin = rankMasks.masks.begin() + rankMasks.firstOfSize[size];
        const auto end = rankMasks.masks.begin() + rankMasks.firstOfSize[size + 1];
        return static_cast<std::uint32_t>(std::lower_bound(begin, end, upperBound, std::greater<>()) - rankMasks.masks.begin());
    }

    void chooseSuit(std::uint32_t suit, std::uint32_t remaining, std::uint32_t upperBound, std::uint64_t cards) {
        if (suit + 1 == suitCount) {
            // The last suit takes exactly what remains: the leaves, in one plain loop.
            const std::uint32_t last = rankMasks.firstOfSize[remaining + 1];
            for (std::uint32_t i = firstAtMost(remaining, upperBound); i < last; ++i) {
                masks_[suit] = rankMasks.masks[i];
                emit(cards | rankMasks.cards[i] << suit);
            }
            return;
        }
        forEachChoice(suit, remaining, upperBound, [&](std::uint32_t size, std::uint32_t i) {
            masks_[suit] = rankMasks.masks[i];
            chooseSuit(suit + 1, remaining - size, masks_[suit], cards | rankMasks.cards[i] << suit);
        });
    }

    void emit(std::uint64_t cards) {
        // Set as bits of one word, the cards come out of it in ascending order.
        if (withJoker_) cards |= std::uint64_t{1} << jokerCard;
        WeightedDeal& deal = out_.emplace_back();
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
        Enumerator::forEachChoice(0, naturals, Enumerator::allRanks, [&](std::uint32_t size, std::uint32_t i) {
            const std::uint32_t first = rankMasks.masks[i];
            if (size > 1) {
                roots.push_back(DealRoot{naturals, 1, {first, 0}});
                return;
            }
            Enumerator::forEachChoice(1, naturals - size, first, [&](std::uint32_t, std::uint32_t j) {
                roots.push_back(DealRoot{naturals, 2, {first, rankMasks.masks[j]}});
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
    // One to a worker, reused, each on cache lines of its own: every deal moves its end.
    struct alignas(64) Batch {
        std::vector<WeightedDeal> deals;
    };
    std::vector<Batch> batches(pool.threads());
    pool.forEachChunk(rootChunks, [&](std::uint32_t chunk, std::uint32_t worker) {
        std::vector<WeightedDeal>& batch = batches[worker].deals;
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
