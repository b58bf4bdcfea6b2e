// The games of this run of the program, each settled as its deal's analysis comes in.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_chart.h"

namespace zarvik::trainer {

// What a game's hold was worth, from the analysis of its deal.
struct HoldFigures {
    double heldPay = 0;  // expected coins of the hold played
    double bestPay = 0;  // of the best hold
    HoldMask best = 0;
};

struct PlayedGame {
    std::uint32_t number = 0;  // in the session, from 1
    std::chrono::sys_seconds time{};  // of its draw, UTC
    DealKey deal;
    std::uint32_t denomination = 0;
    HoldMask held = 0;
    std::uint32_t drawPaid = 0;              // coins the final hand paid
    std::optional<std::uint32_t> collected;  // coins at the end, after any double-up
    std::optional<HoldFigures> figures;
    // The deal's own chart as it was at the draw, whose lines a mistake keeps; none when
    // it was not made yet.
    std::shared_ptr<const MachineChart> chart;

    std::uint32_t centsPerCoin() const;
    // Coins the game paid in the end: the draw's win, or what a double-up left of it.
    std::uint32_t paid() const { return collected.value_or(drawPaid); }
    // Coins of expected pay lost against the best hold; none until settled.
    std::optional<double> cost() const;
    // Settled, and short of the best hold.
    bool isMistake() const;
};

class Session {
public:
    // A draw was scored: the game is counted from here.
    void drawn(const DealKey& deal, std::uint32_t denomination, HoldMask held, std::uint32_t paid,
               std::chrono::sys_seconds time, std::shared_ptr<const MachineChart> chart = nullptr);
    // The last game drawn ended with `paid` coins collected.
    void ended(std::uint32_t paid);
    void settle(std::size_t index, const DealAnalysis& analysis);

    const std::vector<PlayedGame>& games() const { return games_; }

private:
    std::vector<PlayedGame> games_;
};

// In money, so that games of different denominations add up honestly.
struct SessionFigures {
    std::uint64_t games = 0;
    std::uint64_t centsBet = 0;
    std::uint64_t centsFromDraws = 0;  // what the final hands paid
    std::int64_t doubleUpCents = 0;    // what double-ups added to them, or took away
    // The games settled so far and their expectations.
    std::uint64_t settledGames = 0;
    std::uint64_t settledCentsBet = 0;
    double settledActualCents = 0;  // what the settled games actually paid
    double heldCents = 0;           // expected, of the holds played
    double perfectCents = 0;        // expected, of the best holds
    std::uint64_t mistakes = 0;     // holds short of the best (see mistake_rule.h)
    double mistakeCents = 0;

    std::uint64_t actualCents() const { return static_cast<std::uint64_t>(std::int64_t(centsFromDraws) + doubleUpCents); }
};

SessionFigures sessionFigures(const std::vector<PlayedGame>& games);

}  // namespace zarvik::trainer
