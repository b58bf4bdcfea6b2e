// The exact chance of ruin on a trip of N rounds, from every bankroll at once.
#include "strategy/bankroll_trip.h"

#include <algorithm>
#include <cmath>

#include "engine/expect.h"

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

ZARVIK_WIDER_VECTORS void addScaled(double* __restrict out, const double* __restrict in, double chance,
                                    std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) out[i] += chance * in[i];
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

std::optional<TripRuin> tripRuin(const RoundPays& round, std::uint32_t rounds, std::stop_token stop) {
    ZARVIK_EXPECT(round.stake >= 1 && round.totals.size() == round.chances.size());
    TripRuin trip;
    trip.gridCoins = round.gridCoins;
    trip.stake = round.stake;
    trip.rounds = rounds;
    const std::size_t s = round.stake;
    const std::size_t states = std::size_t{rounds} * s;
    std::vector<double> previous(states, 0);  // no rounds left: no ruin
    std::vector<double> next(states, 0);
    for (std::uint32_t n = 1; n <= rounds; ++n) {
        if (stop.stop_requested()) return std::nullopt;
        const std::size_t kept = std::size_t{n} * s;
        const std::size_t readable = kept - s;  // previous is 0 from here on
        std::fill(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(s), 1.0);
        std::fill(next.begin() + static_cast<std::ptrdiff_t>(s), next.begin() + static_cast<std::ptrdiff_t>(kept), 0.0);
        for (std::size_t k = 0; k < round.totals.size(); ++k) {
            const std::uint64_t total = round.totals[k];
            if (total >= readable) break;  // ascending: the rest read only zeros
            addScaled(next.data() + s, previous.data() + total, round.chances[k], readable - total);
        }
        previous.swap(next);
    }
    trip.risk = std::move(previous);
    return trip;
}

}  // namespace zarvik::strategy
