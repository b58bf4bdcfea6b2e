// The patterns of a variation's holds, numbered, and the pattern of every class of held cards.
#include "strategy/pattern_catalog.h"

#include <algorithm>
#include <map>

#include "engine/expect.h"
#include "strategy/combinations.h"

namespace zarvik::strategy {

namespace {

// Builds one table per hold size from card class to pattern id, so that patternsOf names every
// hold of a deal by lookup alone. The constructor decodes each class with patternOfClass, gives
// equal patterns one id, and keeps the ids in pattern order for find. A class number is multiset *
// suitStates + suit state, and patternOfClass and patternsOf must both keep to that layout.
constexpr std::uint32_t jokerKind = jokerCard / 4;

}  // namespace

PatternCatalog::PatternCatalog(const PreparedGame& game) : scorer_(game.scorer) {
    std::map<HoldPattern, PatternId> ids;
    for (std::uint32_t size = 0; size <= handSize; ++size) {
        const auto classes = static_cast<std::uint32_t>(choose(cardKinds + size - 1, size) * suitStates);
        byClass_[size].resize(classes);
        for (std::uint32_t c = 0; c < classes; ++c) {
            const HoldPattern pattern = patternOfClass(size, c);
            // Different classes can give equal patterns, and the first one met takes the next id.
            // The id is narrowed to 16 bits here, so the check below covers the 65537th pattern,
            // whose id would wrap to 0.
            const auto [at, added] = ids.try_emplace(pattern, static_cast<PatternId>(patterns_.size()));
            if (added) {
                ZARVIK_EXPECT(patterns_.size() < 65536);
                patterns_.push_back(pattern);
            }
            byClass_[size][c] = at->second;
        }
    }
    // The map iterates in pattern order, which the binary search in find relies on.
    for (const auto& entry : ids) sortedIds_.push_back(entry.second);
}

HoldPattern PatternCatalog::patternOfClass(std::uint32_t size, std::uint32_t classIndex) const {
    // The multiset number is the colex rank of the set {kind_i + i} (see HandScorer::term).
    std::array<CardCode, handSize> shifted{};
    subsetAt(classIndex / suitStates, std::span(shifted.data(), size));
    const std::uint32_t state = classIndex % suitStates;
    HoldPattern pattern;
    for (std::uint32_t i = 0; i < size; ++i) {
        // Taking i off undoes the shift that kept repeated kinds distinct: {3, 4, 9} gives kinds
        // 3, 3, 7.
        const std::uint32_t kind = shifted[i] - i;
        const CardCode card = kind == jokerKind ? jokerCard : cardOf(kind, 0);
        if (kind > jokerKind) return HoldPattern{};  // no deck has such a set
        // A joker in a deck without one fails both tests and counts neither as wild nor as
        // natural.
        if (card < scorer_.deckSize() && isWildCard(scorer_.variation(), card)) {
            ++pattern.wilds;
        } else if (kind < jokerKind) {
            ++pattern.naturals[kind];
        }
    }
    pattern.suitedness = suitednessOf(pattern, state == 1);
    return pattern;
}

std::optional<PatternId> PatternCatalog::find(const HoldPattern& pattern) const {
    const auto at = std::lower_bound(sortedIds_.begin(), sortedIds_.end(), pattern,
                                     [&](PatternId id, const HoldPattern& p) { return patterns_[id] < p; });
    if (at == sortedIds_.end() || patterns_[*at] != pattern) return std::nullopt;
    return *at;
}

std::array<PatternId, holdCount> PatternCatalog::patternsOf(const DealCards& deal, const DealSubsets& subsets) const {
    std::array<PatternId, holdCount> ids{};
    for (HoldMask mask = 0; mask + 1 < holdCount; ++mask) ids[mask] = byClass_[holdSizes[mask]][subsets[mask]];
    // The whole deal's entry in `subsets` is its rank, so its class is numbered here.
    std::uint32_t multiset = 0;
    std::uint32_t suits = 0xF;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        // A card's term depends on its position, so the deal must be in ascending order.
        multiset += scorer_.term(i, deal[i]);
        suits &= scorer_.suitMask(deal[i]);
    }
    ids[holdCount - 1] = byClass_[handSize][multiset * suitStates + suitStateOf(suits)];
    return ids;
}

}  // namespace zarvik::strategy
