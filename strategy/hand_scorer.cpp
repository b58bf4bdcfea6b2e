// The fast evaluator: one lookup per hand in a table filled by the game's own evaluator.
#include "strategy/hand_scorer.h"

#include <vector>

#include "engine/evaluator.h"
#include "engine/machines.h"

namespace zarvik::strategy {

namespace {

// Fills a table for one variation, so that a hand is later scored by adding five terms and ANDing
// five suit masks. The constructor works out the terms and masks first, because the samples that
// follow are numbered and tested with them. It then builds one sample hand for each multiset of
// kinds and flush state, and stores the result of scoreHand under the index that rankFrom reads.
constexpr std::uint32_t jokerKind = jokerCard / 4;
constexpr std::uint32_t twoKind = 1;
constexpr std::uint32_t allSuits = 0xF;

bool isWildKind(WildCards wild, std::uint32_t kind) {
    const bool joker = wild == WildCards::Joker || wild == WildCards::DeucesAndJoker;
    const bool deuces = wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker;
    return (kind == jokerKind && joker) || (kind == twoKind && deuces);
}

}  // namespace

HandScorer::HandScorer(std::uint32_t variation) : HandScorer(variation, nullptr) {}

HandScorer::HandScorer(std::uint32_t variation, WorkerPool& pool) : HandScorer(variation, &pool) {}

HandScorer::HandScorer(std::uint32_t variation, WorkerPool* pool) : variation_(variation) {
    ZARVIK_EXPECT(variation < variationCount);
    Deck deck;
    std::int32_t minPairRank = 0;
    configureVariation(variation, deck, minPairRank);
    deckSize_ = deck.deckSize;
    const WildCards wild = variations[variation].wildCards;

    for (std::uint32_t position = 0; position < handSize; ++position) {
        for (std::uint32_t kind = 0; kind < cardKinds; ++kind) {
            terms_[position][kind] = static_cast<std::uint16_t>(choose(kind + position, position + 1));
        }
    }
    for (CardCode card = 0; card < maxDeckSize; ++card) {
        suitMasks_[card] = static_cast<std::uint8_t>(isWildKind(wild, card >> 2) ? allSuits : 1u << suitOf(card));
    }

    // One hand of each multiset and flush state that a deck can deal, scored by the rules;
    // the states no deal can reach keep Null hand and are never looked up. Each multiset
    // is written by one chunk: those of its two lowest kinds.
    std::vector<std::array<std::uint32_t, 2>> lowestKinds;
    for (std::uint32_t k0 = 0; k0 < cardKinds; ++k0)
        for (std::uint32_t k1 = k0; k1 < cardKinds; ++k1) lowestKinds.push_back({k0, k1});
    const auto scoreFrom = [&](std::uint32_t chunk, std::uint32_t) {
        std::array<std::uint32_t, handSize> kinds{lowestKinds[chunk][0], lowestKinds[chunk][1]};
        for (kinds[2] = kinds[1]; kinds[2] < cardKinds; ++kinds[2])
            for (kinds[3] = kinds[2]; kinds[3] < cardKinds; ++kinds[3])
                for (kinds[4] = kinds[3]; kinds[4] < cardKinds; ++kinds[4]) scoreMultiset(kinds, wild, minPairRank);
    };
    const auto chunks = static_cast<std::uint32_t>(lowestKinds.size());
    if (pool != nullptr) {
        pool->forEachChunk(chunks, scoreFrom);
    } else {
        for (std::uint32_t chunk = 0; chunk < chunks; ++chunk) scoreFrom(chunk, 0);
    }
}

void HandScorer::scoreMultiset(const std::array<std::uint32_t, handSize>& kinds, WildCards wild, std::int32_t minPairRank) {
    std::uint32_t multiset = 0;
    for (std::uint32_t i = 0; i < handSize; ++i) multiset += terms_[i][kinds[i]];
    for (std::uint32_t flush = 0; flush < 2; ++flush) {
        // Naturals take suits 0, 1, 2, ... (or all suit 0 for a flush),
        // so equal kinds get distinct cards; wild Twos take their own.
        Hand hand{};
        std::uint32_t naturals = 0;
        std::uint32_t wilds = 0;
        for (std::uint32_t i = 0; i < handSize; ++i) {
            CardCode card = jokerCard;
            if (kinds[i] != jokerKind) {
                const bool wildTwo = isWildKind(wild, kinds[i]);
                const std::uint32_t suit = wildTwo ? wilds++ : (flush != 0 ? 0 : naturals++);
                card = cardOf(kinds[i], suit % 4);
            }
            hand[i] = HandSlot{card, 0, 0};
        }
        bool dealable = true;
        std::uint32_t suits = allSuits;
        for (std::uint32_t i = 0; i < handSize; ++i) {
            dealable = dealable && hand[i].card < deckSize_;
            for (std::uint32_t j = 0; j < i; ++j) dealable = dealable && hand[i].card != hand[j].card;
            suits &= suitMasks_[hand[i].card];
        }
        if (!dealable || (suits != 0) != (flush != 0)) continue;
        ranks_[flush][multiset] = static_cast<std::uint8_t>(scoreHand(hand, variation_, minPairRank));
    }
}

bool HandScorer::distinctInDeck(const std::array<CardCode, handSize>& cards) const {
    std::uint64_t seen = 0;
    for (const CardCode card : cards) {
        // The range test comes first, so that the shift stays within the 64 bits of `seen`.
        if (card >= deckSize_ || ((seen >> card) & 1u) != 0) return false;
        seen |= std::uint64_t{1} << card;
    }
    return true;
}

}  // namespace zarvik::strategy
