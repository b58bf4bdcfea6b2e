// Writes the bankroll figures in columns of money and bets, says where ruin is certain or a
// trip too long to work out, and draws the risk curves in dollars and percent.
#include "trainer/text/bankroll_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/machines.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;
using strategy::PlayStrategy;

namespace {

// Turns one BankrollFigures into the window's text or its plot, and a list of refused fields into
// the text that stands in for them. bankrollFiguresText works out the stakes once, then hands them
// to the spread, lifetime and trip sections in that order. Those sections read the report through
// its pointer, so the null check has to come before them. The report counts in bets, and the money
// beside a count is that count times the cents of one bet. No state is kept between calls.
struct StrategyWords {
    PlayStrategy strategy;
    std::string_view option;  // with its mnemonic
    std::string_view played;  // in a sentence
};
// Perfect play has to stay first, as wordsOf falls back on the front entry. The letters after the
// ampersands (P, g, R, a, v) all differ, so no two options share a mnemonic.
constexpr std::array<StrategyWords, 5> strategyWords = {{
    {PlayStrategy::Perfect, "&Perfect play", "Perfect play"},
    {PlayStrategy::Beginner, "Be&ginner", "The beginner chart"},
    {PlayStrategy::Recreational, "&Recreational", "The recreational chart"},
    {PlayStrategy::Basic, "B&asic", "The basic chart"},
    {PlayStrategy::Advanced, "Ad&vanced", "The advanced chart"},
}};

const StrategyWords& wordsOf(PlayStrategy strategy) {
    for (const StrategyWords& words : strategyWords)
        if (words.strategy == strategy) return words;
    // A strategy missing from the table reads as perfect play instead of failing.
    return strategyWords.front();
}

constexpr platform::Rgb lifetimeBlue{0, 90, 200};
constexpr platform::Rgb tripOrange{215, 100, 0};
constexpr platform::Rgb perfectGrey{130, 130, 130};

// The money of one bet and of one deal's hands together.
struct Stakes {
    double betCents;
    double dealCents;
};
// Five coins at 25 cents make betCents 125; with 10 plays dealCents is 1250.
Stakes stakesOf(const BankrollFigures& shown) {
    const double bet = static_cast<double>(shown.machine.coins) * centsPerCoin(shown.machine.denomination);
    return {bet, bet * shown.inputs.plays};
}

std::string handsWord(std::uint64_t hands) { return countText(hands) + (hands == 1 ? " hand" : " hands"); }
// Drops the sign, so a caller that needs one writes it in front, as chartCostText does.
std::string betsWord(std::int64_t bets) {
    return countText(static_cast<std::uint64_t>(std::llabs(bets))) + (std::llabs(bets) == 1 ? " bet" : " bets");
}
std::string dealsWord(std::uint64_t deals) { return countText(deals) + (deals == 1 ? " deal" : " deals"); }

StyledLine bold(std::string_view text, platform::Rgb colour = ink) { return StyledLine().add(text, colour, true); }
StyledLine quiet(std::string_view text) { return StyledLine().add(text, quietInk); }

// Lines pushed straight onto the text get no wrapping here, so a sentence that may outgrow the
// width belongs in this call.
void appendWrapped(StyledText& text, std::string_view words, platform::Rgb colour = ink) {
    for (const std::string& line : wrapped(words, bankrollColumns)) text.push_back(StyledLine().add(line, colour));
}

// What a chart needs beyond perfect play, signed: "+$12.50 (+10 bets)".
std::string chartCostText(std::int64_t bets, double betCents) {
    // The sign is written once for both figures and the amounts are taken without theirs, which
    // keeps a minus from being doubled: -10 bets at 125 cents give "-$12.50 (-10 bets)", and zero
    // gives "$0.00 (0 bets)".
    const std::string sign = bets > 0 ? "+" : bets < 0 ? "-" : "";
    return sign + moneyText(static_cast<double>(std::llabs(bets)) * betCents) + " (" + sign + betsWord(bets) + ")";
}

// The levels with the bankroll each needs, and what the chart costs beside perfect play.
struct LevelRow {
    // A fraction, shown times 100: 0.05 becomes "5%".
    double level;
    // Whole bets, zero or more: levelTable casts them to unsigned, where a negative count would
    // turn into a huge one.
    std::int64_t bets;
    // Empty where there is no cost to tell, which the table shows as "-".
    std::optional<std::int64_t> cost;
};

StyledText levelTable(std::string_view levelTitle, const std::vector<LevelRow>& rows, bool beside, double betCents) {
    std::vector<std::vector<StyledLine>> cells;
    std::vector<StyledLine> header = {bold(levelTitle), bold("Bankroll"), bold("Bets")};
    // The header and the rows gain their fourth cell on the same flag, so they stay equally long.
    if (beside) header.push_back(bold("The chart costs"));
    cells.push_back(header);
    for (const LevelRow& row : rows) {
        // %g drops trailing zeros, so whole and fractional levels both read naturally: "5%" but
        // "0.1%".
        std::vector<StyledLine> line = {StyledLine(printed("%g%%", row.level * 100)),
                                        StyledLine(moneyText(static_cast<double>(row.bets) * betCents)),
                                        StyledLine(countText(static_cast<std::uint64_t>(row.bets)))};
        if (beside) line.push_back(StyledLine(row.cost ? chartCostText(*row.cost, betCents) : std::string("-")));
        cells.push_back(line);
    }
    return laidOutInColumns(cells, {Align::Right, Align::Right, Align::Right, Align::Left});
}

// "From your $1,000.00 (800 bets): 24.93%"
StyledLine fromYourBankroll(const BankrollFigures& shown, double risk, double betCents) {
    // The cast cuts off a part bet, which cannot be staked: $1,000.00 at 125 cents is 800 bets,
    // and $1,001.00 is still 800.
    const auto bets = static_cast<std::int64_t>(static_cast<double>(shown.inputs.bankrollCents) / betCents);
    return StyledLine("From your " + moneyText(static_cast<double>(shown.inputs.bankrollCents)) + " (" + betsWord(bets) +
                      "): ")
        .add(riskText(risk), ink, true);
}

// "4.4175 bets ($5.52)"
std::string deviationText(double bets, double betCents) {
    return printed("%.4f bets (", bets) + moneyText(bets * betCents) + ")";
}

// Needs a report, which it dereferences unchecked. Rows are gathered first and laid out together,
// so the optional ones share the same columns.
void appendSpread(StyledText& text, const BankrollFigures& shown, const Stakes& stakes) {
    const strategy::BankrollReport& report = *shown.report;
    const strategy::StrategyBankroll& chosen = report.chosen;
    // The input is in percent and the return a fraction, so it is scaled before the two are added:
    // 0.5 becomes 0.005, and a return of 0.9954 reads "100.0400%" with cashback.
    const double cashback = shown.inputs.cashbackPercent / 100;
    const std::string stake = moneyText(stakes.betCents) + " a bet";
    std::vector<std::vector<StyledLine>> rows = {
        {StyledLine("Stake"),
         StyledLine(shown.inputs.plays == 1 ? stake : stake + ", " + moneyText(stakes.dealCents) + " a deal")},
        {StyledLine("Return"),
         StyledLine(percentText(chosen.returnFraction) +
                    (cashback > 0 ? " (" + percentText(chosen.returnFraction + cashback) + " with cashback)" : ""))}};
    if (report.perfect) rows.push_back({StyledLine("Perfect play"), StyledLine(percentText(report.perfect->returnFraction))});
    // In bets, for all hands of a deal together. With one play a deal is a hand, so the row is
    // labelled that way and the separate hand row below is left out.
    const double dealDeviation = chosen.roundDeviation();
    rows.push_back({StyledLine(shown.inputs.plays == 1 ? "SD per hand" : "SD per deal"),
                    StyledLine(deviationText(dealDeviation, stakes.betCents))});
    if (shown.inputs.plays > 1)
        rows.push_back({StyledLine("SD per hand"),
                        StyledLine(deviationText(chosen.handDeviation(shown.inputs.plays), stakes.betCents))});
    platform::append(text, laidOutInColumns(rows, {Align::Left, Align::Left}));
}

void appendLifetime(StyledText& text, const BankrollFigures& shown, const Stakes& stakes) {
    const strategy::BankrollReport& report = *shown.report;
    const strategy::StrategyBankroll& chosen = report.chosen;
    text.push_back(bold("Lifetime risk of ruin"));
    // Returns before the table, since no bankroll could bring the risk down to any of its levels.
    if (chosen.lifetimeCertain) {
        const double withCashback = chosen.returnFraction + shown.inputs.cashbackPercent / 100;
        appendWrapped(text,
                      "Ruin is certain from any bankroll: the return with cashback, " + percentText(withCashback) +
                          ", is 100% or less, so in time the machine takes it all.",
                      cardRed);
        return;
    }
    // The player's own line is left out when the report gives no risk for this bankroll.
    if (chosen.lifetimeRisk) text.push_back(fromYourBankroll(shown, *chosen.lifetimeRisk, stakes.betCents));
    std::vector<LevelRow> rows;
    // One index serves the levels, the bankrolls and the costs, so all three must keep the same
    // order.
    for (std::size_t l = 0; l < strategy::lifetimeRiskLevels.size(); ++l) {
        // Rounded to whole bets only when present; an empty cost stays empty and does not become
        // zero.
        const auto cost = report.lifetimeCost(l);
        rows.push_back({strategy::lifetimeRiskLevels[l], std::llround(chosen.lifetimeBankroll[l]),
                        cost ? std::optional<std::int64_t>(std::llround(*cost)) : std::nullopt});
    }
    // The cost column appears only when the report holds perfect play to compare with.
    platform::append(text, levelTable("Risk", rows, report.perfect.has_value(), stakes.betCents));
}

void appendTrip(StyledText& text, const BankrollFigures& shown, const Stakes& stakes) {
    const strategy::BankrollReport& report = *shown.report;
    const strategy::StrategyBankroll& chosen = report.chosen;
    const std::uint32_t deals = shown.inputs.tripDeals, plays = shown.inputs.plays;
    // Widened before multiplying, so the product is worked out in 64 bits: 50,000,000 deals of 100
    // hands give 5,000,000,000, which 32 bits cannot hold.
    text.push_back(bold("Trip of " + dealsWord(deals) +
                        (plays == 1 ? std::string() : " (" + handsWord(std::uint64_t{deals} * plays) + ")")));
    // Tested before the trip's answer, so a trip still being worked out is not reported as one
    // that is too long.
    if (shown.tripToCome) {
        text.push_back(quiet(workingOutTheTrip));
        return;
    }
    if (chosen.trip != strategy::TripAnswer::Given) {
        appendWrapped(text,
                      "Not worked out: a trip this long on " + handsWord(plays) +
                          " a deal is too much to work out exactly. A shorter trip, or fewer hands a deal, can be.",
                      quietInk);
        return;
    }
    if (chosen.tripRisk) text.push_back(fromYourBankroll(shown, *chosen.tripRisk, stakes.betCents));
    // These levels are chances of lasting the trip, not of ruin as in the lifetime table, hence
    // the other column title.
    std::vector<LevelRow> rows;
    for (std::size_t l = 0; l < strategy::tripSurvivalLevels.size(); ++l)
        rows.push_back({strategy::tripSurvivalLevels[l], static_cast<std::int64_t>(chosen.tripBankroll[l]), report.tripCost(l)});
    platform::append(text, levelTable("Survival", rows, report.perfect.has_value(), stakes.betCents));
    // The return and the lifetime message above do take cashback in, so the difference is pointed
    // out here.
    if (shown.inputs.cashbackPercent > 0)
        text.push_back(quiet("Cashback, paid after the trip, is not counted."));
}

}  // namespace

std::string strategyOption(PlayStrategy strategy) { return std::string(wordsOf(strategy).option); }

std::string playsOption(std::uint32_t plays) { return std::to_string(plays); }

// The ends are tested first, so "0%" and "100%" stand only for risks at or beyond them. Between
// them, 0.2493 gives "24.93%".
std::string riskText(double risk) {
    if (risk <= 0) return "0%";
    if (risk >= 1) return "100%";
    // Two decimals would print 0.00004 as "0.00%", as if there were no risk; likewise 0.99996
    // would become "100.00%". The bounds themselves still print as "0.01%" and "99.99%".
    if (risk < 0.0001) return "below 0.01%";
    if (risk > 0.9999) return "above 99.99%";
    return printed("%.2f%%", risk * 100);
}

StyledText bankrollFiguresText(const BankrollFigures& shown) {
    StyledText text{bold(machineText(shown.machine))};
    // Without a report only the machine and the waiting note are shown; the sections below would
    // dereference the null pointer.
    if (shown.report == nullptr) {
        text.push_back(quiet(workingOutTheFigures));
        return text;
    }
    const Stakes stakes = stakesOf(shown);
    const std::uint32_t plays = shown.inputs.plays;
    const double cashback = shown.inputs.cashbackPercent;
    // The cashback is already in percent, so it is printed without the scaling that percentText
    // would apply.
    text.push_back(StyledLine(std::string(wordsOf(shown.inputs.strategy).played) + " \u00b7 " + handsWord(plays) +
                              " a deal \u00b7 " + (cashback > 0 ? printed("%.2f%% cashback", cashback) : "no cashback")));
    text.push_back(quiet(plays == 1 ? "Ruin is having less than one bet left."
                                    : "Ruin is having less than a deal's stake left."));
    text.push_back(StyledLine());
    appendSpread(text, shown, stakes);
    text.push_back(StyledLine());
    appendLifetime(text, shown, stakes);
    text.push_back(StyledLine());
    appendTrip(text, shown, stakes);
    // Old figures stay readable above the note while the new ones are worked out.
    if (shown.stale) {
        text.push_back(StyledLine());
        text.push_back(quiet(workingOutTheFigures));
    }
    return text;
}

platform::Plot bankrollPlot(const BankrollFigures& shown) {
    platform::Plot plot{"Risk of ruin by bankroll", "Bankroll", "Risk of ruin", {}, platform::AxisNumbers::Money,
                        platform::AxisNumbers::Percent};
    // The plot still carries its titles and axes, with no series in it.
    if (shown.report == nullptr) return plot;
    // The axis is in dollars, not cents: at 1.25 a bet, a point of 800 bets with a risk of 0.2493
    // lands at 1000 across and 24.93 up.
    const double dollarsPerBet = stakesOf(shown).betCents / 100;
    const auto curve = [&](std::string name, platform::Rgb colour, bool dashed, const std::vector<strategy::RiskPoint>& risks) {
        platform::PlotSeries series{std::move(name), colour, dashed, false, {}};
        for (const strategy::RiskPoint& point : risks) series.points.push_back({point.bets * dollarsPerBet, point.risk * 100});
        return series;
    };
    const strategy::BankrollReport& report = *shown.report;
    plot.series.push_back(curve(std::string(lifetimeSeries), lifetimeBlue, false, report.chosen.lifetimeCurve));
    // An empty curve adds no series, so the trip is not named without a line to show for it.
    if (!report.chosen.tripCurve.empty())
        plot.series.push_back(curve(std::string(tripSeries), tripOrange, false, report.chosen.tripCurve));
    if (report.perfect)
        plot.series.push_back(curve(std::string(perfectSeries), perfectGrey, true, report.perfect->lifetimeCurve));
    const double yours = static_cast<double>(shown.inputs.bankrollCents) / 100;
    // Two points with the same bankroll, from 0 to 100 percent, make the line upright over the
    // full range of risk.
    plot.series.push_back({std::string(yourBankrollSeries), ink, true, false, {{yours, 0}, {yours, 100}}});
    return plot;
}

platform::StyledText bankrollRefusedText(const std::vector<RefusedField>& refused) {
    platform::StyledText text;
    text.push_back(bold("No figures"));
    for (const RefusedField& field : refused) {
        // A copy, as the field is const and its first letter is changed to run on within the
        // sentence.
        std::string limits = field.limits;
        // The cast to unsigned char matters because tolower is undefined for negative values other
        // than EOF, which a plain char can hold.
        if (!limits.empty()) limits[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(limits[0])));
        text.push_back(quiet(field.name + " takes " + limits + "."));
    }
    text.push_back(quiet("The figures come back once every field holds a number it takes."));
    return text;
}

}  // namespace zarvik::trainer
