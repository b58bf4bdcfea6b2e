// The bankroll window's words and numbers: its options, its figures in money and in bets,
// and the picture of the risk of ruin against the bankroll.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/desktop_extras.h"
#include "platform/styled_text.h"
#include "strategy/bankroll_report.h"
#include "trainer/bankroll/bankroll_inputs.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

inline constexpr std::string_view bankrollTitle = "Zarvik bankroll";
inline constexpr std::string_view workingOutTheFigures = "Working out the figures...";
inline constexpr std::string_view workingOutTheTrip = "Working out the trip...";
// The figures' width in characters, which they never exceed.
inline constexpr std::size_t bankrollColumns = 50;
// The plot's series, short for a legend under a small plot.
inline constexpr std::string_view lifetimeSeries = "Lifetime";
inline constexpr std::string_view tripSeries = "Trip";
inline constexpr std::string_view perfectSeries = "Perfect play";  // its lifetime, beside a chart
inline constexpr std::string_view yourBankrollSeries = "Your bankroll";

// A strategy's option in the window, with its mnemonic.
std::string strategyOption(strategy::PlayStrategy strategy);
// Why some options are greyed out: "Charts to come: beginner, recreational, advanced."; none
// once the engine plays every tier.
// "1", "100": the hands a deal is played on.
std::string playsOption(std::uint32_t plays);
// A chance of ruin as a player reads it: "12.34%", "below 0.01%", "0%".
std::string riskText(double risk);

// What the window shows: the figures of a question, once they have come in.
struct BankrollFigures {
    Machine machine;  // the machine and bet they are for
    BankrollInputs inputs;
    const strategy::BankrollReport* report = nullptr;  // none before the first figures
    bool tripToCome = false;  // the trip is still being worked out
    bool stale = false;       // the player has asked something else since; it is being worked out
};

platform::StyledText bankrollFiguresText(const BankrollFigures& shown);
// Risk of ruin in percent against the bankroll in dollars: for a lifetime, for the trip, and
// beside a chart for a lifetime of perfect play; the player's bankroll marked by an upright
// line.
platform::Plot bankrollPlot(const BankrollFigures& shown);

// In place of the figures while a field holds what it does not take: each such field by its
// name with what it takes ("Trip takes a number from 1 to 1,000,000 deals.").
struct RefusedField {
    std::string name;
    std::string limits;  // as the field says it beside itself
};
platform::StyledText bankrollRefusedText(const std::vector<RefusedField>& refused);

}  // namespace zarvik::trainer
