// A trip's exact ruin where its work is within the limits, and a memo that keeps trips between questions.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>

#include "strategy/bankroll_mixture.h"
#include "strategy/bankroll_trip.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

// A trip is worked out only within this many multiply-adds, about a second on the eight or
// more cores of today's desktops: a count rather than a clock, so that a question always
// gets the same answer. Ten hands a deal over 1,000 deals, and three over 5,000, fit in
// every variation.
inline constexpr double defaultTripWorkLimit = 6e10;
// Sharing a round's hands among the pay levels costs about this many of the trip's multiply-adds.
inline constexpr double sharingWork = 30;
// Nor with more than this many bankrolls, or sharings of a round's hands, kept at once.
inline constexpr double tripStateLimit = 1 << 23;

enum class TripAnswer { NotAsked, Given, TooMuchWork };

struct TripOutcome {
    TripAnswer answer = TripAnswer::NotAsked;
    // The multiply-adds it took; when not given, what it would take at most without
    // dropping negligible risks, or the work done when it stopped at the limit if more.
    double work = 0;
    std::shared_ptr<const TripRuin> ruin;  // when given
};

// Rounds of `plays` hands, the trip's rounds shared out over the pool when given; nothing
// when stopped.
std::optional<TripOutcome> tripOutcome(const PayMixture& mixture, std::uint32_t plays, std::uint32_t rounds,
                                       double workLimit, std::stop_token stop = {}, WorkerPool* pool = nullptr);

// A trip depends on the strategy, the hands a deal and the deals alone, so a caller that
// asks again with another bankroll or cashback keeps the trips here and none is worked out
// again. One slot for the chosen strategy and one for perfect play beside it; each slot
// is written by one thread at a time.
class TripMemo {
public:
    std::optional<TripOutcome> find(std::size_t slot, const std::shared_ptr<const PayMixture>& mixture,
                                    std::uint32_t plays, std::uint32_t rounds, double workLimit) const;
    void keep(std::size_t slot, const std::shared_ptr<const PayMixture>& mixture, std::uint32_t plays,
              std::uint32_t rounds, double workLimit, const TripOutcome& outcome);

private:
    struct Kept {
        std::shared_ptr<const PayMixture> mixture;  // held, so that no other can take its address
        std::uint32_t plays = 0;
        std::uint32_t rounds = 0;
        double workLimit = 0;
        TripOutcome outcome;
    };
    std::array<std::optional<Kept>, 2> slots_;
};

}  // namespace zarvik::strategy
