// zarvik-odds bankroll: the figures worked out and printed, for people or as tab-separated rows.
#include "tools/odds/bankroll_output.h"

#include <cmath>
#include <string>
#include <vector>

#include "strategy/bankroll_report.h"
#include "strategy/text_forms.h"
#include "tools/odds/bankroll_options.h"
#include "tools/odds/printed_text.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

// Six significant digits at least, as the rows for machines promise.
std::string figure(double value) { return printed("%.10g", value); }

// Four significant digits; a chance too small for a person to weigh is said as a bound.
std::string percentText(double share) {
    // A share of 1e-8 is the 0.000001% named in the text, so the two must change together. Exactly
    // zero skips the bound and prints "0%".
    constexpr double smallestShown = 1e-8;
    if (share > 0 && share < smallestShown) return "less than 0.000001%";
    return printed("%.4g%%", share * 100);
}

std::string betsText(double bets) {
    // Infinity is sorted out first, since llround has no defined result for it; it stands for a
    // level that no bankroll reaches. 1.4 rounds to "1 bet" and 1.6 to "2 bets".
    if (std::isinf(bets)) return "none";
    return withThousands(static_cast<std::uint64_t>(std::llround(bets))) + (std::llround(bets) == 1 ? " bet" : " bets");
}

std::string costText(double bets) {
    const long long rounded = std::llround(bets);
    // The sign is written apart and the size passed on as an absolute value, because betsText
    // casts to an unsigned type. -3.6 becomes "-4 bets"; a difference that rounds to zero reads
    // "+0 bets".
    return (rounded >= 0 ? "+" : "-") + betsText(static_cast<double>(std::llabs(rounded)));
}

std::string handsText(std::uint64_t hands) { return withThousands(hands) + (hands == 1 ? " hand" : " hands"); }

void printForMachines(const BankrollReport& report, const BankrollOptions& options, std::ostream& out) {
    const StrategyBankroll& f = report.chosen;
    out << "return\t" << figure(f.returnFraction) << '\n'
        << "variance\t" << figure(f.roundVariance) << '\n'
        << "covariance\t" << figure(f.covariance) << '\n';
    for (std::size_t l = 0; l < lifetimeRiskLevels.size(); ++l) {
        out << "lifetime\t" << figure(lifetimeRiskLevels[l]) << '\t' << figure(f.lifetimeBankroll[l]) << '\n';
    }
    // The risk is read only when a bankroll was given, the same condition under which
    // printBankroll puts one into the question.
    if (options.bankroll) out << "risk\t" << *options.bankroll << '\t' << figure(*f.lifetimeRisk) << '\n';
    if (!options.tripDeals) return;
    // A trip too big to work out keeps its rows, with "na" in place of the figure, so the number
    // of rows depends on the options and not on the outcome.
    const bool given = f.trip == TripAnswer::Given;
    if (options.bankroll) {
        out << "trip\t" << *options.tripDeals << '\t' << *options.bankroll << '\t' << (given ? figure(*f.tripRisk) : "na")
            << '\n';
    }
    for (std::size_t l = 0; l < tripSurvivalLevels.size(); ++l) {
        out << "tripneed\t" << *options.tripDeals << '\t' << figure(tripSurvivalLevels[l]) << '\t'
            << (given ? std::to_string(f.tripBankroll[l]) : "na") << '\n';
    }
}

// A table of levels with the chosen strategy's bankroll, and perfect play's beside a chart.
struct LevelRow {
    std::string level;
    std::string bankroll;
    std::string perfect;
    std::string cost;
};

// The flag beside sets the columns of heading and rows alike, so a cell left empty still takes up
// its width. The heading's 24 characters equal the rows' indent of 2 plus 22, which keeps the
// bankrolls in one column.
void printLevels(const std::string& heading, const std::vector<LevelRow>& rows, bool beside, std::ostream& out) {
    out << printed("%-24s%14s", heading.c_str(), "Bankroll");
    if (beside) out << printed("%16s%14s", "Perfect play", "Difference");
    out << '\n';
    for (const LevelRow& row : rows) {
        out << printed("  %-22s%14s", row.level.c_str(), row.bankroll.c_str());
        if (beside) out << printed("%16s%14s", row.perfect.c_str(), row.cost.c_str());
        out << '\n';
    }
}

void printLifetime(const BankrollReport& report, const BankrollOptions& options, std::ostream& out) {
    const StrategyBankroll& f = report.chosen;
    // With ruin certain no bankroll meets any level, so this sentence replaces both the table and
    // the line for --bankroll. A return of 0.995 with cashback 0.002 prints 99.700000%.
    if (f.lifetimeCertain) {
        out << "The return with cashback, " << printed("%.6f%%", (f.returnFraction + options.cashback) * 100)
            << ", is at most 100%:\nthe lifetime risk of ruin is 100% from any bankroll.\n";
        return;
    }
    std::vector<LevelRow> rows;
    for (std::size_t l = 0; l < lifetimeRiskLevels.size(); ++l) {
        LevelRow row{percentText(lifetimeRiskLevels[l]), betsText(f.lifetimeBankroll[l]), "", ""};
        if (report.perfect) row.perfect = betsText(report.perfect->lifetimeBankroll[l]);
        if (const auto cost = report.lifetimeCost(l)) row.cost = costText(*cost);
        rows.push_back(row);
    }
    printLevels("Lifetime risk of ruin", rows, report.perfect.has_value(), out);
    if (options.bankroll) {
        out << "From " << betsText(static_cast<double>(*options.bankroll)) << " the lifetime risk of ruin is "
            << percentText(*f.lifetimeRisk) << ".\n";
    }
}

void printTrip(const BankrollReport& report, const BankrollOptions& options, std::ostream& out) {
    const StrategyBankroll& f = report.chosen;
    const std::uint32_t deals = *options.tripDeals;
    // At 10^9 deals of 100 hands the product is 10^11, past 32 bits, hence the widening before the
    // multiplication. The sentence is left open here, because one of two endings follows.
    out << "A trip of " << withThousands(deals) << (deals == 1 ? " deal" : " deals") << " ("
        << handsText(std::uint64_t{deals} * options.plays) << ")";
    if (f.trip != TripAnswer::Given) {
        out << ": its figures are not given.\nWorked out exactly they would take about "
            << printed("%.2g", f.tripWork) << " multiply-adds, more than the " << printed("%.2g", defaultTripWorkLimit)
            << " allowed;\na shorter trip, or fewer hands a deal, can be worked out.\n";
        return;
    }
    out << ".\n";
    if (options.bankroll) {
        out << "From " << betsText(static_cast<double>(*options.bankroll)) << " the risk of ruin on the trip is "
            << percentText(*f.tripRisk) << ".\n";
    }
    std::vector<LevelRow> rows;
    for (std::size_t l = 0; l < tripSurvivalLevels.size(); ++l) {
        LevelRow row{percentText(tripSurvivalLevels[l]), betsText(static_cast<double>(f.tripBankroll[l])), "", ""};
        // Each strategy carries its own trip answer, so the check above on the chosen one says
        // nothing of perfect play's. Where that is not Given, the cell stays empty under its
        // heading.
        if (report.perfect && report.perfect->trip == TripAnswer::Given) {
            row.perfect = betsText(static_cast<double>(report.perfect->tripBankroll[l]));
        }
        if (const auto cost = report.tripCost(l)) row.cost = costText(static_cast<double>(*cost));
        rows.push_back(row);
    }
    printLevels("Trip survival", rows, report.perfect.has_value(), out);
    out << "Each risk on the trip is exact to within " << printed("%.0e", f.tripMaxError) << ".\n";
}

void printForPeople(const Request& request, const BankrollReport& report, const BankrollOptions& options,
                    std::ostream& out) {
    const StrategyBankroll& f = report.chosen;
    out << "Bankroll for " << machineText(request) << ", "
        << (options.strategy == PlayStrategy::Perfect ? "perfect play" : "the " + std::string(nameOf(options.strategy)) + " chart")
        << ", " << handsText(options.plays) << " a deal, "
        << (options.cashback == 0 ? std::string("no cashback") : printed("%g%% cashback", options.cashback * 100)) << ".\n"
        << "A bet is the " << request.coins << (request.coins == 1 ? " coin" : " coins") << " of one hand; ruin is having"
        << (options.plays == 1 ? " less than one bet to play on.\n\n" : " less than the bets of a deal to play on.\n\n");
    out << printed("%-36s%.6f%%", "Return", f.returnFraction * 100);
    if (options.cashback > 0) out << printed(", with cashback %.6f%%", (f.returnFraction + options.cashback) * 100);
    out << '\n'
        << printed("%-36s%.6f bets squared\n", "Variance per deal", f.roundVariance)
        << printed("%-36s%.6f bets", "Standard deviation per deal", f.roundDeviation());
    // With one hand a deal the two deviations would be the same figure, so the second is printed
    // from two hands up.
    if (options.plays > 1) out << printed(", per hand %.6f", f.handDeviation(options.plays));
    out << '\n' << printed("%-36s%.6f bets squared\n\n", "Covariance of two hands of a deal", f.covariance);
    printLifetime(report, options, out);
    // printTrip dereferences tripDeals without a test of its own, so this check has to stay in
    // front of it.
    if (options.tripDeals) {
        out << '\n';
        printTrip(report, options, out);
    }
}

}  // namespace

void printBankroll(const Request& request, std::ostream& out) {
    // Options are parsed before the threads and the prepared game are made, so a bad value is
    // reported at once and before anything is printed.
    const BankrollOptions options = parseBankrollOptions(request);
    WorkerPool pool(request.threads);
    const PreparedGame game(request.variation, pool);
    BankrollQuestion question;
    question.plays = options.plays;
    question.cashback = options.cashback;
    // The user counts in bets, the question in coins: 200 bets at 5 coins are 1000. The largest
    // case, 10^12 bets at 5 coins, is 5 x 10^12 and stays well within 64 bits.
    if (options.bankroll) question.bankroll = *options.bankroll * request.coins;
    question.tripRounds = options.tripDeals;
    const auto report = bankrollReport(game, request.payAmounts(), request.coins, options.strategy, question, pool);
    if (options.tsv) {
        printForMachines(*report, options, out);
    } else {
        printForPeople(request, *report, options, out);
    }
}

}  // namespace zarvik::odds
