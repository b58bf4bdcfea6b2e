// Every bankroll figure of one strategy on one machine: return, spread, lifetime and trip ruin, and their curves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "strategy/bankroll_strategy.h"
#include "strategy/bankroll_tables.h"
#include "strategy/bankroll_trips.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/worker_threads.h"

namespace zarvik::strategy {

inline constexpr std::array<double, 4> lifetimeRiskLevels = {0.5, 0.1, 0.05, 0.01};
inline constexpr std::array<double, 3> tripSurvivalLevels = {0.9, 0.95, 0.99};
// The hands a deal is played on at the multi-play machines a player meets.
inline constexpr std::array<std::uint32_t, 6> commonPlays = {1, 3, 5, 10, 50, 100};
inline constexpr std::uint32_t maxPlays = 100;
// Some clubs pay back more than 5% of every bet.
inline constexpr double maxCashback = 0.20;

struct BankrollQuestion {
    std::uint32_t plays = 1;                  // hands per deal, 1 .. maxPlays
    double cashback = 0;                      // the share of every bet returned, 0 .. maxCashback
    std::optional<std::uint64_t> bankroll;    // in coins
    std::optional<std::uint32_t> tripRounds;  // deals on the trip, each played on `plays` hands
    std::uint32_t curvePoints = 201;          // the most points on each curve
    double tripWorkLimit = defaultTripWorkLimit;
};

struct RiskPoint {
    double bets = 0;
    double risk = 0;
};

struct StrategyBankroll {
    PlayStrategy strategy = PlayStrategy::Perfect;
    double returnFraction = 0;  // per coin bet; cashback not included
    double handVariance = 0;    // one hand's, in bets squared
    double covariance = 0;      // of two hands of one deal
    double roundVariance = 0;   // of a deal's P hands together
    double roundDeviation() const;
    double handDeviation(std::uint32_t plays) const;  // the round's variance shared out per hand, as published

    bool lifetimeCertain = false;                // return with cashback at most 100%: ruin is certain
    double logRho = 0;                           // otherwise the lifetime risk from B bets is exp(logRho B)
    std::array<double, 4> lifetimeBankroll{};    // the least whole bets, by lifetimeRiskLevels; infinite when certain
    std::optional<double> lifetimeRisk;          // from the bankroll asked about

    TripAnswer trip = TripAnswer::NotAsked;
    double tripWork = 0;                         // the multiply-adds the trip takes or would take
    std::optional<double> tripRisk;              // from the bankroll asked about
    double tripMaxError = 0;                     // how far below the exact one a trip risk may be
    std::array<std::uint64_t, 3> tripBankroll{};  // the least whole bets, by tripSurvivalLevels

    std::vector<RiskPoint> lifetimeCurve;  // risk against bankroll, from 0 bets
    std::vector<RiskPoint> tripCurve;      // the same abscissae; empty without a trip
};

struct BankrollReport {
    std::uint32_t coinsPerBet = 1;
    std::uint32_t plays = 1;
    StrategyBankroll chosen;
    std::optional<StrategyBankroll> perfect;  // beside a chart, to show what the chart costs

    // What following the chart instead of perfect play costs, in bets of bankroll: for each
    // lifetime risk level, and for each trip survival level. None for perfect play or
    // where a figure is not given or infinite.
    std::optional<double> lifetimeCost(std::size_t level) const;
    std::optional<std::int64_t> tripCost(std::size_t level) const;
};

// Every figure from kept tables: a millisecond or two for a lifetime, and for a trip up to
// its work limit (a tenth of a second for 10,000 deals of one hand), or nothing with `memo`
// keeping the trip of the last question. The chosen strategy and then perfect play are
// worked out, each trip over the whole pool. The curves span from 0 to three times the larger
// of the bankroll asked about and the trip's 99% bankroll, or a little past the largest
// figure where that is less or neither is known. Nothing when stopped.
std::optional<BankrollReport> bankrollReport(const BankrollTables& tables, const BankrollQuestion& question,
                                             WorkerPool& pool, std::stop_token stop = {}, TripMemo* memo = nullptr);

// The same from nothing kept: tables made, then the figures.
std::optional<BankrollReport> bankrollReport(const PreparedGame& game, const PayAmounts& pays, std::uint32_t coins,
                                             PlayStrategy strategy, const BankrollQuestion& question, WorkerPool& pool,
                                             std::stop_token stop = {});

}  // namespace zarvik::strategy
