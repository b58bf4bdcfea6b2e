// Bankroll mathematics on small hand-made pay mixtures: rho, trip ruin, a round's distribution, the variance identity.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

#include "strategy/bankroll_lifetime.h"
#include "strategy/bankroll_mixture.h"
#include "strategy/bankroll_round.h"
#include "strategy/bankroll_trip.h"

namespace zarvik::strategy {

namespace {

// One kind of deal: each hand ends on pays[j] in counts[j] of its draws.
PayMixture oneDeal(std::uint32_t coinsPerBet, std::vector<std::uint64_t> pays, std::vector<std::uint64_t> counts) {
    return PayMixture{coinsPerBet, std::move(pays), {DrawGroup{1, std::move(counts)}}};
}

// A round's total pay in coins with its chance, by following every ordered P-tuple of
// draws of every deal: the definition, with nothing shared or merged.
std::map<std::uint64_t, double> roundByTuples(const PayMixture& mixture, std::uint32_t plays) {
    std::map<std::uint64_t, double> totals;
    const auto weight = static_cast<double>(mixture.totalWeight());
    for (const DrawGroup& group : mixture.groups) {
        const auto draws = static_cast<double>(drawsOf(group));
        const std::function<void(std::uint32_t, std::uint64_t, double)> hand = [&](std::uint32_t left, std::uint64_t total,
                                                                                    double chance) {
            if (left == 0) {
                totals[total] += chance;
                return;
            }
            for (std::size_t j = 0; j < mixture.pays.size(); ++j) {
                if (group.counts[j] != 0) hand(left - 1, total + mixture.pays[j], chance * group.counts[j] / draws);
            }
        };
        hand(plays, 0, group.weight / weight);
    }
    return totals;
}

// The chance of ruin by following every path of the trip, in coins.
double ruinByPaths(const std::map<std::uint64_t, double>& round, std::uint64_t stake, std::uint64_t bankroll,
                   std::uint32_t rounds) {
    if (rounds == 0) return 0;
    if (bankroll < stake) return 1;
    double ruin = 0;
    for (const auto& [pay, chance] : round) ruin += chance * ruinByPaths(round, stake, bankroll - stake + pay, rounds - 1);
    return ruin;
}

struct LifetimeCase {
    const char* what;
    PayMixture mixture;
    std::uint32_t plays;
    double cashback;
    double rho;  // worked out by hand
};

TEST(BankrollLifetime, RhoSolvesTheHandWorkedEquations) {
    const double golden = (std::sqrt(5.0) - 1) / 2;
    // A fair coin paying 2 for 1 returns 100%; with cashback c, rho^c (1 / (2 rho) + rho / 2) = 1.
    const double fairRho = 0.92;
    const double fairCashback = std::log(1 / (2 * fairRho) + fairRho / 2) / -std::log(fairRho);
    const std::vector<LifetimeCase> cases = {
        // Lose 1 with 1/3, win 1 with 2/3: (1/3) / rho + (2/3) rho = 1, the gambler's ruin (q/p)^B.
        {"one bet up or down", oneDeal(1, {0, 2}, {1, 2}), 1, 0, 0.5},
        // Lose 1 or win 2 evenly: rho^3 - 2 rho + 1 = 0.
        {"lose one or win two", oneDeal(1, {0, 3}, {1, 1}), 1, 0, golden},
        // The same in coins of a 5-coin bet: the units are bets, whatever the coins.
        {"five coins a bet", oneDeal(5, {0, 15}, {7, 7}), 1, 0, golden},
        {"cashback makes a fair game pay", oneDeal(1, {0, 2}, {1, 1}), 1, fairCashback, fairRho},
        // Two hands a deal. Half the deals pay 0 or 2 evenly on each hand, half pay 2 surely:
        // (1 + rho^2)^2 / (8 rho^2) + rho^2 / 2 = 1, so 5 rho^4 - 6 rho^2 + 1 = 0.
        {"two hands drawn to the same cards",
         PayMixture{1, {0, 2}, {DrawGroup{1, {1, 1}}, DrawGroup{1, {0, 1}}}}, 2, 0, 1 / std::sqrt(5.0)},
    };
    for (const LifetimeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ruin = lifetimeRuin(c.mixture, c.plays, c.cashback);
        ASSERT_TRUE(ruin.has_value());
        EXPECT_NEAR(ruin->logRho, std::log(c.rho), 1e-12);
        EXPECT_NEAR(ruin->riskFrom(3), c.rho * c.rho * c.rho, 1e-12);
        EXPECT_NEAR(ruin->bankrollFor(c.rho * c.rho), 2, 1e-9);
    }
}

TEST(BankrollLifetime, RuinIsCertainAtOneHundredPercentWithCashbackAndImpossibleWithoutALosingHand) {
    // A fair game: certain ruin with no cashback, not with a little.
    EXPECT_FALSE(lifetimeRuin(oneDeal(1, {0, 2}, {1, 1}), 1, 0).has_value());
    EXPECT_TRUE(lifetimeRuin(oneDeal(1, {0, 2}, {1, 1}), 1, 0.001).has_value());
    EXPECT_FALSE(lifetimeRuin(oneDeal(1, {0, 2}, {3, 2}), 3, 0).has_value());
    EXPECT_TRUE(ruinIsCertain(0.99, 0.01));
    EXPECT_FALSE(ruinIsCertain(0.99, 0.0101));
    // Every hand pays back at least its bet: no bankroll is ever lost.
    const auto never = lifetimeRuin(oneDeal(2, {2, 5}, {1, 1}), 1, 0);
    ASSERT_TRUE(never.has_value());
    EXPECT_EQ(never->riskFrom(1), 0);
    EXPECT_EQ(never->riskFrom(0), 1);
}

TEST(BankrollTrip, RuinMatchesTheHandWorkedPaths) {
    struct Case {
        const char* what;
        PayMixture mixture;
        std::uint64_t bankrollCoins;
        std::uint32_t rounds;
        double ruin;
    };
    const std::vector<Case> cases = {
        // Lose or win one bet, 1/3 and 2/3, from 2 bets. Ruin is two losses first: the trip
        // of 3 and of 4 rounds alike, as a loss in the last round ruins nothing.
        {"two losses first", oneDeal(1, {0, 2}, {1, 2}), 2, 3, 1.0 / 9},
        {"a last loss ruins nothing", oneDeal(1, {0, 2}, {1, 2}), 2, 4, 1.0 / 9},
        // LL, LWLL and WLLL within four rounds.
        {"three ways within four rounds", oneDeal(1, {0, 2}, {1, 2}), 2, 5, 13.0 / 81},
        {"below one stake", oneDeal(1, {0, 2}, {1, 2}), 0, 1, 1},
        {"a bankroll that outlasts any trip", oneDeal(1, {0, 2}, {1, 2}), 5, 5, 0},
        // A 2-coin bet paying 0 or 3 coins evenly: the grid is 1 coin. From 4 coins, LL
        // ruins the third round; LWL and WLL leave 1 coin for the fourth.
        {"a grid finer than the bet", oneDeal(2, {0, 3}, {1, 1}), 4, 3, 0.25},
        {"one coin short of the fourth round", oneDeal(2, {0, 3}, {1, 1}), 4, 4, 0.5},
        // 5 coins are 2 whole bets and a coin that can never be staked.
        {"coins off the grid", oneDeal(2, {0, 4}, {1, 2}), 5, 4, 1.0 / 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto round = roundPays(c.mixture, 1);
        ASSERT_TRUE(round.has_value());
        const auto trip = tripRuin(*round, c.rounds);
        ASSERT_TRUE(trip.has_value());
        EXPECT_NEAR(trip->riskFromCoins(c.bankrollCoins), c.ruin, 1e-15);
    }
}

TEST(BankrollTrip, EqualsEveryPathForEveryBankrollAndLength) {
    const std::vector<std::pair<PayMixture, std::uint32_t>> cases = {
        {oneDeal(2, {0, 3, 8}, {5, 3, 1}), 1},                             // grid 1 coin, stake 2 units
        {oneDeal(4, {0, 6, 10, 30}, {9, 4, 2, 1}), 1},                     // grid 2 coins
        {PayMixture{1, {0, 1, 3}, {DrawGroup{3, {1, 1, 0}}, DrawGroup{1, {2, 0, 1}}}}, 2},  // two hands a deal
        // Three hands of deals that hold alike, a pay reached by one group only.
        {PayMixture{2, {0, 2, 4, 10}, {DrawGroup{5, {6, 3, 1, 0}}, DrawGroup{2, {1, 1, 0, 1}}, DrawGroup{1, {0, 2, 1, 0}}}}, 3},
        // A pay so rare that two hands of a deal reach it, or it twice, less often than a risk
        // worth keeping.
        {PayMixture{1, {0, 2, 9}, {DrawGroup{1, {40, 60, 0}}, DrawGroup{1, {100000000000000000, 0, 1}}}}, 2},
    };
    for (const auto& [mixture, plays] : cases) {
        const std::map<std::uint64_t, double> round = roundByTuples(mixture, plays);
        const std::uint64_t stake = std::uint64_t{plays} * mixture.coinsPerBet;
        const auto pays = roundPays(mixture, plays);
        ASSERT_TRUE(pays.has_value());
        for (std::uint32_t rounds = 1; rounds <= 6; ++rounds) {
            const auto trip = tripRuin(*pays, rounds);
            ASSERT_TRUE(trip.has_value());
            for (std::uint64_t coins = 0; coins <= rounds * stake + 3; ++coins) {
                SCOPED_TRACE(testing::Message() << plays << " hands, " << rounds << " rounds from " << coins << " coins");
                EXPECT_NEAR(trip->riskFromCoins(coins), ruinByPaths(round, stake, coins, rounds), 1e-14);
            }
        }
    }
}

// A long trip of a lucky game: from a rich bankroll ruin is far below any risk worth keeping,
// so those bankrolls are dropped; what is left is never above the exact risk, and short of
// it by no more than the bound the trip states.
TEST(BankrollTrip, DroppedRichBankrollsStayWithinTheStatedBound) {
    const PayMixture mixture = oneDeal(1, {0, 2}, {1, 2});
    constexpr std::uint32_t rounds = 300;
    const auto round = roundPays(mixture, 1);
    ASSERT_TRUE(round.has_value());
    const auto trip = tripRuin(*round, rounds);
    ASSERT_TRUE(trip.has_value());
    EXPECT_LT(trip->risk.size(), rounds / 2) << "the fixture drops no bankroll";
    // ruin[n][b], worked out over every bankroll, nothing dropped.
    std::vector<std::vector<double>> exact(rounds + 1, std::vector<double>(2 * rounds + 2, 0));
    for (std::uint32_t n = 1; n <= rounds; ++n) {
        exact[n][0] = 1;
        for (std::uint32_t b = 1; b + 1 < exact[n].size(); ++b) exact[n][b] = (exact[n - 1][b - 1] + 2 * exact[n - 1][b + 1]) / 3;
    }
    EXPECT_GT(trip->maxError, 0);
    EXPECT_LE(trip->maxError, 1e-13);
    for (std::uint32_t b = 0; b <= rounds; ++b) {
        SCOPED_TRACE(b);
        EXPECT_LE(trip->riskFromCoins(b), exact[rounds][b] + 1e-15);
        EXPECT_GE(trip->riskFromCoins(b), exact[rounds][b] - trip->maxError - 1e-15);
    }
}

TEST(BankrollTrip, StopsIncompleteAtItsWorkLimit) {
    const auto round = roundPays(oneDeal(1, {0, 2, 5}, {3, 2, 1}), 1);
    ASSERT_TRUE(round.has_value());
    const auto whole = tripRuin(*round, 400);
    ASSERT_TRUE(whole && whole->complete);
    EXPECT_GT(whole->work, 0);
    const auto cut = tripRuin(*round, 400, {}, nullptr, whole->work / 2);
    ASSERT_TRUE(cut.has_value());
    EXPECT_FALSE(cut->complete);
    EXPECT_LE(cut->work, whole->work / 2);
    EXPECT_TRUE(cut->risk.empty());
    const auto exactlyEnough = tripRuin(*round, 400, {}, nullptr, whole->work);
    ASSERT_TRUE(exactlyEnough && exactlyEnough->complete);
}

TEST(BankrollRound, SharingsOfTheHandsEqualEveryTupleOfDraws) {
    const PayMixture mixture{5, {0, 5, 10, 40, 4000},
                             {DrawGroup{7, {3, 2, 0, 1, 0}}, DrawGroup{2, {10, 0, 5, 0, 1}}, DrawGroup{4, {0, 1, 0, 0, 0}}}};
    for (const std::uint32_t plays : {1u, 2u, 3u, 5u}) {
        SCOPED_TRACE(plays);
        const auto round = roundPays(mixture, plays);
        ASSERT_TRUE(round.has_value());
        EXPECT_EQ(round->gridCoins, 5u);
        EXPECT_EQ(round->stake, plays);
        std::map<std::uint64_t, double> shared;
        for (std::size_t i = 0; i < round->totals.size(); ++i) shared[round->totals[i] * round->gridCoins] = round->chances[i];
        const std::map<std::uint64_t, double> tuples = roundByTuples(mixture, plays);
        ASSERT_EQ(shared.size(), tuples.size());
        for (const auto& [total, chance] : tuples) EXPECT_NEAR(shared[total], chance, 1e-15) << total << " coins";
    }
}

// A small deck of two suits of three ranks; two-card hands, dealt and then drawn to.
// A pair pays 4 coins, a hand with the top rank 1 coin, others nothing; a 1-coin bet.
class SmallDeck {
public:
    static constexpr std::uint32_t cards = 6;
    static std::uint64_t pay(std::uint32_t a, std::uint32_t b) {
        if (a / 2 == b / 2) return 4;
        return (a / 2 == 2 || b / 2 == 2) ? 1 : 0;
    }

    // Each deal with the completions of the hold paying most (keeping more cards on ties).
    struct PlayedDeal {
        std::vector<std::uint64_t> completionPays;
    };
    static std::vector<PlayedDeal> playedDeals() {
        std::vector<PlayedDeal> deals;
        for (std::uint32_t a = 0; a < cards; ++a) {
            for (std::uint32_t b = a + 1; b < cards; ++b) {
                std::vector<std::uint64_t> best;
                double bestValue = -1;
                for (std::uint32_t hold = 4; hold-- > 0;) {  // both, a, b, none: more cards first
                    std::vector<std::uint64_t> completions;
                    const bool keepA = (hold & 1) != 0;
                    const bool keepB = (hold & 2) != 0;
                    for (std::uint32_t x = 0; x < cards; ++x) {
                        for (std::uint32_t y = x; y < cards; ++y) {
                            const bool fresh = x != a && x != b && y != a && y != b;
                            if (keepA && keepB && x == 0 && y == 0) completions.push_back(pay(a, b));
                            if (keepA != keepB && x == y && x != a && x != b) completions.push_back(pay(keepA ? a : b, x));
                            if (!keepA && !keepB && x < y && fresh) completions.push_back(pay(x, y));
                        }
                    }
                    const double value = std::accumulate(completions.begin(), completions.end(), 0.0) / completions.size();
                    if (value > bestValue) {
                        bestValue = value;
                        best = completions;
                    }
                }
                deals.push_back({best});
            }
        }
        return deals;
    }

    static PayMixture mixture() {
        PayMixture mixture{1, {0, 1, 4}, {}};
        for (const PlayedDeal& deal : playedDeals()) {
            DrawGroup group{1, {0, 0, 0}};
            for (const std::uint64_t pay : deal.completionPays) ++group.counts[pay == 0 ? 0 : (pay == 1 ? 1 : 2)];
            mixture.groups.push_back(group);
        }
        return mixture;
    }
};

TEST(BankrollVariance, IdentityEqualsABruteForceCountOfTwoAndThreeHandsDrawnToTheSameCards) {
    const PayMixture mixture = SmallDeck::mixture();
    const PayMoments moments = payMoments(mixture);
    for (const std::uint32_t plays : {2u, 3u}) {
        SCOPED_TRACE(plays);
        // Every deal, and every ordered choice of each hand's completion.
        double mean = 0;
        double meanSquare = 0;
        const std::vector<SmallDeck::PlayedDeal> deals = SmallDeck::playedDeals();
        for (const SmallDeck::PlayedDeal& deal : deals) {
            const std::vector<std::uint64_t>& c = deal.completionPays;
            const double share = 1.0 / deals.size() / std::pow(c.size(), plays);
            const std::function<void(std::uint32_t, double)> draw = [&](std::uint32_t left, double total) {
                if (left == 0) {
                    mean += share * total;
                    meanSquare += share * total * total;
                    return;
                }
                for (const std::uint64_t pay : c) draw(left - 1, total + static_cast<double>(pay));
            };
            draw(plays, 0);
        }
        const double bruteVariance = meanSquare - mean * mean;
        EXPECT_NEAR(mean, plays * moments.returnFraction, 1e-12);
        EXPECT_NEAR(moments.roundVariance(plays), bruteVariance, 1e-12);
        // And the round's own distribution, as trips use it, has that variance too.
        const auto round = roundPays(mixture, plays);
        ASSERT_TRUE(round.has_value());
        double roundMean = 0;
        double roundSquare = 0;
        for (std::size_t i = 0; i < round->totals.size(); ++i) {
            const double pay = static_cast<double>(round->totals[i] * round->gridCoins);
            roundMean += round->chances[i] * pay;
            roundSquare += round->chances[i] * pay * pay;
        }
        EXPECT_NEAR(roundSquare - roundMean * roundMean, bruteVariance, 1e-12);
    }
    // The covariance is not zero here: hands of one deal share their held cards.
    EXPECT_GT(moments.covariance, 0.01);
}

}  // namespace

}  // namespace zarvik::strategy
