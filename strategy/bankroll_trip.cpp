// The chance of ruin on a trip of N rounds, from every bankroll at once, exact but for a bound
// it states.
#include "strategy/bankroll_trip.h"

#include <algorithm>
#include <cmath>

#include "engine/expect.h"
#include "strategy/worker_threads.h"

// The loop a trip spends its time in, also built for the wider vector units of x86-64-v3
// processors, chosen at load time; sanitizers do not run the loader's choice, so not there.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ZARVIK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZARVIK_SANITIZED 1
#endif
#if defined(__x86_64__) && defined(__linux__) && !defined(ZARVIK_SANITIZED)
#define ZARVIK_WIDER_VECTORS __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define ZARVIK_WIDER_VECTORS
#endif

namespace zarvik::strategy {

namespace {

// A round is shared out among threads only when it is long enough to pay for waking them.
constexpr double sharedRoundWork = 4e5;
// Bankrolls per piece of a shared round, at least: long enough for the vector units.
constexpr std::size_t leastPiece = 256;

ZARVIK_WIDER_VECTORS void addScaled(double* __restrict out, const double* __restrict in, double chance,
                                    std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) out[i] += chance * in[i];
}

// next[b] for b in [from, to), from at least one stake: the sum over the totals, in their
// order, of chance times previous[b - stake + total], where previous is 0 from `readable` on.
void roundPiece(const RoundPays& round, const double* previous, std::size_t readable, double* next, std::size_t from,
                std::size_t to) {
    const std::size_t s = round.stake;
    std::fill(next + from, next + to, 0.0);
    for (std::size_t k = 0; k < round.totals.size(); ++k) {
        const std::uint64_t total = round.totals[k];
        if (total >= readable) break;  // ascending: the rest read only zeros
        // Reads stay below readable: b - s + total < readable.
        const std::size_t end = std::min<std::size_t>(to, readable - total + s);
        if (end <= from) break;  // each later total ends earlier still
        addScaled(next + from, previous + (from - s + total), round.chances[k], end - from);
    }
}

// The multiply-adds of one round reading `readable` bankrolls.
double roundWork(const RoundPays& round, std::size_t readable) {
    double work = 0;
    for (const std::uint64_t total : round.totals) {
        if (total >= readable) break;
        work += static_cast<double>(readable - total);
    }
    return work;
}

}  // namespace

double tripRuinWork(const RoundPays& round, std::uint32_t rounds) {
    // Round n reads the previous bankrolls below (n - 1) stakes that a total keeps below it.
    const auto s = static_cast<double>(round.stake);
    double work = 0;
    for (const std::uint64_t total : round.totals) {
        // The sum over n of max(0, (n - 1) s - total): an arithmetic series from the first
        // round where it is positive.
        const double first = std::floor(static_cast<double>(total) / s) + 2;  // least n with (n - 1) s > total
        if (first > rounds) continue;
        const double count = rounds - first + 1;
        const double firstTerm = (first - 1) * s - static_cast<double>(total);
        work += count * firstTerm + s * count * (count - 1) / 2;
    }
    return work;
}

namespace {

// The round without its rarest totals, as many as add up to no more than the negligible
// risk: many hands a deal reach thousands of totals that all but never come up.
RoundPays withoutRarest(const RoundPays& round) {
    std::vector<std::size_t> rarest(round.totals.size());
    for (std::size_t k = 0; k < rarest.size(); ++k) rarest[k] = k;
    std::stable_sort(rarest.begin(), rarest.end(), [&](std::size_t a, std::size_t b) { return round.chances[a] < round.chances[b]; });
    std::vector<bool> dropped(round.totals.size(), false);
    double droppedChance = 0;
    for (const std::size_t k : rarest) {
        if (droppedChance + round.chances[k] > tripNegligibleRisk) break;
        droppedChance += round.chances[k];
        dropped[k] = true;
    }
    RoundPays kept{round.gridCoins, round.stake, {}, {}};
    for (std::size_t k = 0; k < round.totals.size(); ++k) {
        if (dropped[k]) continue;
        kept.totals.push_back(round.totals[k]);
        kept.chances.push_back(round.chances[k]);
    }
    return kept;
}

}  // namespace

std::optional<TripRuin> tripRuin(const RoundPays& whole, std::uint32_t rounds, std::stop_token stop, WorkerPool* pool,
                                 double workLimit) {
    ZARVIK_EXPECT(whole.stake >= 1 && whole.totals.size() == whole.chances.size());
    const RoundPays round = withoutRarest(whole);
    TripRuin trip;
    trip.gridCoins = round.gridCoins;
    trip.stake = round.stake;
    trip.rounds = rounds;
    const std::size_t s = round.stake;
    const std::size_t states = std::size_t{rounds} * s;
    std::vector<double> previous(states, 0);  // no rounds left: no ruin
    std::vector<double> next(states, 0);
    // Past these, each buffer holds only zeros.
    std::size_t previousExtent = 0, nextExtent = 0;
    for (std::uint32_t n = 1; n <= rounds; ++n) {
        if (stop.stop_requested()) return std::nullopt;
        const std::size_t readable = previousExtent;
        const double work = roundWork(round, readable);
        if (trip.work + work > workLimit) {
            trip.complete = false;
            trip.risk.clear();
            return trip;
        }
        trip.work += work;
        const std::size_t end = readable + s;  // at most n stakes
        std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(s), 1.0);
        if (nextExtent > end) std::fill(next.begin() + static_cast<std::ptrdiff_t>(end), next.begin() + static_cast<std::ptrdiff_t>(nextExtent), 0.0);
        const std::size_t length = end - s;
        const std::uint32_t threads = pool != nullptr ? pool->threads() : 1;
        if (threads > 1 && work >= sharedRoundWork && length >= 2 * leastPiece) {
            // More pieces than threads, as the low bankrolls read more totals than the high ones.
            const std::size_t pieces = std::min<std::size_t>(std::size_t{threads} * 4, length / leastPiece);
            pool->forEachChunk(static_cast<std::uint32_t>(pieces), [&](std::uint32_t piece, std::uint32_t) {
                const std::size_t from = s + length * piece / pieces, to = s + length * (piece + 1) / pieces;
                roundPiece(round, previous.data(), readable, next.data(), from, to);
            });
        } else if (length > 0) {
            roundPiece(round, previous.data(), readable, next.data(), s, end);
        }
        // Ruin falls as the bankroll grows: the negligible risks are the top ones.
        std::size_t extent = end;
        while (extent > s && next[extent - 1] < tripNegligibleRisk) next[--extent] = 0;
        nextExtent = extent;
        previous.swap(next);
        std::swap(previousExtent, nextExtent);
    }
    // Each round drops at most the negligible risk twice: in its rarest totals, and in its
    // richest bankrolls.
    trip.maxError = 2 * rounds * tripNegligibleRisk;
    previous.resize(previousExtent);
    trip.risk = std::move(previous);
    return trip;
}

}  // namespace zarvik::strategy
