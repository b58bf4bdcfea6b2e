// A trip's exact ruin where its work is within the limits, and a memo that keeps trips between questions.
#include "strategy/bankroll_trips.h"

#include <algorithm>

#include "engine/expect.h"
#include "strategy/bankroll_round.h"

namespace zarvik::strategy {

std::optional<TripOutcome> tripOutcome(const PayMixture& mixture, std::uint32_t plays, std::uint32_t rounds,
                                       double workLimit, std::stop_token stop, WorkerPool* pool) {
    TripOutcome outcome;
    outcome.answer = TripAnswer::TooMuchWork;
    // The round's sharings are counted before they are made; the trip's steps as they are
    // taken, since the negligible tail it drops depends on the round's spread.
    const double sharing = sharingWork * roundPaysWork(mixture, plays);
    outcome.work = sharing;
    if (outcome.work > workLimit || roundPaysStates(mixture, plays) > tripStateLimit) return outcome;
    const auto round = roundPays(mixture, plays, stop, pool);
    if (!round) return std::nullopt;
    if (static_cast<double>(rounds) * static_cast<double>(round->stake) > tripStateLimit) {
        outcome.work += tripRuinWork(*round, rounds);
        return outcome;
    }
    auto ruin = tripRuin(*round, rounds, stop, pool, workLimit - sharing);
    if (!ruin) return std::nullopt;
    if (!ruin->complete) {
        outcome.work = sharing + std::max(ruin->work, tripRuinWork(*round, rounds));
        return outcome;
    }
    outcome.work = sharing + ruin->work;
    outcome.answer = TripAnswer::Given;
    outcome.ruin = std::make_shared<const TripRuin>(std::move(*ruin));
    return outcome;
}

std::optional<TripOutcome> TripMemo::find(std::size_t slot, const std::shared_ptr<const PayMixture>& mixture,
                                          std::uint32_t plays, std::uint32_t rounds, double workLimit) const {
    ZARVIK_EXPECT(slot < slots_.size());
    const std::optional<Kept>& kept = slots_[slot];
    if (!kept || kept->mixture != mixture || kept->plays != plays || kept->rounds != rounds || kept->workLimit != workLimit) {
        return std::nullopt;
    }
    return kept->outcome;
}

void TripMemo::keep(std::size_t slot, const std::shared_ptr<const PayMixture>& mixture, std::uint32_t plays,
                    std::uint32_t rounds, double workLimit, const TripOutcome& outcome) {
    ZARVIK_EXPECT(slot < slots_.size());
    slots_[slot] = Kept{mixture, plays, rounds, workLimit, outcome};
}

}  // namespace zarvik::strategy
