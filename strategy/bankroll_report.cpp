// Every bankroll figure of one strategy on one machine: return, spread, lifetime and trip ruin, and their curves.
#include "strategy/bankroll_report.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/expect.h"
#include "strategy/bankroll_lifetime.h"

namespace zarvik::strategy {

namespace {

// A survival figure is met when it falls short by less than rounding can explain.
constexpr double survivalSlack = 1e-12;
// Both factors are used by curveTop: this one leaves room past the largest figure.
constexpr double curveTopMargin = 1.25;
// Caps the span at this multiple of the larger of the player's and the trip's bankroll.
constexpr double curveTopNear = 3;
constexpr double curveTopWithout = 1000;  // bets, when no figure gives a scale

// One strategy's figures with the trip's ruin they came from, kept until drawCurves has sampled
// it. `trip` stays null when no trip was asked or its outcome has no ruin, and the trip curve is
// then empty.
struct WorkedOut {
    StrategyBankroll figures;
    std::shared_ptr<const TripRuin> trip;
};

// Reads figures.returnFraction, which workOut must have filled in before the call.
void answerLifetime(const PayMixture& mixture, const BankrollQuestion& question, StrategyBankroll& figures,
                    std::stop_token stop) {
    figures.lifetimeCertain = ruinIsCertain(figures.returnFraction, question.cashback);
    if (figures.lifetimeCertain) {
        // Infinite bankrolls must not reach the arithmetic further on: curveTop and lifetimeCost
        // test lifetimeCertain before they use them.
        figures.lifetimeBankroll.fill(std::numeric_limits<double>::infinity());
        if (question.bankroll) figures.lifetimeRisk = 1;
        return;
    }
    const auto ruin = lifetimeRuin(mixture, question.plays, question.cashback, stop);
    // Certain ruin was dealt with above, so an empty result here means a stop. The figures are
    // then incomplete, and workOut drops them at its own stop test.
    if (!ruin) return;
    // Kept so that drawCurves can work out the risk at any bankroll without solving again.
    figures.logRho = ruin->logRho;
    // Whole bets, rounded up: the bankroll named carries at most the risk named beside it.
    for (std::size_t l = 0; l < lifetimeRiskLevels.size(); ++l) {
        // With logRho -0.01 and a risk of 0.05, ln 0.05 / -0.01 is about 299.6, which gives 300
        // bets.
        figures.lifetimeBankroll[l] = std::ceil(ruin->bankrollFor(lifetimeRiskLevels[l]));
    }
    // The question's bankroll is in coins and the risk formula takes bets: 1000 coins at 5 a bet
    // are 200 bets. The cast keeps a fraction of a bet.
    if (question.bankroll) figures.lifetimeRisk = ruin->riskFrom(static_cast<double>(*question.bankroll) / mixture.coinsPerBet);
}

// The trip's figures from its ruin at every bankroll.
void answerTrip(const TripOutcome& outcome, const BankrollQuestion& question, std::uint64_t coinsPerBet,
                StrategyBankroll& figures) {
    figures.trip = outcome.answer;
    figures.tripWork = outcome.work;
    // Any other answer leaves the bankrolls and risk unset, and the ruin is not touched.
    if (outcome.answer != TripAnswer::Given) return;
    const TripRuin& trip = *outcome.ruin;
    figures.tripMaxError = trip.maxError;
    if (question.bankroll) figures.tripRisk = trip.riskFromCoins(*question.bankroll);
    // Ruin falls as the bankroll grows, and is none from the trip's whole stake on.
    std::size_t level = 0;
    // One upward walk serves all levels, which must therefore ascend. For levels 0.5 and 0.9 and
    // survivals of 0.4, 0.6 and 0.95 at 0, 1 and 2 bets, the answers are 1 and 2. The loop ends
    // because survival reaches 1 at the trip's whole stake.
    for (std::uint64_t bets = 0; level < tripSurvivalLevels.size(); ++bets) {
        const double survival = 1 - trip.riskFromCoins(bets * coinsPerBet);
        // A single bankroll can meet several levels at once, so the index is tested again before
        // each read.
        while (level < tripSurvivalLevels.size() && survival >= tripSurvivalLevels[level] - survivalSlack) {
            figures.tripBankroll[level++] = bets;
        }
    }
}

// Gives nothing when stopped, never half the figures. `slot` keeps the chosen strategy's
// remembered trip (0) apart from the perfect one's (1).
std::optional<WorkedOut> workOut(const std::shared_ptr<const PayMixture>& kept, std::size_t slot,
                                 PlayStrategy strategy, const BankrollQuestion& question, WorkerPool& pool,
                                 std::stop_token stop, TripMemo* memo) {
    const PayMixture& mixture = *kept;
    WorkedOut worked;
    StrategyBankroll& figures = worked.figures;
    figures.strategy = strategy;
    const PayMoments moments = payMoments(mixture);
    figures.returnFraction = moments.returnFraction;
    figures.handVariance = moments.variance;
    figures.covariance = moments.covariance;
    figures.roundVariance = moments.roundVariance(question.plays);
    answerLifetime(mixture, question, figures, stop);
    if (question.tripRounds) {
        const std::uint32_t rounds = *question.tripRounds;
        std::optional<TripOutcome> outcome;
        // The key holds what tripOutcome is given. Cashback and the player's bankroll are not
        // among it, so they are left out; a new value that changes the trip would have to be added
        // to both find and keep.
        if (memo) outcome = memo->find(slot, kept, question.plays, rounds, question.tripWorkLimit);
        if (!outcome) {
            outcome = tripOutcome(mixture, question.plays, rounds, question.tripWorkLimit, stop, &pool);
            // Returns before keep, so a stopped trip is not remembered.
            if (!outcome) return std::nullopt;
            if (memo) memo->keep(slot, kept, question.plays, rounds, question.tripWorkLimit, *outcome);
        }
        answerTrip(*outcome, question, mixture.coinsPerBet, figures);
        worked.trip = outcome->ruin;
    }
    // Also catches a stop during the lifetime solution, which answerLifetime does not report.
    if (stop.stop_requested()) return std::nullopt;
    return worked;
}

// The bankrolls that matter to the player are theirs and the trip's: the curves span about
// three times the larger, where the lifetime bankroll of a small risk would squash them
// against the risk axis. Without either, they reach a little past the largest figure.
double curveTop(const std::vector<WorkedOut*>& all, const BankrollQuestion& question, std::uint32_t coinsPerBet) {
    // `near` gathers the bankrolls that matter, `top` the largest figure of all.
    double top = 0, near = 0;
    if (question.bankroll) near = static_cast<double>(*question.bankroll) / coinsPerBet;
    for (const WorkedOut* worked : all) {
        const StrategyBankroll& f = worked->figures;
        if (!f.lifetimeCertain) top = std::max(top, f.lifetimeBankroll.back());
        if (f.trip == TripAnswer::Given) near = std::max(near, static_cast<double>(f.tripBankroll.back()));
    }
    top = std::max(top, near);
    // With a near bankroll of 200 and a lifetime one of 5000, the smaller of 6250 and 600 gives
    // 600; with a lifetime one of 300, the smaller of 375 and 600 gives 375. Either way the curve
    // runs past the near bankroll.
    if (near > 0) top = std::min(top * curveTopMargin, near * curveTopNear);
    else top *= curveTopMargin;
    // Zero is possible, for instance when ruin is certain and neither a bankroll nor a trip was
    // given; the curve still needs a width.
    return top > 0 ? std::ceil(top) : curveTopWithout;
}

void drawCurves(WorkedOut& worked, double top, std::uint32_t points, std::uint32_t coinsPerBet) {
    StrategyBankroll& f = worked.figures;
    // At least two points, so there is at least one step and the division below is never by zero.
    const std::uint32_t steps = std::max(points, 2u) - 1;
    double last = -1;
    for (std::uint32_t k = 0; k <= steps; ++k) {
        const double bets = std::round(top * k / steps);  // whole bets, where the trip's steps fall
        // Rounding repeats a bankroll when there are more steps than bets: a top of 3 in 6 steps
        // rounds to 0, 1, 1, 2, 2, 3, 3 and draws four points. Starting `last` at -1 lets 0
        // through.
        if (bets == last) continue;
        last = bets;
        // Certain ruin is a flat line at 1, as logRho is not set then.
        f.lifetimeCurve.push_back({bets, f.lifetimeCertain ? 1 : LifetimeRuin{f.logRho}.riskFrom(bets)});
        if (worked.trip) {
            f.tripCurve.push_back({bets, worked.trip->riskFromCoins(static_cast<std::uint64_t>(bets) * coinsPerBet)});
        }
    }
}

}  // namespace

double StrategyBankroll::roundDeviation() const { return std::sqrt(roundVariance); }

// The round's variance shared over its hands, which keeps the covariance: V 20, C 2 and 10 hands
// give 380 a round, 38 a hand, a deviation of about 6.2. `plays` must be the count roundVariance
// was worked out for.
double StrategyBankroll::handDeviation(std::uint32_t plays) const { return std::sqrt(roundVariance / plays); }

std::optional<double> BankrollReport::lifetimeCost(std::size_t level) const {
    // No cost without a second strategy beside the chosen one, nor where either ruin is certain:
    // infinity less infinity is not a number.
    if (!perfect || chosen.lifetimeCertain || perfect->lifetimeCertain) return std::nullopt;
    return chosen.lifetimeBankroll[level] - perfect->lifetimeBankroll[level];
}

std::optional<std::int64_t> BankrollReport::tripCost(std::size_t level) const {
    if (!perfect || chosen.trip != TripAnswer::Given || perfect->trip != TripAnswer::Given) return std::nullopt;
    // Signed before subtracting, as the chosen strategy may need the smaller bankroll: 40 against
    // 55 gives -15.
    return static_cast<std::int64_t>(chosen.tripBankroll[level]) - static_cast<std::int64_t>(perfect->tripBankroll[level]);
}

std::optional<BankrollReport> bankrollReport(const BankrollTables& tables, const BankrollQuestion& question,
                                             WorkerPool& pool, std::stop_token stop, TripMemo* memo) {
    ZARVIK_EXPECT(tables.chosen && tables.perfect);
    ZARVIK_EXPECT(question.plays >= 1 && question.plays <= maxPlays);
    ZARVIK_EXPECT(question.cashback >= 0 && question.cashback <= maxCashback);
    // When the perfect strategy is itself the chosen one it is worked out once, report.perfect
    // stays empty and both costs are none.
    const bool beside = tables.strategy != PlayStrategy::Perfect;
    std::array<std::optional<WorkedOut>, 2> worked;
    // One after the other, each trip's long rounds shared out over the whole pool.
    worked[0] = workOut(tables.chosen, 0, tables.strategy, question, pool, stop, memo);
    if (beside && worked[0]) worked[1] = workOut(tables.perfect, 1, PlayStrategy::Perfect, question, pool, stop, memo);
    if (stop.stop_requested() || !worked[0] || (beside && !worked[1])) return std::nullopt;

    const std::uint32_t coinsPerBet = tables.chosen->coinsPerBet;
    // These point into `worked`, so the figures may be moved out only after the curves are drawn.
    std::vector<WorkedOut*> all = {&*worked[0]};
    if (beside) all.push_back(&*worked[1]);
    // One top for both strategies puts their curves on the same axis, so both must be worked out
    // first.
    const double top = curveTop(all, question, coinsPerBet);
    for (WorkedOut* w : all) drawCurves(*w, top, question.curvePoints, coinsPerBet);

    BankrollReport report;
    report.coinsPerBet = coinsPerBet;
    report.plays = question.plays;
    report.chosen = std::move(worked[0]->figures);
    if (beside) report.perfect = std::move(worked[1]->figures);
    return report;
}

std::optional<BankrollReport> bankrollReport(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                             PlayStrategy strategy, const BankrollQuestion& question, WorkerPool& pool,
                                             std::stop_token stop) {
    const auto tables = prepareBankrollTables(game, pays, coins, strategy, pool, stop);
    if (!tables) return std::nullopt;
    // Passes no memo, so the trip is worked out afresh on each call.
    return bankrollReport(*tables, question, pool, stop);
}

}  // namespace zarvik::strategy
