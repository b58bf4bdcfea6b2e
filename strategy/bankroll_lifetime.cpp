// The lifetime risk of ruin from a bankroll: rho^B, rho solving E[rho^(round's net in bets)] = 1.
#include "strategy/bankroll_lifetime.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/expect.h"

namespace zarvik::strategy {

namespace {

// The round's moment function minus one, f(x) = E[exp(x Y)] - 1 with Y the round's net in
// bets, written with expm1 and log1p: near the root every term is close to zero, and
// subtracting sums close to 1 would lose half the digits.
class NetMomentFunction {
public:
    NetMomentFunction(const PayMixture& mixture, std::uint32_t plays, double cashback) : plays_(plays) {
        for (const std::uint64_t pay : mixture.pays) {
            nets_.push_back(static_cast<double>(pay) / mixture.coinsPerBet - (1 - cashback));
        }
        const std::size_t levels = nets_.size();
        const std::vector<double> hand = handChances(mixture);
        // For one hand a round the deals add up to one distribution: the same sum, one term.
        if (plays == 1) {
            shares_.push_back(1);
            chances_ = hand;
        } else {
            const auto total = static_cast<double>(mixture.totalWeight());
            for (const DrawGroup& group : mixture.groups) {
                shares_.push_back(static_cast<double>(group.weight) / total);
                const auto draws = static_cast<double>(drawsOf(group));
                for (const std::uint64_t count : group.counts) chances_.push_back(static_cast<double>(count) / draws);
            }
        }
        growth_.resize(levels);
        slope_.resize(levels);
        lowestNet_ = std::numeric_limits<double>::infinity();
        for (std::size_t j = 0; j < levels; ++j) {
            if (hand[j] > 0) lowestNet_ = std::min(lowestNet_, nets_[j]);
        }
    }

    double lowestNet() const { return lowestNet_; }

    // f(x) and f'(x).
    std::pair<double, double> at(double x) {
        const std::size_t levels = nets_.size();
        for (std::size_t j = 0; j < levels; ++j) {
            growth_[j] = std::expm1(x * nets_[j]);
            slope_[j] = nets_[j] * (1 + growth_[j]);
        }
        double value = 0;
        double derivative = 0;
        const double* chances = chances_.data();
        for (const double share : shares_) {
            double u = 0;
            double du = 0;
            for (std::size_t j = 0; j < levels; ++j) {
                u += chances[j] * growth_[j];
                du += chances[j] * slope_[j];
            }
            chances += levels;
            value += share * std::expm1(plays_ * std::log1p(u));
            derivative += share * plays_ * std::pow(1 + u, plays_ - 1.0) * du;
        }
        return {value, derivative};
    }

private:
    std::uint32_t plays_;
    std::vector<double> nets_;     // by pay level: one hand's net in bets, cashback included
    std::vector<double> shares_;   // by group: its share of the deals
    std::vector<double> chances_;  // by group, then pay level: the chance of one draw
    std::vector<double> growth_;   // by pay level, at the x asked: expm1(x net)
    std::vector<double> slope_;    // its derivative
    double lowestNet_ = 0;
};

}  // namespace

bool ruinIsCertain(double returnFraction, double cashback) { return returnFraction + cashback <= 1; }

std::optional<LifetimeRuin> lifetimeRuin(const PayMixture& mixture, std::uint32_t plays, double cashback,
                                         std::stop_token stop) {
    ZARVIK_EXPECT(plays >= 1 && cashback >= 0 && cashback < 1);
    const PayMoments moments = payMoments(mixture);
    if (ruinIsCertain(moments.returnFraction, cashback)) return std::nullopt;
    NetMomentFunction f(mixture, plays, cashback);
    if (f.lowestNet() >= 0) return LifetimeRuin{-std::numeric_limits<double>::infinity()};

    // The root lies left of 0, where f falls from +infinity to below 0 and then rises to
    // f(0) = 0. The normal approximation, x = -2 mean / variance, brackets it within a
    // few doublings either way.
    const double mean = plays * (moments.returnFraction + cashback - 1);
    const double guess = -2 * mean / std::max(moments.roundVariance(plays), 1e-300);
    double below = guess;  // f > 0 here
    double above = guess;  // f < 0 here
    for (int i = 0; i < 2000 && f.at(above).first >= 0; ++i) above /= 2;
    for (int i = 0; i < 2000 && f.at(below).first <= 0; ++i) below *= 2;
    // Newton's steps from the left, where f is convex and falling, kept inside the bracket.
    double x = below;
    for (int i = 0; i < 200; ++i) {
        if (stop.stop_requested()) return std::nullopt;
        const auto [value, derivative] = f.at(x);
        if (value > 0) below = x;
        if (value < 0) above = x;
        if (value == 0 || above - below <= 4 * std::numeric_limits<double>::epsilon() * -x) break;
        double next = x - value / derivative;
        if (!(next > below && next < above)) next = below + (above - below) / 2;
        if (next == x) break;
        x = next;
    }
    return LifetimeRuin{x};
}

}  // namespace zarvik::strategy
