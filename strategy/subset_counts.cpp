// For every subset of up to four cards, how many final hands of each rank contain it.
#include "strategy/subset_counts.h"

#include <algorithm>
#include <span>

#include "engine/machines.h"
#include "strategy/combinations.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

namespace {

constexpr std::uint32_t chunkCount = 256;
// Below this many sets a level is done on the calling thread: waking the pool costs more.
constexpr std::size_t worthSharing = 4096;

void forEachChunkOf(std::size_t items, WorkerPool& pool, const std::function<void(std::uint32_t, std::uint32_t)>& work) {
    if (items >= worthSharing) {
        pool.forEachChunk(chunkCount, work);
    } else {
        for (std::uint32_t chunk = 0; chunk < chunkCount; ++chunk) work(chunk, 0);
    }
}

std::uint32_t classOfCards(const HandScorer& s, std::span<const CardCode> ascending) {
    std::uint32_t multiset = 0;
    std::uint32_t suits = 0xF;
    for (std::uint32_t i = 0; i < ascending.size(); ++i) {
        multiset += s.term(i, ascending[i]);
        suits &= s.suitMask(ascending[i]);
    }
    return multiset * suitStates + suitStateOf(suits);
}

// A set of the class's kinds in the class's suit state, if the deck has one: naturals take
// suits 0, 1, 2, ... (all suit 0 for one suit), so equal kinds get distinct cards.
bool buildMember(const HandScorer& s, std::span<const std::uint32_t> kinds, std::uint32_t state,
                 std::span<CardCode> cards) {
    std::uint32_t naturals = 0;
    std::uint32_t wilds = 0;
    std::uint32_t suits = 0xF;
    for (std::uint32_t i = 0; i < kinds.size(); ++i) {
        CardCode card = jokerCard;
        if (kinds[i] != jokerCard / 4) {
            const bool wild = s.suitMask(cardOf(kinds[i], 0)) == 0xF;
            const std::uint32_t suit = wild ? wilds++ : (state == 1 ? 0 : naturals++);
            card = cardOf(kinds[i], suit % 4);
        }
        if (card >= s.deckSize() || std::find(cards.begin(), cards.begin() + i, card) != cards.begin() + i) return false;
        cards[i] = card;
        suits &= s.suitMask(card);
    }
    return suitStateOf(suits) == state;
}

// Calls visit(kinds) for every ascending sequence of `size` kinds.
template <typename Visit>
void forEachKindMultiset(std::uint32_t size, Visit visit) {
    std::array<std::uint32_t, handSize> kinds{};
    const std::span<std::uint32_t> k(kinds.data(), size);
    while (true) {
        visit(std::span<const std::uint32_t>(k));
        std::uint32_t i = size;
        while (i > 0 && k[i - 1] == cardKinds - 1) --i;
        if (i == 0) return;
        ++k[i - 1];
        for (std::uint32_t j = i; j < size; ++j) k[j] = k[i - 1];
    }
}

}  // namespace

SubsetCounts::SubsetCounts(const HandScorer& scorer) {
    WorkerPool alone(1);
    count(scorer, alone);
}

SubsetCounts::SubsetCounts(const HandScorer& scorer, WorkerPool& pool) { count(scorer, pool); }

std::size_t SubsetCounts::tableBytes() const {
    std::size_t bytes = 0;
    for (const std::vector<CountRow>& rows : classRows_) bytes += rows.capacity() * sizeof(CountRow);
    return bytes;
}

void SubsetCounts::count(const HandScorer& s, WorkerPool& pool) {
    const std::uint32_t n = s.deckSize();

    // Each class's row from one member: the final hands made by adding one more card, for
    // four cards; otherwise the rows of the sets one card larger, each of whose final hands
    // is reached through each of its 5 - size other cards.
    for (std::uint32_t size = handSize - 1;; --size) {
        std::vector<CountRow>& rows = classRows_[size];
        rows.assign(choose(cardKinds + size - 1, size) * suitStates, CountRow{});
        std::vector<std::array<CardCode, handSize>> members;
        forEachKindMultiset(size, [&](std::span<const std::uint32_t> kinds) {
            for (std::uint32_t state = 0; state < suitStates; ++state) {
                std::array<CardCode, handSize> member{};
                if (buildMember(s, kinds, state, std::span(member.data(), size))) members.push_back(member);
            }
        });
        // Members have distinct classes, so each chunk writes rows of its own.
        forEachChunkOf(members.size() * n, pool, [&](std::uint32_t chunk, std::uint32_t) {
            const std::size_t first = members.size() * chunk / chunkCount;
            const std::size_t last = members.size() * (chunk + 1) / chunkCount;
            for (std::size_t m = first; m < last; ++m) {
                const std::array<CardCode, handSize>& member = members[m];
                CountRow& row = rows[classOfCards(s, std::span(member.data(), size))];
                std::uint64_t taken = 0;
                std::uint32_t suits = 0xF;
                for (std::uint32_t i = 0; i < size; ++i) {
                    taken |= std::uint64_t{1} << member[i];
                    suits &= s.suitMask(member[i]);
                }
                // The multiset number of the member with one card put in at position `at`:
                // the cards before it keep their positions, those after move up one.
                std::array<std::uint32_t, handSize> shifted{};
                for (std::uint32_t at = 0; at <= size; ++at) {
                    for (std::uint32_t i = 0; i < size; ++i) shifted[at] += s.term(i < at ? i : i + 1, member[i]);
                }
                std::uint32_t at = 0;
                for (CardCode x = 0; x < n; ++x) {
                    if ((taken >> x) & 1u) continue;
                    while (at < size && member[at] < x) ++at;
                    const std::uint32_t multiset = shifted[at] + s.term(at, x);
                    const std::uint32_t largerSuits = suits & s.suitMask(x);
                    if (size + 1 == handSize) {
                        ++row[s.rankFrom(multiset, largerSuits)];
                    } else {
                        const CountRow& add = classRows_[size + 1][multiset * suitStates + suitStateOf(largerSuits)];
                        for (std::uint32_t r = 0; r < rowWidth; ++r) row[r] += add[r];
                    }
                }
                for (std::uint32_t r = 0; r < rowWidth; ++r) row[r] /= handSize - size;
            }
        });
        if (size == 0) break;
    }
}

}  // namespace zarvik::strategy
