// The odds tool: hand counts, published returns, hold values against brute force, the command line.
#include <gtest/gtest.h>


#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/evaluator.h"
#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/card_text.h"
#include "strategy/combinations.h"
#include "strategy/direct_hold_values.h"
#include "strategy/game_return.h"
#include "strategy/hand_scorer.h"
#include "strategy/final_hands.h"
#include "strategy/hold_order.h"
#include "strategy/hold_ranking.h"
#include "strategy/worker_threads.h"
#include "tests/odds_tool.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

// Checks the engine from its parts upwards: scoring and counting hands, grouping deals, returns,
// the value and order of holds, preconditions, card text, and last the built executable run as a
// process. Most expectations come by a second route, such as the game's own scoreHand, a loop over
// every draw, or fixed numbers. Tests that need a variation's tables take the shared PreparedGame
// from here; it does not depend on pays, which are handed separately to computeReturn and
// HoldValues. Tests about thread counts build their own games on their own pools instead.
const PreparedGame& prepared(std::uint32_t variation) { return test::sharedPreparedGame(variation); }

// Keeps the order of the texts, because hold masks refer to positions in the player's order.
// value() throws on a text that is not a card, so a typing error in a case fails its test instead
// of checking another hand.
std::array<CardCode, handSize> cardsOf(const std::array<const char*, handSize>& texts) {
    std::array<CardCode, handSize> cards{};
    for (std::size_t i = 0; i < handSize; ++i) cards[i] = parseCard(texts[i]).value();
    return cards;
}

TEST(OddsCounts, JacksOrBetterMatchesTheTextbookCounts) {
    const RankCounts counts = FinalHands(JacksOrBetter).rankCounts();
    // Ranks not set below stay zero, so the comparison also demands that wild-card ranks never
    // occur in this game.
    RankCounts expected{};
    expected[RoyalFlush] = 4;
    expected[StraightFlush] = 36;
    expected[FourOfAKind] = 624;
    expected[FullHouse] = 3744;
    expected[Flush] = 5108;
    expected[Straight] = 10200;
    expected[ThreeOfAKind] = 54912;
    expected[TwoPair] = 123552;
    expected[HighPair] = 337920;
    // What is left of the 2,598,960 five-card hands: 2,062,860, the number the counts command must
    // print for Null hand.
    expected[NullHand] = 2598960 - 4 - 36 - 624 - 3744 - 5108 - 10200 - 54912 - 123552 - 337920;
    EXPECT_EQ(counts, expected);
}

// The fast scorer against the game's evaluator on every deal of every variation: the cards in
// each of the 120 orders in turn, and a joker tried in each of the five slots.
TEST(OddsHandScorer, EqualsTheRulesOnEveryDealInAnyOrder) {
    std::vector<std::array<std::uint32_t, handSize>> orders;
    std::array<std::uint32_t, handSize> order = {0, 1, 2, 3, 4};
    // The start is ascending and next_permutation returns false after the last order, so the loop
    // stores all 120. The do form is needed to store the starting order too.
    do orders.push_back(order);
    while (std::next_permutation(order.begin(), order.end()));

    for (std::uint32_t variation = 0; variation < variationCount; ++variation) {
        SCOPED_TRACE(variation);
        const HandScorer scorer(variation);
        // Three threads fill the table, while the loop below walks the deals on one; a part
        // written to the wrong place shows as a mismatch.
        WorkerPool pool(3);
        const FinalHands hands(variation, pool);
        Deck deck;
        std::int32_t minPairRank = 0;
        configureVariation(variation, deck, minPairRank);
        ASSERT_EQ(scorer.deckSize(), deck.deckSize);
        // Must hold before the loop, which reads one table entry per deal: 2,598,960 entries for
        // 52 cards and 2,869,685 for 53.
        ASSERT_EQ(hands.ranks().size(), choose(deck.deckSize, handSize));

        std::array<CardCode, handSize> sorted = {0, 1, 2, 3, 4};
        // Moves in step with nextSubset, so the table is also checked to hold its ranks in that
        // order of subsets.
        std::uint64_t index = 0;
        std::uint64_t mismatches = 0;
        do {
            const bool joker = sorted[4] == jokerCard;  // the highest card when present
            // A deal without the joker is tried in one order; with it, in five, one for each slot
            // the joker can take.
            const std::size_t tries = joker ? handSize : 1;
            for (std::size_t t = 0; t < tries; ++t) {
                // Neighbouring deals take neighbouring orders, wrapping after 120. This spreads
                // the orders over the deals without scoring each deal 120 times.
                const auto& permutation = orders[(index + t) % orders.size()];
                std::array<CardCode, handSize> cards{};
                for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = sorted[permutation[i]];
                // The permutation may have put the joker anywhere. Swapping it with slot t fixes
                // its place and keeps the same five cards; when it is already there, the swap
                // changes nothing.
                if (joker) std::swap(*std::find(cards.begin(), cards.end(), jokerCard), cards[t]);
                Hand hand{};
                for (std::uint32_t i = 0; i < handSize; ++i) hand[i] = HandSlot{cards[i], 0, 0};
                const HandRank expected = scoreHand(hand, variation, minPairRank);
                // The scorer sees the shuffled cards, but the table entry belongs to the set of
                // cards, so it must match for each order tried.
                if (scorer.rankOf(cards) != expected || hands.ranks()[index] != expected) {
                    // One wrong rule can break thousands of deals. The first five of a variation
                    // are printed and the rest only counted, and the count is checked after the
                    // loop.
                    if (++mismatches <= 5) {
                        ADD_FAILURE() << cardText(cards[0]) << " " << cardText(cards[1]) << " " << cardText(cards[2])
                                      << " " << cardText(cards[3]) << " " << cardText(cards[4]) << ": rules "
                                      << expected << ", scorer " << scorer.rankOf(cards) << ", table "
                                      << int{hands.ranks()[index]};
                    }
                }
            }
            ++index;
        } while (nextSubset(sorted, deck.deckSize));
        // Shows that the walk ended exactly at the end of the table, not early.
        EXPECT_EQ(index, hands.ranks().size());
        EXPECT_EQ(mismatches, 0u);
    }
}

// One class per suit renaming: the weighted classes must rebuild every deal's rank.
TEST(OddsCanonicalDeals, WeightedClassesReproduceEveryDeal) {
    // One game on a deck without the joker and one with it, which has no suit to rename.
    for (std::uint32_t variation : {JacksOrBetter, JokerDeuces}) {
        const FinalHands hands(variation);
        const std::uint32_t n = hands.deckSize();
        RankCounts weighted{};
        std::uint64_t total = 0;
        for (const WeightedDeal& deal : canonicalDeals(n)) {
            ASSERT_TRUE(std::is_sorted(deal.cards.begin(), deal.cards.end()));
            // is_sorted accepts equal neighbours, so this second check is what rules out a card
            // dealt twice. Ascending distinct cards are the form in which the rank table is
            // indexed.
            ASSERT_TRUE(std::adjacent_find(deal.cards.begin(), deal.cards.end()) == deal.cards.end());
            // The weight is the number of deals a class stands for. In Jacks or better the four
            // natural royals differ by suit alone, so they form one class that adds 4.
            weighted[hands.ranks()[subsetIndex(deal.cards)]] += deal.weight;
            total += deal.weight;
        }
        // Checked apart from the ranks: the weights must add up to every deal of the deck,
        // 2,598,960 for 52 cards.
        EXPECT_EQ(total, choose(n, handSize)) << variation;
        EXPECT_EQ(weighted, hands.rankCounts()) << variation;
    }
}

// Made unlisted on many threads, the classes are exactly the listed ones, each once, and
// every batch is handed to the worker that made it.
TEST(OddsCanonicalDeals, SharedOutOverThreadsTheyAreTheListedClassesEachOnce) {
    // The joker's code, 52, doubles as the size of a deck without it, whose codes run from 0 to
    // 51.
    for (const std::uint32_t deckSize : {jokerCard, maxDeckSize}) {
        std::vector<std::pair<DealCards, std::uint32_t>> listed;
        for (const WeightedDeal& deal : canonicalDeals(deckSize)) listed.emplace_back(deal.cards, deal.weight);
        // Batches reach the workers in no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(listed.begin(), listed.end());
        for (const std::uint32_t threads : {1u, 2u, 15u}) {
            WorkerPool pool(threads);
            // One list per worker, so the callback appends without a lock. That is sound only if
            // two calls for the same worker never run at once, which the busy counters test.
            std::vector<std::vector<std::pair<DealCards, std::uint32_t>>> perWorker(pool.threads());
            std::vector<int> busy(pool.threads(), 0);
            // Atomic because different workers may set it at the same time; each busy counter is
            // meant for one worker alone.
            std::atomic<bool> overlapped = false;
            shareCanonicalDeals(deckSize, pool, [&](std::span<const WeightedDeal> batch, std::uint32_t worker) {
                // A count other than zero on entry means that another call for this worker has not
                // finished.
                if (busy[worker]++ != 0) overlapped = true;
                for (const WeightedDeal& deal : batch) perWorker[worker].emplace_back(deal.cards, deal.weight);
                --busy[worker];
            });
            EXPECT_FALSE(overlapped) << threads;
            std::vector<std::pair<DealCards, std::uint32_t>> shared;
            // Read after shareCanonicalDeals has returned; the callback writes to these locals by
            // reference, so no batch may still be running by then.
            for (const auto& deals : perWorker) shared.insert(shared.end(), deals.begin(), deals.end());
            std::sort(shared.begin(), shared.end());
            // Comparing sorted lists with their weights catches a class that is missing, made
            // twice or given another weight.
            EXPECT_EQ(shared, listed) << deckSize << " cards, " << threads << " threads";
        }
    }
}

TEST(OddsReturn, PublishedFullPayReturnsAndVariances) {
    struct Case {
        std::uint32_t variation;
        double percent;
        double variance;  // in units of the bet, ties to the smaller variance
        // Half a unit in the last decimal quoted: 5e-7 for six decimals, 5e-5 for four.
        double varianceTolerance;
    };
    // 9/6 Jacks or Better and full-pay Deuces Wild, max coins. Deuces wild's other ways of
    // settling ties give variances up to about 25.838.
    for (const Case& c : {Case{JacksOrBetter, 99.5439, 19.514676, 5e-7}, Case{DeucesWild, 100.7620, 25.8346, 5e-5}}) {
        // No meter, so a Royal flush pays just the machine's five-coin amount.
        const GameReturn result = computeReturn(prepared(c.variation), maxCoins, 0);
        EXPECT_NEAR(result.returnFraction * 100, c.percent, 0.00005) << c.variation;
        EXPECT_NEAR(result.variance, c.variance, c.varianceTolerance) << c.variation;
        // The final ranks are probabilities of outcomes that exclude each other and leave nothing
        // out, so they add up to one apart from rounding.
        double total = 0;
        for (double p : result.finalRanks) total += p;
        EXPECT_NEAR(total, 1.0, 1e-12);
    }
}

// Turns the fraction into the text of a percentage, so tests compare the printed digits:
// 0.99543904 becomes "99.543904".
std::string percent(const GameReturn& result) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", result.returnFraction * 100);
    return text;
}

// Compares the members' bytes one at a time, so padding in the struct cannot matter. The test is
// stricter than ==, which would let 0.0 stand for -0.0.
bool sameBits(const GameReturn& a, const GameReturn& b) {
    return std::memcmp(&a.returnFraction, &b.returnFraction, sizeof a.returnFraction) == 0 &&
           std::memcmp(&a.variance, &b.variance, sizeof a.variance) == 0 &&
           std::memcmp(a.finalRanks.data(), b.finalRanks.data(), sizeof a.finalRanks) == 0;
}

// Six decimals as this tool has always printed them, at five coins; the published pair
// is computed again with the tables and the return split over 1, 2 and 15 threads.
TEST(OddsReturn, EveryVariationKeepsItsReturnOnAnyThreadCount) {
    // Indexed by variation number, so the order of the texts must follow it.
    const std::array<const char*, variationCount> expected = {"99.543904", "99.075303", "101.000055",
                                                              "99.067538", "100.761961", "99.138752"};
    for (std::uint32_t variation = 0; variation < variationCount; ++variation) {
        const GameReturn single = computeReturn(prepared(variation), maxCoins, 0);
        EXPECT_EQ(percent(single), expected[variation]) << variation;
        // Building the tables again for each thread count is the costly part, so two games go
        // through it; the others are checked for their six decimals alone.
        if (variation != JacksOrBetter && variation != DeucesWild) continue;
        for (std::uint32_t threads : {1u, 2u, 15u}) {
            WorkerPool pool(threads);
            const PreparedGame game(variation, pool);
            // Passes pays and pool explicitly, while the result it is compared with came from the
            // shorter overload. The two ways in must agree to the last bit as well.
            const GameReturn split = computeReturn(game, payAmounts(variation, maxCoins, 0), maxCoins, pool);
            EXPECT_TRUE(sameBits(split, single)) << variation << " on " << threads << " threads";
        }
    }
}

TEST(OddsReturn, OwnPayTables) {
    // 8/5 Jacks or better; and the machine's own 9/6 row given per coin changes nothing.
    const PerCoinPays eightFive = {0, 1, 2, 3, 4, 5, 8, 25, 50, 0, 0, 0, 800, 0};
    // Indexed by rank code and given for one coin: entry 5 is the Flush, 6 the Full house and 12
    // the Royal flush. The row above differs in paying 8 and 5 where this one pays 9 and 6.
    const PerCoinPays nineSix = {0, 1, 2, 3, 4, 6, 9, 25, 50, 0, 0, 0, 800, 0};
    const PreparedGame& game = prepared(JacksOrBetter);
    WorkerPool pool(4);
    EXPECT_EQ(percent(computeReturn(game, payAmounts(eightFive, maxCoins, 0), maxCoins, pool)), "97.298434");
    // The same pays reach the engine by two routes, multiplied up from a per-coin row and taken
    // from the machine, and must give identical bits.
    EXPECT_TRUE(sameBits(computeReturn(game, payAmounts(nineSix, maxCoins, 0), maxCoins, pool),
                         computeReturn(game, maxCoins, 0)));

    struct Case {
        std::uint32_t coins;
        std::uint32_t meter;
        std::uint64_t royal;
        std::uint64_t flush;
    };
    // The meter joins a Royal flush with five coins only, and the sum stops at 32 bits.
    const PerCoinPays big = {0, 1, 2, 3, 4, 5, 8, 25, 50, 0, 0, 0, 800000000, 0};
    // With five coins the Royal flush is 800 * 5 + 37 = 4037; with four the meter of 37 is
    // ignored, leaving 800 * 4 = 3200. The Flush is 5 per coin in each case.
    for (const Case& c : {Case{5, 37, 4037, 25}, Case{4, 37, 3200, 20}, Case{1, 0, 800, 5}}) {
        const PayAmounts pays = payAmounts(eightFive, c.coins, c.meter);
        EXPECT_EQ(pays[RoyalFlush], c.royal) << c.coins;
        EXPECT_EQ(pays[Flush], c.flush) << c.coins;
        EXPECT_EQ(pays[NullHand], 0u);
    }
    // 800,000,000 * 5 + 1,000,000,000 is 5,000,000,000, beyond 32 bits, so the amount stays at the
    // largest value instead of wrapping round.
    EXPECT_EQ(payAmounts(big, 5, 1000000000)[RoyalFlush], 4294967295u);
}

TEST(OddsReturn, CoinRowsScaleAndTheMeterOnlyCountsAtFiveCoins) {
    const PreparedGame& game = prepared(JokerAceKing);
    // Serves as the yardstick: pays grow in step with the coins, so the return per coin must be
    // the same for three coins, and for four even with a meter of 50000.
    const double oneCoin = computeReturn(game, 1, 0).returnFraction;
    EXPECT_NEAR(computeReturn(game, 3, 0).returnFraction, oneCoin, 1e-12);
    EXPECT_NEAR(computeReturn(game, 4, 50000).returnFraction, oneCoin, 1e-12);

    const GameReturn plain = computeReturn(game, maxCoins, 0);
    const std::uint32_t meter = 20000;
    // At five coins the meter adds 20000 / 5 = 4000 bets to each Royal flush. The bound below
    // multiplies that by the old chance of a royal, and the 1e-12 allows for rounding.
    const GameReturn fed = computeReturn(game, maxCoins, meter);
    // Keeping the old strategy already earns the bonus on its royals; optimal play
    // must do at least as well and, with so large a bonus, chases royals more often.
    EXPECT_GE(fed.returnFraction, plain.returnFraction + plain.finalRanks[RoyalFlush] * meter / maxCoins - 1e-12);
    EXPECT_GT(fed.finalRanks[RoyalFlush], plain.finalRanks[RoyalFlush]);
}

// ---- Hold values against an independent loop over every draw --------------------

struct DrawTotals {
    // Sum of the pays over every draw; divided by draws it is the expected pay. It stays a whole
    // number so that tests can compare it exactly.
    std::uint64_t paySum = 0;
    std::uint64_t draws = 0;
    // How many draws end in each rank; the entries add up to draws.
    RankCounts ranks{};
};

// Deals every replacement set for the discarded cards from the cards not dealt.
std::array<DrawTotals, holdCount> bruteForce(std::uint32_t variation, const std::array<CardCode, handSize>& cards) {
    Deck deck;
    std::int32_t minPairRank = 0;
    configureVariation(variation, deck, minPairRank);
    // The cards a draw can take: 47 for a deck of 52, 48 with the joker.
    std::vector<CardCode> undealt;
    for (CardCode card = 0; card < deck.deckSize; ++card) {
        if (std::find(cards.begin(), cards.end(), card) == cards.end()) undealt.push_back(card);
    }
    std::array<DrawTotals, holdCount> totals{};
    // Bit i of the mask keeps cards[i], the card at that place in the player's order.
    for (HoldMask kept = 0; kept < holdCount; ++kept) {
        std::vector<CardCode> held;
        for (std::uint32_t i = 0; i < handSize; ++i) {
            if ((kept >> i) & 1u) held.push_back(cards[i]);
        }
        const std::size_t drawn = handSize - held.size();
        std::vector<std::size_t> pick(drawn);
        // The first pick is the lowest indexes, 0, 1, 2 and so on. When all five cards are held it
        // is empty, the loop body runs once and the hold counts one draw.
        for (std::size_t i = 0; i < drawn; ++i) pick[i] = i;
        while (true) {
            Hand hand{};
            for (std::size_t i = 0; i < held.size(); ++i) hand[i] = HandSlot{held[i], 0, 0};
            // Kept cards move to the front and drawn ones follow, so their places on the screen
            // are lost; a hand's rank does not depend on them.
            for (std::size_t i = 0; i < drawn; ++i) hand[held.size() + i] = HandSlot{undealt[pick[i]], 0, 0};
            const HandRank rank = scoreHand(hand, variation, minPairRank);
            totals[kept].paySum += payFor(variation, maxCoins, rank);
            ++totals[kept].draws;
            ++totals[kept].ranks[rank];
            // Next lexicographic pick of `drawn` indexes out of undealt.size().
            std::size_t i = drawn;
            while (i > 0 && pick[i - 1] == undealt.size() - drawn + i - 1) --i;
            // Each index already stands at its highest value, so the last draw has been scored.
            if (i == 0) break;
            // Raises the rightmost index that still has room and packs the later ones behind it.
            // With two cards drawn from 47, {0, 46} is followed by {1, 2}: 46 is the limit of the
            // second index, so the first moves to 1 and the second restarts at 2.
            ++pick[i - 1];
            for (std::size_t j = i; j < drawn; ++j) pick[j] = pick[j - 1] + 1;
        }
    }
    return totals;
}

TEST(OddsHolds, EveryHoldMatchesABruteForceOverTheDraws) {
    struct Case {
        std::uint32_t variation;
        std::array<const char*, handSize> cards;
    };
    const Case cases[] = {
        {JacksOrBetter, {"Jh", "2c", "Ah", "Qh", "Kh"}},  // four to a royal, in the player's order
        {JacksOrBetter, {"Tc", "Ts", "3d", "8h", "5c"}},  // a low pair
        {JokerTwoPair, {"JK", "Qd", "Qh", "8s", "8c"}},
        {JokerAceKing, {"Kc", "3h", "JK", "9d", "Ah"}},
        {JokerDeuces, {"2c", "JK", "2h", "9s", "9d"}},
        {JokerDeuces, {"Ts", "Js", "Qd", "7h", "4c"}},
        {DeucesWild, {"2d", "5h", "6h", "8h", "Kc"}},
        {DeucesWild, {"2c", "2d", "2h", "2s", "Ac"}},
        {TensOrBetter, {"Td", "Tc", "Ad", "Qd", "Jd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variation) + " " + c.cards[0] + " " + c.cards[1] + " " + c.cards[2] + " " +
                     c.cards[3] + " " + c.cards[4]);
        const PreparedGame& game = prepared(c.variation);
        const HoldValues holds(game, payAmounts(c.variation, maxCoins, 0));
        const auto cards = cardsOf(c.cards);
        const auto expected = bruteForce(c.variation, cards);

        // The count that uses no tables takes the cards in the player's order, as the brute force
        // does, so both results share the same masks.
        const auto direct = holdValuesWithoutTables(c.variation, payAmounts(c.variation, maxCoins, 0), cards);
        for (HoldMask kept = 0; kept < holdCount; ++kept) {
            // The engine's pay sums are signed, those of the loop unsigned; the cast makes both
            // sides one type.
            EXPECT_EQ(direct[kept].paySum, static_cast<std::int64_t>(expected[kept].paySum)) << kept;
            EXPECT_EQ(direct[kept].completions, expected[kept].draws) << kept;
        }

        // A ranked entry's place in the list says nothing about its mask, so each is matched with
        // the brute force through hold.kept.
        const auto ranked = rankHolds(holds, cards);
        for (std::uint32_t i = 0; i < holdCount; ++i) {
            const RankedHold& hold = ranked[i];
            EXPECT_EQ(hold.value.paySum, static_cast<std::int64_t>(expected[hold.kept].paySum)) << hold.kept;
            EXPECT_EQ(hold.value.completions, expected[hold.kept].draws) << hold.kept;
            if (i > 0) {
                // Expected pay may stay level but must not rise on the way down the list.
                EXPECT_LE(compareExpectedPay(hold.value, ranked[i - 1].value), 0);
            }
        }
        std::vector<HoldMask> listed;
        for (const RankedHold& hold : ranked) listed.push_back(hold.kept);
        std::sort(listed.begin(), listed.end());
        // With 32 entries and no mask twice, every hold is listed exactly once.
        EXPECT_TRUE(std::adjacent_find(listed.begin(), listed.end()) == listed.end());

        // The rank counts, on the deal in ascending order as the return uses it.
        std::array<std::uint32_t, handSize> order = {0, 1, 2, 3, 4};
        // Sorts positions, not cards: order[i] becomes the player's place of the i-th lowest card.
        // For Jh 2c Ah Qh Kh, codes 41, 6, 1, 45 and 49, it is {2, 1, 0, 3, 4}.
        std::sort(order.begin(), order.end(), [&](auto a, auto b) { return cards[a] < cards[b]; });
        DealCards deal{};
        for (std::uint32_t i = 0; i < handSize; ++i) deal[i] = cards[order[i]];
        for (HoldMask sortedMask = 0; sortedMask < holdCount; ++sortedMask) {
            HoldMask kept = 0;
            // Translates a mask over the sorted deal into one over the player's order. In that
            // example sorted mask 0b00001 keeps the Ah, which the player holds third, so kept is
            // 0b00100.
            for (std::uint32_t i = 0; i < handSize; ++i) kept |= ((sortedMask >> i) & 1u) << order[i];
            EXPECT_EQ(holds.rankCountsOf(deal, sortedMask), expected[kept].ranks) << sortedMask;
        }
    }
}

// Square sums of one's own, answered by mask.
struct FixedSquares final : PaySquareSums {
    // Starts at zero; the test fills in the three holds it compares.
    std::array<PaySquareSum, holdCount> sums{};
    PaySquareSum of(HoldMask hold) const override { return sums[hold]; }
};

// Pays and square sums so large that two holds differ far below a double's precision.
TEST(OddsHolds, BestHoldSettlesTiesByPayThenSpreadThenShape) {
    struct Case {
        // Pays summed over a hold's completions, so sums of holds of different sizes compare only
        // after division by their own completions.
        std::array<std::int64_t, 3> paySums;     // of holds 0b00011, 0b00101 and 0b00111
        std::array<PaySquareSum, 3> squareSums;  // the same holds'
        HoldMask best;
    };
    // A two-card hold has choose(47, 3) = 16215 completions and a three-card hold 1081, so 16215 *
    // k and 1081 * k both mean an expected pay of k. The larger is about 8.1e18, just inside a
    // signed 64-bit number, where neighbouring doubles lie 1024 apart and one coin more is lost.
    const std::int64_t k = 500000000000000;  // 1081 / 16215 is the ratio of their completions
    // 10 to the power 24, so these sums do not fit 64 bits.
    const PaySquareSum q = PaySquareSum{1000000000000} * 1000000000000;
    const Case cases[] = {
        {{16215 * k, 0, 1081 * k}, {16215 * q, 0, 1081 * q}, 0b00111},      // equal: the hold keeping more cards
        {{16215 * k + 1, 0, 1081 * k}, {0, 0, 0}, 0b00011},                 // one coin more: the same as a double
        {{16215 * k, 0, 1081 * k + 1}, {0, 0, 1081 * q * 9}, 0b00111},      // more pay wins whatever the spread
        {{16215 * k, 0, 1081 * k}, {16215 * q, 0, 1081 * q + 1}, 0b00011},  // equal pay: the smaller variance
        {{16215 * k, 0, 1081 * k}, {16215 * q + 1, 0, 1081 * q}, 0b00111},
        {{16215 * k, 16215 * k, 0}, {16215 * q, 16215 * q, 0}, 0b00011},    // and the same size: the lower mask
        {{16215 * k, 16215 * k, 0}, {16215 * q + 1, 16215 * q, 0}, 0b00101},
        {{16215 * k, 16215 * k + 1, 0}, {0, 16215 * q, 0}, 0b00101},
    };
    const std::array<HoldMask, 3> masks = {0b00011, 0b00101, 0b00111};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "expected " << c.best);
        std::array<HoldValue, holdCount> values{};
        FixedSquares squares;
        // The remaining holds keep a pay sum of zero, so none of them can win; each still needs
        // the completions of its size, because pays are compared per completion.
        for (HoldMask mask = 0; mask < holdCount; ++mask) values[mask] = HoldValue{0, choose(47, handSize - holdSizes[mask])};
        for (std::size_t i = 0; i < masks.size(); ++i) {
            values[masks[i]].paySum = c.paySums[i];
            squares.sums[masks[i]] = c.squareSums[i];
        }
        EXPECT_EQ(bestHold(values, squares), c.best);
        // The search for one best hold, the full ordering and the pairwise comparison are three
        // ways to the same rule, and must agree on each case.
        EXPECT_EQ(holdsInPlayOrder(values, squares)[0], c.best);
        for (HoldMask other : masks) {
            if (other != c.best) {
                // A negative result puts the first argument ahead.
                EXPECT_LT(comparePlayOrder(c.best, other, values, squares), 0) << other;
            }
        }
    }
}

// Writes the hold in the player's order with -- for each discard: mask 0b00101 of JK 9s Ah Js 6h
// gives "JK -- Ah -- --".
std::string holdText(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i) text += (i ? " " : "") + (((kept >> i) & 1u) ? cardText(cards[i]) : "--");
    return text;
}

// Real deals whose tied holds show each step of the rule; the cards are in the player's
// order, not by code, and the tables and the single-deal count list every hold alike.
TEST(OddsHolds, TiesGoToTheSmallerVarianceThenMoreCardsThenTheLowerCardsByCode) {
    struct Case {
        std::uint32_t variation;
        std::array<const char*, handSize> cards;
        // Written as holdText gives it, so the cards must stand in the same order as in the case.
        const char* first;
        const char* tied;  // a hold of the same expected pay listed after `first`
    };
    const Case cases[] = {
        // The same pay as Js 9s JK, with less variance: the one deal of its kind in six games.
        {JokerAceKing, {"JK", "9s", "Ah", "Js", "6h"}, "JK -- Ah -- --", "JK 9s -- Js --"},
        // Four deuces pay the same with the fifth card or without it: more cards.
        {DeucesWild, {"5c", "2s", "2h", "2d", "2c"}, "5c 2s 2h 2d 2c", "-- 2s 2h 2d 2c"},
        // Either Two alone, mirror images of each other: the lower code, 2s, though the
        // player holds 2h first.
        {JacksOrBetter, {"2h", "2s", "7c", "9d", "Kc"}, "-- 2s -- -- --", "2h -- -- -- --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        const auto cards = cardsOf(c.cards);
        const PayAmounts pays = payAmounts(c.variation, maxCoins, 0);
        const auto ranked = rankHolds(HoldValues(prepared(c.variation), pays), cards);
        std::vector<std::string> order;
        for (const RankedHold& hold : ranked) order.push_back(holdText(cards, hold.kept));
        const auto first = std::find(order.begin(), order.end(), c.first);
        const auto tied = std::find(order.begin(), order.end(), c.tied);
        // Both must be found before the lines below turn the iterators into indexes of ranked.
        ASSERT_NE(first, order.end());
        ASSERT_NE(tied, order.end());
        EXPECT_LT(first, tied);
        // Proves that the two holds really tie on pay, so their order comes from the later steps
        // of the rule.
        EXPECT_EQ(compareExpectedPay(ranked[first - order.begin()].value, ranked[tied - order.begin()].value), 0);
        // The joker and deuces deals show ties for the best hold, so there the winner must head
        // the list. For the two single Twos only their order between themselves is asked.
        if (c.variation != JacksOrBetter) {
            EXPECT_EQ(first, order.begin());
        }

        // The second route: one count of final ranks for each hold, from which both the pay sums
        // and the square sums are then taken.
        const auto counts = holdRankCountsWithoutTables(HandScorer(c.variation), cards);
        const auto direct = rankHolds(holdValuesFromCounts(counts, pays), cards, CountedPaySquareSums(counts, pays));
        for (std::uint32_t i = 0; i < holdCount; ++i) {
            EXPECT_EQ(direct[i].kept, ranked[i].kept) << i;
            // The tie marks depend on the neighbour above, so they are compared as well as the
            // order of the masks.
            EXPECT_EQ(direct[i].tiesPrevious, ranked[i].tiesPrevious) << i;
        }
    }
}

TEST(OddsHolds, EqualHoldsAreMarkedAsTies) {
    // Four deuces pay the same whatever the fifth card becomes.
    const HoldValues holds(prepared(DeucesWild), payAmounts(DeucesWild, maxCoins, 0));
    const auto ranked = rankHolds(holds, cardsOf({"2c", "2d", "2h", "2s", "5c"}));
    // Of the two equal holds the one that keeps all five cards comes first.
    EXPECT_EQ(ranked[0].kept, 0b11111u);
    EXPECT_EQ(ranked[1].kept, 0b01111u);
    // The mark sits on the later hold and points to the one before it. The third hold gives up a
    // deuce and pays less, so it carries none.
    EXPECT_TRUE(ranked[1].tiesPrevious);
    EXPECT_FALSE(ranked[2].tiesPrevious);
    // Four deuces pay 200 a coin, 1000 at five coins.
    EXPECT_DOUBLE_EQ(ranked[0].value.expectedPay(), 1000.0);
}

// The test builds check the engine's preconditions, which comments alone would not.
TEST(OddsPreconditions, BrokenOnesStopTheProgramWithTheirText) {
#ifndef ZARVIK_CHECK_EXPECTATIONS
    // Returns from the test at once, so without the checks none of the broken calls below is made.
    GTEST_SKIP() << "preconditions are checked in every build but Release and MinSizeRel";
#endif
    const PreparedGame& game = prepared(JacksOrBetter);
    const HoldValues holds(game, payAmounts(JacksOrBetter, maxCoins, 0));
    const HandScorer scorer(JacksOrBetter);
    // The Ah appears twice. EXPECT_DEATH runs the call in a child process and looks for the text
    // in its standard error, so the test itself goes on.
    EXPECT_DEATH(rankHolds(holds, cardsOf({"Ah", "Kh", "Qh", "Jh", "Ah"})), "precondition failed");
    EXPECT_DEATH(holds.valuesOf(DealCards{9, 3, 5, 7, 11}), "precondition failed");  // not ascending
    // This game's deck has no joker, so its code is outside the deck.
    EXPECT_DEATH(holdRankCountsWithoutTables(scorer, {0, 1, 2, 3, jokerCard}), "precondition failed");
    EXPECT_DEATH(computeReturn(game, 0, 0), "precondition failed");
    // Variations are numbered from zero, so variationCount is the first number that is not one.
    EXPECT_DEATH(HandScorer{variationCount}, "precondition failed");
}

TEST(OddsCardText, ReadsAndWritesCards) {
    struct Case {
        const char* text;
        // Four codes to each rank from the Ace up, plus the suit: Th is 9 * 4 + 1 = 37 and Kd is
        // 12 * 4 + 3 = 51. The joker follows at 52.
        int card;  // -1: not a card
    };
    // Suit codes 0..3 are the pictures' spades, hearts, clubs and diamonds.
    const Case cases[] = {{"As", 0},  {"Ah", 1},  {"Ac", 2},  {"Ad", 3},  {"2s", 4},   {"Th", 37},  {"Jc", 42},
                          {"Kd", 51}, {"JK", 52}, {"qC", 46}, {"jk", 52}, {"1h", -1},  {"Ax", -1},  {"A", -1},
                          {"Ahh", -1}, {"10h", -1}, {"", -1}};
    for (const Case& c : cases) {
        const auto card = parseCard(c.text);
        if (c.card < 0) {
            EXPECT_FALSE(card.has_value()) << c.text;
            continue;
        }
        // Stops before *card is read, which would be undefined on an empty result.
        ASSERT_TRUE(card.has_value()) << c.text;
        EXPECT_EQ(*card, static_cast<CardCode>(c.card)) << c.text;
        // The text need not come back as it was typed, since small letters are accepted too, but
        // reading it again must give the same card.
        EXPECT_EQ(parseCard(cardText(*card)), card) << c.text;
    }
}

// ---- The built executable --------------------------------------------------------

using test::ToolRun;

ToolRun runTool(const std::string& args) { return test::runOddsTool(args); }

TEST(OddsCommandLine, BadInputGetsOneLineAndStatusTwo) {
    // Several cases sit just past a limit. The five-coin Royal flush pays 800 * 5 = 4000, and 4000
    // + 4294963296 is 4294967296, one more than 32 bits hold; with 1000 a coin, 5000 + 4294962296
    // reaches the same sum. Likewise 858993460 * 5 is 4294967300.
    const char* cases[] = {
        "",
        "frobnicate 0",
        "counts",
        "counts 6",
        "counts -1",
        "counts x",
        "counts 0 1",
        "counts 0 --coins 5",
        "return 0 --coins 0",
        "return 0 --coins 6",
        "return 0 --coins",
        "return 0 --coins 2x",
        "return 0 --meter -5",
        "return 0 --meter 4294967296",
        "return 0 --meter 4294967295",  // the Royal flush's 4000 coins plus the meter overflow 32 bits
        "return 0 --meter 4294963296",
        "strategy 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,1000,0 --meter 4294962296",
        "return 0 --meter lots",
        "return 0 --bet 5",
        "hold 0 Ah Kh Qh Jh",
        "hold 0 Ah Kh Qh Jh Th 9h",
        "hold 0 Ah Kh Qh Jh Xx",
        "hold 0 Ah Kh Qh Jh Ah",
        "hold 0 Ah Kh Qh Jh JK",
        "hold 4 JK Kh Qh Jh Th",
        "hold 1 Ah Kh Qh Jh Th --coins 9",
        "hold 1 Ah Kh Qh Jh Th --meter x",
        "hold 1 Ah Kh Qh Jh Th --threads 2",
        "counts 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0",
        "counts 0 --threads 2",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,800",       // 13 pays
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0,0",   // 15
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0,",    // 15, the last empty
        "return 0 --pays ''",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,-800,0",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,8e2,0",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,,800,0",
        "return 0 --pays '0,1,2,3,4,5,8,25,50,0,0,0, 800,0'",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,+800,0",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,858993460,0",  // times 5 coins > 2^32 - 1
        "return 0 --coins 1 --pays 0,1,2,3,4,5,8,25,50,0,0,0,4294967296,0",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,99999999999999999999999,0",
        "return 0 --pays 0,1,2,3,4,5,8,25,50,1,0,0,800,0",      // no Five of a kind without wild cards
        "return 4 --pays 0,1,0,1,2,2,3,5,9,15,25,200,800,0",     // Deuces wild never scores High pair
        "hold 0 Ah Kh Qh Jh Th --pays 1,2",
        "return 0 --threads 0",
        "return 0 --threads 65",
        "return 0 --threads many",
        "return 0 --threads",
        "strategy",
        "strategy 6",
        "strategy 0 1",
        "strategy 0 --exceptions 1001",
        "strategy 0 --exceptions -1",
        "strategy 0 --exceptions many",
        "strategy 0 --exceptions",
        "strategy 0 --patterns --patterns",
        "strategy 0 --coins 6",
        "strategy 0 --pays 0,1,2,3,4,5,8,25,50,1,0,0,800,0",
        "strategy 1 --threads 65",
        "strategy 0 --tier expert",
        "strategy 0 --tier Basic",
        "strategy 0 --tier",
        "strategy 0 --tier basic --tier advanced",
        "return 0 --tier basic",
        "return 0 --exceptions 5",
        "return 0 --patterns",
        "hold 0 Ah Kh Qh Jh Th --patterns",
    };
    for (const char* args : cases) {
        const ToolRun run = runTool(args);
        EXPECT_EQ(run.status, 2) << args;
        // Nothing may reach standard output, so a script never takes part of a result for a whole
        // one.
        EXPECT_TRUE(run.out.empty()) << args;
        EXPECT_TRUE(run.err.starts_with("zarvik-odds: ")) << args << ": " << run.err;
        // One newline, which the check below requires at the very end, means exactly one complete
        // line.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
        EXPECT_TRUE(run.err.ends_with("\n")) << args;
    }
}

TEST(OddsCommandLine, CountsPrintsOneLinePerRank) {
    const ToolRun run = runTool("counts 0");
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.empty());
    // std::count returns a signed number, hence the cast.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), static_cast<long>(handRankCount));
    EXPECT_TRUE(run.out.starts_with("0\tNull hand\t2062860\n1\tHigh pair\t337920\n")) << run.out;
    EXPECT_NE(run.out.find("\n12\tRoyal flush\t4\n"), std::string::npos);
}

TEST(OddsCommandLine, HoldListsAllHoldsWithTheBestFirst) {
    const ToolRun run = runTool("hold 4 2c 2d 2h 2s 5c --coins 1");
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);  // heading
    // Collects hold lines until the one that starts with "Tie", which ends the loop and stays in
    // line for the last check.
    std::vector<std::string> holdLines;
    while (std::getline(lines, line) && !line.starts_with("Tie")) holdLines.push_back(line);
    // Asserted because the lines below index the first two entries.
    ASSERT_EQ(holdLines.size(), holdCount);
    // One coin gives 200 where five give 1000.
    EXPECT_NE(holdLines[0].find("200.000000000000  2c 2d 2h 2s 5c  best"), std::string::npos) << holdLines[0];
    EXPECT_NE(holdLines[1].find("2c 2d 2h 2s --  tie"), std::string::npos) << holdLines[1];
    EXPECT_EQ(line, "Tie: 2 holds share the best expected pay.");
}

TEST(OddsCommandLine, ReturnPrintsThePercentageAndTheRanks) {
    const ToolRun run = runTool("return 0 --coins 5 --meter 0");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Return\t99.5439")) << run.out;
    // Scripts read the first 15 lines; people read the spread and the frequencies after them.
    std::istringstream lines(run.out);
    std::string line;
    // Reads 15 lines, the return and 14 ranks, so line is left holding the last rank, number 13.
    for (std::uint32_t i = 0; i <= handRankCount; ++i) std::getline(lines, line);
    EXPECT_TRUE(line.starts_with("13\tFive wilds\t")) << line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Variance  19.514676");
    EXPECT_NE(run.out.find("\nRoyal flush 1 in 40,391\n"), std::string::npos) << run.out;
    // These runs leave out the coins and the meter, so equal output also shows that five coins and
    // no meter are the defaults.
    for (const char* threads : {"1", "15"}) {
        EXPECT_EQ(runTool(std::string("return 0 --threads ") + threads).out, run.out) << threads;
    }

    // Deuces wild as this tool has always printed its first 15 lines: every final rank, ties
    // played as documented; then the variance and how often each hand comes.
    const ToolRun deuces = runTool("return 4 --threads 3");
    // The parts can be checked against each other: 1 / 0.000022083864 is about 45,282, and the
    // square root of 25.834618 is 5.082777. High pair, Two pair and Five wilds have probability
    // zero and so get no "1 in" line.
    EXPECT_EQ(deuces.out,
              "Return\t100.761961%\n"
              "0\tNull hand\t0.546800107307\n1\tHigh pair\t0.000000000000\n2\tTwo pair\t0.000000000000\n"
              "3\tThree of a kind\t0.284544359823\n4\tStraight\t0.056543231303\n5\tFlush\t0.016601885381\n"
              "6\tFull house\t0.021229137790\n7\tFour of a kind\t0.064938165916\n8\tStraight flush\t0.004119878191\n"
              "9\tFive of a kind\t0.003201603965\n10\tWild royal\t0.001795843261\n11\tFour deuces\t0.000203703199\n"
              "12\tRoyal flush\t0.000022083864\n13\tFive wilds\t0.000000000000\n"
              "Variance  25.834618\n"
              "Standard deviation  5.082777\n"
              "Royal flush 1 in 45,282\n"
              "Four deuces 1 in 4,909\n"
              "Wild royal 1 in 556.84\n"
              "Five of a kind 1 in 312.34\n"
              "Straight flush 1 in 242.73\n"
              "Four of a kind 1 in 15.40\n"
              "Full house 1 in 47.11\n"
              "Flush 1 in 60.23\n"
              "Straight 1 in 17.69\n"
              "Three of a kind 1 in 3.51\n"
              "Null hand 1 in 1.83\n");
}

TEST(OddsCommandLine, OwnPaysAndTheMeter) {
    const ToolRun eightFive = runTool("return 0 --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0 --threads 2");
    EXPECT_EQ(eightFive.status, 0) << eightFive.err;
    // The same pays that the engine test puts at 97.298434, here read from the command line.
    EXPECT_TRUE(eightFive.out.starts_with("Return\t97.2984")) << eightFive.out;

    // A deal's own royal with the meter on top; with pays of one's own, a 1000-coin flush.
    const ToolRun royal = runTool("hold 0 Ah Kh Qh Jh Th --meter 1000");
    EXPECT_EQ(royal.status, 0) << royal.err;
    // 800 * 5 + 1000 = 5000. The newline at the start of the text sought ties the amount to the
    // beginning of a line.
    EXPECT_NE(royal.out.find("\n 5000.000000000000  Ah Kh Qh Jh Th  best\n"), std::string::npos) << royal.out;
    const ToolRun flush = runTool("hold 0 2h 5h 7h 9h Kh --coins 2 --pays 0,1,2,3,4,500,9,25,50,0,0,0,800,0");
    EXPECT_EQ(flush.status, 0) << flush.err;
    // 500 a coin for two coins is 1000. The heading is part of the text sought, so this hold must
    // be the first one listed.
    EXPECT_NE(flush.out.find("with the pays given:\n 1000.000000000000  2h 5h 7h 9h Kh  best\n"), std::string::npos)
        << flush.out;
}

}  // namespace
}  // namespace zarvik::odds
