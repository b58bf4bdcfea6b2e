// The 32 holds of one deal straight from the deck, with no prepared tables.
#include "strategy/direct_hold_values.h"

#include "engine/expect.h"
#include "strategy/combinations.h"

namespace zarvik::strategy {

// Builds a HandScorer for this one call and hands the work to the overload below. A caller with
// several deals of one variation can build the scorer once and pass it to that overload.
std::array<HoldValue, holdCount> holdValuesWithoutTables(std::uint32_t variation, const PayAmounts& pays,
                                                         const std::array<CardCode, handSize>& cards) {
    return holdValuesWithoutTables(HandScorer(variation), pays, cards);
}

// Goes once through every five-card hand of the deck and adds its pay to the one hold it
// completes, so all 32 sums come out of a single pass. Bit i of a mask stands for cards[i] in the
// order given, which need not be sorted.
std::array<HoldValue, holdCount> holdValuesWithoutTables(const HandScorer& s, const PayAmounts& pays,
                                                         const std::array<CardCode, handSize>& cards) {
    // Must hold before the cards index `dealt`. Two equal cards would put two bits in one entry,
    // and the count of undealt cards below would be wrong too.
    ZARVIK_EXPECT(s.distinctInDeck(cards));
    // A hand of the deck meets the deal in exactly one hold: the dealt cards it contains.
    // Its other cards come from the undealt ones, so it is one completion of that hold.
    const std::uint32_t n = s.deckSize();
    // The mask bit of each dealt card, 0 for an undealt one: if cards[2] is 17, dealt[17] is 4.
    std::array<std::uint32_t, maxDeckSize> dealt{};
    for (std::uint32_t i = 0; i < handSize; ++i) dealt[cards[i]] |= 1u << i;

    std::array<std::uint64_t, holdCount> sums{};
    // The codes run e > d > c > b > a, so each hand comes up once; e starts at 4 to leave room for
    // four lower cards. Every level carries its partial term sum, suit mask and hold mask inward,
    // and the innermost loop adds just one card to them.
    for (CardCode e = 4; e < n; ++e) {
        const std::uint32_t me = s.term(4, e);
        const std::uint32_t se = s.suitMask(e);
        const std::uint32_t he = dealt[e];
        for (CardCode d = 3; d < e; ++d) {
            const std::uint32_t md = me + s.term(3, d);
            // The AND keeps only the suit bits shared by all the cards chosen so far.
            const std::uint32_t sd = se & s.suitMask(d);
            const std::uint32_t hd = he | dealt[d];
            for (CardCode c = 2; c < d; ++c) {
                const std::uint32_t mc = md + s.term(2, c);
                const std::uint32_t sc = sd & s.suitMask(c);
                const std::uint32_t hc = hd | dealt[c];
                for (CardCode b = 1; b < c; ++b) {
                    const std::uint32_t mb = mc + s.term(1, b);
                    const std::uint32_t sb = sc & s.suitMask(b);
                    const std::uint32_t hb = hc | dealt[b];
                    std::uint64_t undealtLast = 0;  // most hands end on an undealt card
                    for (CardCode a = 0; a < b; ++a) {
                        const std::uint64_t pay = pays[s.rankFrom(mb + s.term(0, a), sb & s.suitMask(a))];
                        if (dealt[a] == 0) {
                            undealtLast += pay;
                        } else {
                            // A dealt last card adds its own bit, so the hand belongs to a larger
                            // hold than `hb`.
                            sums[hb | dealt[a]] += pay;
                        }
                    }
                    sums[hb] += undealtLast;
                }
            }
        }
    }

    const std::uint32_t undealt = n - handSize;
    std::array<HoldValue, holdCount> values{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        values[mask].paySum = static_cast<std::int64_t>(sums[mask]);
        // The cards not held are drawn from the undealt ones. With 52 cards, holding two gives
        // C(47, 3) = 16215 completions, and holding all five gives C(47, 0) = 1.
        values[mask].completions = choose(undealt, handSize - holdSizes[mask]);
    }
    return values;
}

// Keeps the ranks apart so that the pays can be applied later by holdValuesFromCounts. Masks
// follow the order of `cards` here too.
std::array<RankCounts, holdCount> holdRankCountsWithoutTables(const HandScorer& s,
                                                              const std::array<CardCode, handSize>& cards) {
    ZARVIK_EXPECT(s.distinctInDeck(cards));
    // The loop of holdValuesWithoutTables, counting ranks instead of adding pays.
    const std::uint32_t n = s.deckSize();
    std::array<std::uint32_t, maxDeckSize> dealt{};
    for (std::uint32_t i = 0; i < handSize; ++i) dealt[cards[i]] |= 1u << i;

    std::array<RankCounts, holdCount> counts{};
    for (CardCode e = 4; e < n; ++e) {
        const std::uint32_t me = s.term(4, e);
        const std::uint32_t se = s.suitMask(e);
        const std::uint32_t he = dealt[e];
        for (CardCode d = 3; d < e; ++d) {
            const std::uint32_t md = me + s.term(3, d);
            const std::uint32_t sd = se & s.suitMask(d);
            const std::uint32_t hd = he | dealt[d];
            for (CardCode c = 2; c < d; ++c) {
                const std::uint32_t mc = md + s.term(2, c);
                const std::uint32_t sc = sd & s.suitMask(c);
                const std::uint32_t hc = hd | dealt[c];
                for (CardCode b = 1; b < c; ++b) {
                    const std::uint32_t mb = mc + s.term(1, b);
                    const std::uint32_t sb = sc & s.suitMask(b);
                    // The mask is fixed while `a` runs, so the reference is taken once outside the
                    // innermost loop.
                    RankCounts& undealtLast = counts[hc | dealt[b]];  // most hands end on an undealt card
                    for (CardCode a = 0; a < b; ++a) {
                        const HandRank rank = s.rankFrom(mb + s.term(0, a), sb & s.suitMask(a));
                        if (dealt[a] == 0) {
                            ++undealtLast[rank];
                        } else {
                            ++counts[hc | dealt[b] | dealt[a]][rank];
                        }
                    }
                }
            }
        }
    }
    return counts;
}

// Prices counts without going through the deck again, so one set of counts serves any number of
// pay tables.
std::array<HoldValue, holdCount> holdValuesFromCounts(const std::array<RankCounts, holdCount>& counts,
                                                      const PayAmounts& pays) {
    std::array<HoldValue, holdCount> values{};
    for (HoldMask mask = 0; mask < holdCount; ++mask) {
        std::uint64_t sum = 0;
        std::uint64_t completions = 0;
        for (std::uint32_t r = 0; r < handRankCount; ++r) {
            sum += counts[mask][r] * pays[r];
            // Each completion was counted under one rank, so the counts add up to the number of
            // completions. Mask 31 has a single count of 1, which makes its sum the pay of the
            // dealt hand.
            completions += counts[mask][r];
        }
        values[mask] = HoldValue{static_cast<std::int64_t>(sum), completions};
    }
    return values;
}

}  // namespace zarvik::strategy
