// Every five-card hand of a variation's deck, scored once by the game's evaluator.
#include "strategy/final_hands.h"

#include "engine/evaluator.h"
#include "strategy/combinations.h"

namespace zarvik::strategy {

FinalHands::FinalHands(std::uint32_t variation) : variation_(variation) {
    Deck deck;
    std::int32_t minPairRank = 0;
    configureVariation(variation, deck, minPairRank);
    deckSize_ = deck.deckSize;
    ranks_.resize(choose(deckSize_, handSize));

    // The outermost card is the highest, so the colex rank simply counts up.
    std::size_t index = 0;
    Hand hand{};
    for (CardCode e = 4; e < deckSize_; ++e)
        for (CardCode d = 3; d < e; ++d)
            for (CardCode c = 2; c < d; ++c)
                for (CardCode b = 1; b < c; ++b)
                    for (CardCode a = 0; a < b; ++a) {
                        hand = {HandSlot{a, 0, 0}, HandSlot{b, 0, 0}, HandSlot{c, 0, 0}, HandSlot{d, 0, 0},
                                HandSlot{e, 0, 0}};
                        ranks_[index++] = static_cast<std::uint8_t>(scoreHand(hand, variation, minPairRank));
                    }
}

RankCounts FinalHands::rankCounts() const {
    RankCounts counts{};
    for (std::uint8_t rank : ranks_) ++counts[rank];
    return counts;
}

}  // namespace zarvik::strategy
