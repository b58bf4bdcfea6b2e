// The pay of one round of P hands from one deal, on the grid of whole units a trip moves by.
#include "strategy/bankroll_round.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "engine/expect.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

namespace {

// The levels some hand reaches, by their index in the mixture.
std::vector<std::size_t> reachedLevels(const PayMixture& mixture) {
    std::vector<std::size_t> reached;
    for (std::size_t j = 0; j < mixture.pays.size(); ++j) {
        for (const DrawGroup& group : mixture.groups) {
            if (group.counts[j] != 0 && group.weight != 0) {
                reached.push_back(j);
                break;
            }
        }
    }
    return reached;
}

// The ways of sharing `hands` among `levels` pay levels, C(hands + levels - 1, levels - 1),
// as a double so that it saturates instead of wrapping.
double sharings(std::uint32_t levels, std::uint32_t hands) {
    if (levels == 0) return hands == 0 ? 1 : 0;
    double ways = 1;
    for (std::uint32_t i = 1; i < levels; ++i) ways = ways * (hands + i) / i;
    return std::round(ways);
}

std::uint32_t levelsOf(const DrawGroup& group) {
    return static_cast<std::uint32_t>(std::count_if(group.counts.begin(), group.counts.end(), [](std::uint64_t c) { return c != 0; }));
}

// Numbers every sharing of P hands among the reached levels, n_0 most significant and
// ascending: offset(i, r, t) counts the sharings skipped by giving t of the r hands left
// to level i, so a sharing's number is the sum of its levels' offsets.
class SharingNumbers {
public:
    SharingNumbers(std::uint32_t levels, std::uint32_t plays) : levels_(levels), plays_(plays) {
        offsets_.assign(std::size_t{levels} * (plays + 1) * (plays + 1), 0);
        for (std::uint32_t i = 0; i < levels; ++i) {
            for (std::uint32_t r = 0; r <= plays; ++r) {
                std::uint64_t skipped = 0;
                for (std::uint32_t t = 0; t <= r; ++t) {
                    offsets_[at(i, r, t)] = skipped;
                    skipped += static_cast<std::uint64_t>(sharings(levels - i - 1, r - t));
                }
            }
        }
        count_ = static_cast<std::uint64_t>(sharings(levels, plays));
    }

    std::uint64_t count() const { return count_; }
    std::uint32_t levels() const { return levels_; }
    std::uint64_t offset(std::uint32_t level, std::uint32_t left, std::uint32_t given) const {
        return offsets_[at(level, left, given)];
    }
    // offset(level, left, given) for given = 0 .. left.
    const std::uint64_t* offsets(std::uint32_t level, std::uint32_t left) const { return &offsets_[at(level, left, 0)]; }

private:
    std::size_t at(std::uint32_t i, std::uint32_t r, std::uint32_t t) const {
        return (std::size_t{i} * (plays_ + 1) + r) * (plays_ + 1) + t;
    }

    std::uint32_t levels_;
    std::uint32_t plays_;
    std::uint64_t count_ = 0;
    std::vector<std::uint64_t> offsets_;
};

// Adds one group's share of every sharing of its P draws, in the numbering above.
class GroupSpreader {
public:
    GroupSpreader(const SharingNumbers& numbers, std::uint32_t plays, std::vector<double>& chances)
        : numbers_(numbers), chances_(chances) {
        binomials_.assign(std::size_t{plays + 1} * (plays + 1), 0);
        for (std::uint32_t n = 0; n <= plays; ++n) {
            binomials_[n * (plays + 1)] = 1;
            for (std::uint32_t k = 1; k <= n; ++k) {
                binomials_[n * (plays + 1) + k] =
                    binomials_[(n - 1) * (plays + 1) + k - 1] + (k < n ? binomials_[(n - 1) * (plays + 1) + k] : 0);
            }
        }
        stride_ = plays + 1;
    }

    // levels: the group's levels (numbered among the reached ones) with their chances. Only
    // the sharings that give `first` hands to reached level 0 and `second` to level 1 are
    // added: they are numbered together, so pieces of work write apart.
    void spread(const std::vector<std::uint32_t>& levels, const std::vector<double>& chances, double share,
                std::uint32_t plays, std::uint32_t first, std::uint32_t second) {
        if (first + second > plays) return;
        levels_ = &levels;
        powers_.assign(levels.size() * stride_, 0);
        for (std::size_t at = 0; at < levels.size(); ++at) {
            double power = 1;
            for (std::uint32_t t = 0; t <= plays; ++t, power *= chances[at]) powers_[at * stride_ + t] = power;
        }
        std::size_t at = 0;
        std::uint32_t left = plays;
        double chance = share;
        std::uint64_t number = 0;
        for (const auto& [level, given] : {std::pair<std::uint32_t, std::uint32_t>{0, first}, {1, second}}) {
            if (at < levels.size() && levels[at] == level) {
                chance = chance * binomials_[left * stride_ + given] * powers_[at * stride_ + given];
                ++at;
            } else if (given != 0) {
                return;  // the group never reaches this level
            }
            if (level < numbers_.levels()) number += numbers_.offset(level, left, given);
            left -= given;
        }
        if (at == levels.size()) {
            if (left == 0) chances_[number] += chance;
        } else if (at + 1 == levels.size()) {
            chances_[number + numbers_.offset(levels[at], left, left)] += chance * powers_[at * stride_ + left];
        } else {
            visit(at, left, chance, number);
        }
    }

private:
    // Gives `given` of the `left` hands to the group's level `at`, each way in turn.
    void visit(std::size_t at, std::uint32_t left, double chance, std::uint64_t number) {
        const std::uint32_t level = (*levels_)[at];
        const double* power = powers_.data() + at * stride_;
        const double* binomial = binomials_.data() + left * stride_;
        const std::uint64_t* offsets = numbers_.offsets(level, left);
        if (at + 2 == levels_->size()) {
            // The last level takes the hands left: the innermost loop, written out.
            const std::uint32_t last = (*levels_)[at + 1];
            const double* lastPower = powers_.data() + (at + 1) * stride_;
            for (std::uint32_t given = 0; given <= left; ++given) {
                const std::uint32_t rest = left - given;
                chances_[number + offsets[given] + numbers_.offsets(last, rest)[rest]] +=
                    chance * binomial[given] * power[given] * lastPower[rest];
            }
            return;
        }
        for (std::uint32_t given = 0; given <= left; ++given) {
            visit(at + 1, left - given, chance * binomial[given] * power[given], number + offsets[given]);
        }
    }

    const SharingNumbers& numbers_;
    std::vector<double>& chances_;
    std::vector<double> binomials_;
    std::uint32_t stride_ = 1;
    const std::vector<std::uint32_t>* levels_ = nullptr;
    std::vector<double> powers_;  // by the group's level, then t: its chance to the power t
};

// Calls visit(total pay in coins) for every sharing, in the numbering above.
template <typename Visit>
void forEachSharingTotal(const std::vector<std::uint64_t>& pays, std::uint32_t plays, Visit visit) {
    const std::function<void(std::size_t, std::uint32_t, std::uint64_t)> step = [&](std::size_t level, std::uint32_t left,
                                                                                      std::uint64_t total) {
        if (level + 1 == pays.size()) {
            visit(total + left * pays[level]);
            return;
        }
        for (std::uint32_t given = 0; given <= left; ++given) step(level + 1, left - given, total + given * pays[level]);
    };
    step(0, plays, 0);
}

}  // namespace

double roundPaysWork(const PayMixture& mixture, std::uint32_t plays) {
    double work = 0;
    for (const DrawGroup& group : mixture.groups) work += sharings(levelsOf(group), plays);
    return work;
}

double roundPaysStates(const PayMixture& mixture, std::uint32_t plays) {
    return sharings(static_cast<std::uint32_t>(reachedLevels(mixture).size()), plays);
}

std::optional<RoundPays> roundPays(const PayMixture& mixture, std::uint32_t plays, std::stop_token stop,
                                   WorkerPool* pool) {
    ZARVIK_EXPECT(plays >= 1 && mixture.totalWeight() > 0);
    const std::vector<std::size_t> reached = reachedLevels(mixture);
    std::vector<std::uint64_t> pays;
    RoundPays round;
    round.gridCoins = std::uint64_t{plays} * mixture.coinsPerBet;
    for (const std::size_t j : reached) {
        pays.push_back(mixture.pays[j]);
        round.gridCoins = std::gcd(round.gridCoins, mixture.pays[j]);
    }
    round.stake = std::uint64_t{plays} * mixture.coinsPerBet / round.gridCoins;

    std::vector<std::pair<std::uint64_t, double>> totals;
    if (plays == 1) {
        // One hand: its own distribution, summed exactly.
        const std::vector<double> hand = handChances(mixture);
        for (const std::size_t j : reached) totals.emplace_back(mixture.pays[j] / round.gridCoins, hand[j]);
    } else {
        const SharingNumbers numbers(static_cast<std::uint32_t>(reached.size()), plays);
        std::vector<double> bySharing(numbers.count(), 0);
        const auto total = static_cast<double>(mixture.totalWeight());
        std::vector<std::vector<std::uint32_t>> levels(mixture.groups.size());
        std::vector<std::vector<double>> chances(mixture.groups.size());
        for (std::size_t g = 0; g < mixture.groups.size(); ++g) {
            const DrawGroup& group = mixture.groups[g];
            if (group.weight == 0) continue;
            const auto draws = static_cast<double>(drawsOf(group));
            for (std::uint32_t level = 0; level < reached.size(); ++level) {
                const std::uint64_t count = group.counts[reached[level]];
                if (count == 0) continue;
                levels[g].push_back(level);
                chances[g].push_back(static_cast<double>(count) / draws);
            }
        }
        // A piece for each number of hands on the two lowest levels: its sharings are numbered
        // apart from every other piece's, and each is added to in the groups' order, so that
        // the figures are the same whoever works which piece.
        const std::uint32_t side = plays + 1;
        const auto spreadPiece = [&](std::uint32_t piece) {
            GroupSpreader spreader(numbers, plays, bySharing);
            for (std::size_t g = 0; g < mixture.groups.size(); ++g) {
                if (stop.stop_requested()) return;
                if (levels[g].empty()) continue;
                spreader.spread(levels[g], chances[g], static_cast<double>(mixture.groups[g].weight) / total, plays,
                                piece / side, piece % side);
            }
        };
        if (pool != nullptr && pool->threads() > 1) {
            pool->forEachChunk(side * side, [&](std::uint32_t piece, std::uint32_t) { spreadPiece(piece); });
        } else {
            for (std::uint32_t piece = 0; piece < side * side; ++piece) spreadPiece(piece);
        }
        if (stop.stop_requested()) return std::nullopt;
        std::size_t number = 0;
        forEachSharingTotal(pays, plays, [&](std::uint64_t coins) {
            if (bySharing[number] > 0) totals.emplace_back(coins / round.gridCoins, bySharing[number]);
            ++number;
        });
    }
    std::sort(totals.begin(), totals.end());
    for (const auto& [units, chance] : totals) {
        if (!round.totals.empty() && round.totals.back() == units) {
            round.chances.back() += chance;
        } else {
            round.totals.push_back(units);
            round.chances.push_back(chance);
        }
    }
    return round;
}

}  // namespace zarvik::strategy
