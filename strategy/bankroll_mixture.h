// A strategy's pay on one machine as the deals deal it, and its exact return, variance and covariance.
#pragma once

#include <cstdint>
#include <vector>

namespace zarvik::strategy {

// The deals that keep the same cards in the same way draw alike: each such group has its
// weight and, for each pay level, how many draws of the discarded cards end on it. Every
// hand played on a deal starts from the deal's held cards and draws on its own from the
// rest of the deck, so P hands of one deal are P independent draws from its group.
struct DrawGroup {
    std::uint64_t weight = 0;           // how many deals
    std::vector<std::uint64_t> counts;  // by pay level; they add up to the hold's draws
};

// Plain data, so that a test writes a small one by hand.
struct PayMixture {
    std::uint32_t coinsPerBet = 1;
    std::vector<std::uint64_t> pays;  // the pay levels in coins, ascending and distinct
    std::vector<DrawGroup> groups;

    std::uint64_t totalWeight() const;
};

// The draws of a group: the sum of its counts.
std::uint64_t drawsOf(const DrawGroup& group);

// The chance of each pay level for one hand, summed exactly by the groups' draw counts
// before the one division.
std::vector<double> handChances(const PayMixture& mixture);

struct PayMoments {
    double returnFraction = 0;  // the expected pay per coin bet
    double variance = 0;        // of one hand's pay, in bets squared
    // Of the pays of two hands drawn to the same held cards: the variance, over the deals,
    // of the held cards' expected pay. In bets squared.
    double covariance = 0;

    // The variance of a round of `plays` hands: P V + P (P - 1) C.
    double roundVariance(std::uint32_t plays) const {
        return plays * variance + static_cast<double>(plays) * (plays - 1) * covariance;
    }
};

PayMoments payMoments(const PayMixture& mixture);

}  // namespace zarvik::strategy
