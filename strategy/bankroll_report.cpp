// Every bankroll figure of one strategy on one machine: return, spread, lifetime and trip ruin, and their curves.
#include "strategy/bankroll_report.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/expect.h"
#include "strategy/bankroll_lifetime.h"
#include "strategy/bankroll_round.h"
#include "strategy/bankroll_trip.h"

namespace zarvik::strategy {

namespace {

// A survival figure is met when it falls short by less than rounding can explain.
constexpr double survivalSlack = 1e-12;
constexpr double curveTopMargin = 1.25;
constexpr double curveTopWithout = 1000;  // bets, when no figure gives a scale

struct WorkedOut {
    StrategyBankroll figures;
    std::optional<TripRuin> trip;
};

void answerLifetime(const PayMixture& mixture, const BankrollQuestion& question, StrategyBankroll& figures,
                    std::stop_token stop) {
    figures.lifetimeCertain = ruinIsCertain(figures.returnFraction, question.cashback);
    if (figures.lifetimeCertain) {
        figures.lifetimeBankroll.fill(std::numeric_limits<double>::infinity());
        if (question.bankroll) figures.lifetimeRisk = 1;
        return;
    }
    const auto ruin = lifetimeRuin(mixture, question.plays, question.cashback, stop);
    if (!ruin) return;
    figures.logRho = ruin->logRho;
    for (std::size_t l = 0; l < lifetimeRiskLevels.size(); ++l) figures.lifetimeBankroll[l] = ruin->bankrollFor(lifetimeRiskLevels[l]);
    if (question.bankroll) figures.lifetimeRisk = ruin->riskFrom(static_cast<double>(*question.bankroll) / mixture.coinsPerBet);
}

// The exact trip when its work is within the limits.
std::optional<TripRuin> answerTrip(const PayMixture& mixture, const BankrollQuestion& question,
                                   StrategyBankroll& figures, std::stop_token stop) {
    const std::uint32_t rounds = *question.tripRounds;
    figures.trip = TripAnswer::TooMuchWork;
    figures.tripWork = sharingWork * roundPaysWork(mixture, question.plays);
    if (figures.tripWork > question.tripWorkLimit || roundPaysStates(mixture, question.plays) > tripStateLimit) return std::nullopt;
    const auto round = roundPays(mixture, question.plays, stop);
    if (!round) return std::nullopt;
    figures.tripWork += tripRuinWork(*round, rounds);
    if (figures.tripWork > question.tripWorkLimit || static_cast<double>(rounds) * static_cast<double>(round->stake) > tripStateLimit) {
        return std::nullopt;
    }
    auto trip = tripRuin(*round, rounds, stop);
    if (!trip) return std::nullopt;
    figures.trip = TripAnswer::Given;
    const std::uint64_t bet = mixture.coinsPerBet;
    if (question.bankroll) figures.tripRisk = trip->riskFromCoins(*question.bankroll);
    // Ruin falls as the bankroll grows, and is none from the trip's whole stake on.
    std::size_t level = 0;
    for (std::uint64_t bets = 0; level < tripSurvivalLevels.size(); ++bets) {
        const double survival = 1 - trip->riskFromCoins(bets * bet);
        while (level < tripSurvivalLevels.size() && survival >= tripSurvivalLevels[level] - survivalSlack) {
            figures.tripBankroll[level++] = bets;
        }
    }
    return trip;
}

std::optional<WorkedOut> workOut(const PayMixture& mixture, PlayStrategy strategy, const BankrollQuestion& question,
                                 std::stop_token stop) {
    WorkedOut worked;
    StrategyBankroll& figures = worked.figures;
    figures.strategy = strategy;
    const PayMoments moments = payMoments(mixture);
    figures.returnFraction = moments.returnFraction;
    figures.handVariance = moments.variance;
    figures.covariance = moments.covariance;
    figures.roundVariance = moments.roundVariance(question.plays);
    answerLifetime(mixture, question, figures, stop);
    if (question.tripRounds) worked.trip = answerTrip(mixture, question, figures, stop);
    if (stop.stop_requested()) return std::nullopt;
    return worked;
}

double curveTop(const std::vector<WorkedOut*>& all, const BankrollQuestion& question, std::uint32_t coinsPerBet) {
    double top = 0;
    if (question.bankroll) top = static_cast<double>(*question.bankroll) / coinsPerBet;
    for (const WorkedOut* worked : all) {
        const StrategyBankroll& f = worked->figures;
        if (!f.lifetimeCertain) top = std::max(top, f.lifetimeBankroll.back());
        if (f.trip == TripAnswer::Given) top = std::max(top, static_cast<double>(f.tripBankroll.back()));
    }
    return top > 0 ? std::ceil(top * curveTopMargin) : curveTopWithout;
}

void drawCurves(WorkedOut& worked, double top, std::uint32_t points, std::uint32_t coinsPerBet) {
    StrategyBankroll& f = worked.figures;
    const std::uint32_t steps = std::max(points, 2u) - 1;
    double last = -1;
    for (std::uint32_t k = 0; k <= steps; ++k) {
        const double bets = std::round(top * k / steps);  // whole bets, where the trip's steps fall
        if (bets == last) continue;
        last = bets;
        f.lifetimeCurve.push_back({bets, f.lifetimeCertain ? 1 : LifetimeRuin{f.logRho}.riskFrom(bets)});
        if (worked.trip) {
            f.tripCurve.push_back({bets, worked.trip->riskFromCoins(static_cast<std::uint64_t>(bets) * coinsPerBet)});
        }
    }
}

}  // namespace

double StrategyBankroll::roundDeviation() const { return std::sqrt(roundVariance); }

double StrategyBankroll::handDeviation(std::uint32_t plays) const { return std::sqrt(roundVariance / plays); }

std::optional<double> BankrollReport::lifetimeCost(std::size_t level) const {
    if (!perfect || chosen.lifetimeCertain || perfect->lifetimeCertain) return std::nullopt;
    return chosen.lifetimeBankroll[level] - perfect->lifetimeBankroll[level];
}

std::optional<std::int64_t> BankrollReport::tripCost(std::size_t level) const {
    if (!perfect || chosen.trip != TripAnswer::Given || perfect->trip != TripAnswer::Given) return std::nullopt;
    return static_cast<std::int64_t>(chosen.tripBankroll[level]) - static_cast<std::int64_t>(perfect->tripBankroll[level]);
}

std::optional<BankrollReport> bankrollReport(const BankrollTables& tables, const BankrollQuestion& question,
                                             WorkerPool& pool, std::stop_token stop) {
    ZARVIK_EXPECT(tables.chosen && tables.perfect);
    ZARVIK_EXPECT(question.plays >= 1 && question.plays <= maxPlays);
    ZARVIK_EXPECT(question.cashback >= 0 && question.cashback <= maxCashback);
    const bool beside = tables.strategy != PlayStrategy::Perfect;
    std::array<std::optional<WorkedOut>, 2> worked;
    pool.forEachChunk(beside ? 2 : 1, [&](std::uint32_t chunk, std::uint32_t) {
        worked[chunk] = chunk == 0 ? workOut(*tables.chosen, tables.strategy, question, stop)
                                   : workOut(*tables.perfect, PlayStrategy::Perfect, question, stop);
    });
    if (stop.stop_requested() || !worked[0] || (beside && !worked[1])) return std::nullopt;

    const std::uint32_t coinsPerBet = tables.chosen->coinsPerBet;
    std::vector<WorkedOut*> all = {&*worked[0]};
    if (beside) all.push_back(&*worked[1]);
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
    return bankrollReport(*tables, question, pool, stop);
}

}  // namespace zarvik::strategy
