// A strategy's pay on one machine as the deals deal it, and its exact return, variance and covariance.
#include "strategy/bankroll_mixture.h"

#include <map>

#include "engine/expect.h"

namespace zarvik::strategy {

namespace {

// Integer sums over the groups of one number of draws, which then share one divisor.
struct SameDrawSums {
    std::vector<unsigned __int128> levelWeights;  // weight times count, by pay level
    unsigned __int128 pay = 0;                    // weight times the pay summed over the draws
    unsigned __int128 paySquare = 0;              // weight times the squared pay summed over them
    long double heldSquare = 0;                   // weight times the pay sum squared: 128 bits may not hold it
};

std::map<std::uint64_t, SameDrawSums> sumsByDraws(const PayMixture& mixture) {
    std::map<std::uint64_t, SameDrawSums> byDraws;
    for (const DrawGroup& group : mixture.groups) {
        ZARVIK_EXPECT(group.counts.size() == mixture.pays.size());
        SameDrawSums& sums = byDraws[drawsOf(group)];
        sums.levelWeights.resize(mixture.pays.size());
        unsigned __int128 paySum = 0;
        for (std::size_t j = 0; j < group.counts.size(); ++j) {
            const unsigned __int128 count = group.counts[j];
            sums.levelWeights[j] += count * group.weight;
            paySum += count * mixture.pays[j];
            sums.paySquare += count * mixture.pays[j] * mixture.pays[j] * group.weight;
        }
        sums.pay += paySum * group.weight;
        const auto held = static_cast<long double>(paySum);
        sums.heldSquare += held * held * group.weight;
    }
    return byDraws;
}

}  // namespace

std::uint64_t PayMixture::totalWeight() const {
    std::uint64_t total = 0;
    for (const DrawGroup& group : groups) total += group.weight;
    return total;
}

std::uint64_t drawsOf(const DrawGroup& group) {
    std::uint64_t draws = 0;
    for (const std::uint64_t count : group.counts) draws += count;
    return draws;
}

std::vector<double> handChances(const PayMixture& mixture) {
    std::vector<long double> chances(mixture.pays.size(), 0);
    const auto total = static_cast<long double>(mixture.totalWeight());
    for (const auto& [draws, sums] : sumsByDraws(mixture)) {
        for (std::size_t j = 0; j < chances.size(); ++j) {
            chances[j] += static_cast<long double>(sums.levelWeights[j]) / static_cast<long double>(draws) / total;
        }
    }
    return std::vector<double>(chances.begin(), chances.end());
}

PayMoments payMoments(const PayMixture& mixture) {
    ZARVIK_EXPECT(mixture.coinsPerBet >= 1 && mixture.totalWeight() > 0);
    long double meanPay = 0;     // in coins
    long double meanSquare = 0;  // of one hand's pay
    long double meanHeld = 0;    // of the held cards' expected pay, squared
    for (const auto& [draws, sums] : sumsByDraws(mixture)) {
        const auto d = static_cast<long double>(draws);
        meanPay += static_cast<long double>(sums.pay) / d;
        meanSquare += static_cast<long double>(sums.paySquare) / d;
        meanHeld += sums.heldSquare / (d * d);
    }
    const auto total = static_cast<long double>(mixture.totalWeight());
    const auto bet = static_cast<long double>(mixture.coinsPerBet);
    const long double mean = meanPay / total / bet;
    PayMoments moments;
    moments.returnFraction = static_cast<double>(mean);
    moments.variance = static_cast<double>(meanSquare / total / (bet * bet) - mean * mean);
    moments.covariance = static_cast<double>(meanHeld / total / (bet * bet) - mean * mean);
    return moments;
}

}  // namespace zarvik::strategy
