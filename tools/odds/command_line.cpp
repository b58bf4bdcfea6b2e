// The zarvik-odds commands: argument checking, the analyses and their printed form.
#include "tools/odds/command_line.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/machines.h"
#include "strategy/card_text.h"
#include "strategy/direct_hold_values.h"
#include "strategy/final_hands.h"
#include "strategy/game_return.h"
#include "strategy/hold_ranking.h"
#include "strategy/text_forms.h"
#include "strategy/strategy_chart.h"
#include "strategy/worker_threads.h"
#include "tools/odds/bankroll_output.h"
#include "tools/odds/chart_output.h"
#include "tools/odds/deal_plays.h"
#include "tools/odds/request.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

// The pieces join into one line without a newline, because runCommandLine sets it behind an error
// message on the same line. It repeats the forms at the head of helpText, so an option added to
// one has to be added to the other.
constexpr std::string_view usageLine =
    "usage: zarvik-odds counts V | return V [--coins N] [--meter M] [--pays P0,...,P13] [--threads T] | "
    "hold V C1 C2 C3 C4 C5 [--coins N] [--meter M] [--pays P0,...,P13] | "
    "strategy V [--tier beginner|recreational|basic|advanced] [--coins N] [--meter M] [--pays P0,...,P13] [--threads T] "
    "[--exceptions K] [--patterns] [--deals FILE] [--words] | "
    "bankroll V [--coins N] [--meter M] [--pays P0,...,P13] [--tier S] [--plays P] [--cashback PCT] [--bankroll B] "
    "[--hands N] [--threads T] [--tsv]";

// runCommandLine writes this as it stands, so each piece carries its own newline. The ranges and
// defaults in it are plain text, not built from the constants the code tests: 10^12 for --bankroll
// is maxBankrollBets and 10^9 for --hands is maxTripDeals, and changing either leaves the old
// number here. The rows described for --tsv and --patterns are those that printForMachines and
// printChartForMachines write, so a change of layout there has to be told here too.
constexpr std::string_view helpText =
    "Usage: zarvik-odds counts V\n"
    "  or:  zarvik-odds return V [--coins N] [--meter M] [--pays P0,...,P13] [--threads T]\n"
    "  or:  zarvik-odds hold V C1 C2 C3 C4 C5 [--coins N] [--meter M] [--pays P0,...,P13]\n"
    "  or:  zarvik-odds strategy V [--tier NAME] [--coins N] [--meter M] [--pays P0,...,P13] [--threads T]\n"
    "                             [--exceptions K] [--patterns] [--deals FILE] [--words]\n"
    "  or:  zarvik-odds bankroll V [--coins N] [--meter M] [--pays P0,...,P13] [--tier S] [--plays P]\n"
    "                [--cashback PCT] [--bankroll B] [--hands N] [--threads T] [--tsv]\n"
    "Exact odds, returns with perfect play, best holds, strategy charts and bankrolls\n"
    "for the game's variations.\n"
    "\n"
    "Commands:\n"
    "  counts V\n"
    "      How many of all five-card deals score each hand rank.\n"
    "  return V\n"
    "      The return of perfect play, in percent of the coins bet, and how often each\n"
    "      rank is the final hand; then the variance and the standard deviation of one\n"
    "      game's pay, in units of the bet, and each final hand as \"1 in N\" games.\n"
    "      Of holds with exactly the same expected pay, the one whose pay varies less\n"
    "      is played, then the one keeping more cards, then the one keeping the lower\n"
    "      cards (Ace lowest, then by suit s h c d).\n"
    "  hold V C1 C2 C3 C4 C5\n"
    "      The 32 holds of a deal with the expected pay in coins, in the order above:\n"
    "      best first; a hold of exactly the same expected pay as the one above it is\n"
    "      marked \"tie\".\n"
    "  strategy V\n"
    "      A strategy chart to learn, in one of four tiers (--tier): numbered lines,\n"
    "      each a kind of hold by name (\"4 to a flush\", \"3 to a straight flush with\n"
    "      no gaps\") that plays every hold of that kind, or at most six patterns.\n"
    "      Keep the cards of the first line that your deal holds; of two holds on\n"
    "      that line, the one that pays more; if it holds none, draw five. Games\n"
    "      with wild cards are printed in sections by the wild cards dealt (\"Two\n"
    "      deuces\", \"With the joker\"): the section of your deal, read alone,\n"
    "      plays the same. Each line shows how often it is the play and what\n"
    "      forgetting it costs per 1,000 games in coins, the chart otherwise\n"
    "      followed; then the return of following the chart, the return of perfect\n"
    "      play, and what the chart costs per 1,000 games in coins. Made and scored\n"
    "      exactly over every deal.\n"
    "      A pattern is a W for each wild card kept, the natural ranks kept from A\n"
    "      down to 2, and s (suited) or u (unsuited) when two or more naturals of\n"
    "      distinct ranks are kept: AKQJs, KQJu, JJ, WW, WAKs; - keeps nothing.\n"
    "      In the Advanced tier a pattern may end in discard conditions, all of\n"
    "      which must hold: PATTERN[c,c,...], where c is + or -, then N: (1 to 4,\n"
    "      1 when left out), then ranks (A K Q J T 9 ... 2, or * for any), then s for\n"
    "      the held suit or o for another. +N:... holds when at least N discarded\n"
    "      natural cards match, -N:... when fewer do; wild cards never match, and a\n"
    "      condition naming a suit needs the held naturals to share one. QTs[-9,-*s]\n"
    "      is Q 10 suited unless you discard a 9 or a card of their suit.\n"
    "  bankroll V\n"
    "      How much money to bring, worked out exactly over every deal. A bet is the\n"
    "      coins of one hand; a deal is played on P hands (--plays), each drawing on\n"
    "      its own to the same held cards, and stakes P bets. First the return, the\n"
    "      variance and standard deviation of a deal's pay in bets (and per hand:\n"
    "      the deal's variance shared out over its P hands), and the covariance C\n"
    "      of two hands of one deal; the variance of a deal is P V + P (P - 1) C.\n"
    "      Then the bankroll in bets for a lifetime risk of ruin of 50%, 10%, 5%\n"
    "      and 1%: the risk from B bets is r^B, where r solves E[r^(net of a deal\n"
    "      in bets, cashback included)] = 1. When the return with cashback is at\n"
    "      most 100% the risk is 100% from any bankroll, and the output says so.\n"
    "      With --bankroll, the lifetime risk from it. With --hands, a trip: its\n"
    "      exact risk of ruin from the bankroll, ruin being less than the P bets of\n"
    "      the next deal before the trip is over, and the least whole number of\n"
    "      bets that survives it 90%, 95% and 99% of the time. Cashback is paid\n"
    "      after the trip, so it does not enter the trip's figures. Risks below\n"
    "      1e-16, and a deal's rarest totals that come up less often, are left out;\n"
    "      the output says how close that leaves the trip's risks. A trip too big\n"
    "      to work out in a few seconds (10 hands a deal over 1,000 deals and 3\n"
    "      over 5,000 take about one) is not given.\n"
    "\n"
    "Options:\n"
    "  --coins N    coins bet, 1..5 (default 5); they pick the row of the pay table.\n"
    "  --meter M    the progressive meter in coins, 0..4294967295 (default 0), added\n"
    "               to the pay of a Royal flush with five coins bet.\n"
    "  --pays P0,...,P13\n"
    "               a pay table of your own instead of the machine's: 14 whole\n"
    "               numbers, the pay per coin bet of each hand rank from 0 Null hand\n"
    "               to 13 Five wilds (the numbers of \"zarvik-odds counts\"). Each\n"
    "               is multiplied by the coins bet, which must stay within 4294967295;\n"
    "               a rank the variation never scores must pay 0. The hands are\n"
    "               still scored by the variation's rules. 8/5 Jacks or better:\n"
    "               --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0\n"
    "  --tier NAME  strategy: beginner (whole kinds of holds only, at most 27\n"
    "               lines), recreational (or at most six patterns a line, at most\n"
    "               35 lines), basic (the default, at most 60 lines) or advanced\n"
    "               (patterns with discard conditions, at most 60 lines). Lines\n"
    "               are counted as printed, once in every section.\n"
    "  --threads T  threads for return, strategy and bankroll, 1..64 (default: one per\n"
    "               processor, at most 64); the result is the same for every T.\n"
    "  --exceptions K\n"
    "               strategy: also list the K costliest deals, 0..1000 (default 0),\n"
    "               where the chart's hold pays less than the best hold, by their\n"
    "               loss times how many deals are the one listed or a renaming of\n"
    "               its suits; then the share of the chart's whole loss against\n"
    "               perfect play that falls on each line.\n"
    "  --patterns   strategy: the chart for programs. Two comment lines,\n"
    "               \"# chart-return F\" and \"# perfect-return F\" (fractions of the\n"
    "               bet, 8 decimals), then, section by section as the chart reads,\n"
    "               a line per chart line the section prints: its number from 1\n"
    "               within the section, the section (empty for a game without wild\n"
    "               cards), its name and the patterns that section's deals play on\n"
    "               it, with their conditions, separated by spaces; tabs between the\n"
    "               four. Then a line per\n"
    "               exception: the five cards in ascending code order, the chart's\n"
    "               hold, the best hold (five tokens each, a card or --), the loss in\n"
    "               coins at the bet (6 decimals), separated by tabs.\n"
    "  --deals FILE strategy: what the chart plays on your own deals, read from\n"
    "               FILE (- for standard input), five cards a line as hold takes\n"
    "               them. For each deal one line: \"deal\", the five cards, the\n"
    "               section (empty for a game without wild cards), the number within\n"
    "               that section and name of the line that plays it (- and - for a\n"
    "               deal on no line, which draws five) and the cards held (- for\n"
    "               none), separated by tabs. A line that is not a deal stops with\n"
    "               its line number.\n"
    "  --words      strategy: every word the variation's charts may use in their\n"
    "               section headings, line names and patterns, with its one\n"
    "               meaning for that pay table (which cards are high, which are\n"
    "               wild). The chart for people ends with the words it uses.\n"
    "  --tier S     bankroll: the strategy played, perfect (the default) or a\n"
    "               strategy chart followed exactly: beginner, recreational, basic\n"
    "               or advanced (simple is beginner, expert is advanced).\n"
    "  --plays P    bankroll: the hands each deal is played on, 1..100 (default 1;\n"
    "               machines offer 1, 3, 5, 10, 50 and 100).\n"
    "  --cashback PCT\n"
    "               bankroll: the percentage of every bet paid back, 0..20\n"
    "               (default 0), such as 0.84.\n"
    "  --bankroll B bankroll: a bankroll in whole bets, 0..10^12.\n"
    "  --hands N    bankroll: a trip of N deals (rounds), 1..10^9. With --plays P\n"
    "               each deal is P hands, so the trip plays N x P hands; with one\n"
    "               hand a deal, N deals are N hands.\n"
    "  --tsv        bankroll: rows for programs, a name and its values separated by\n"
    "               tabs, figures to 10 significant digits: \"return R\" (per coin\n"
    "               bet, without cashback), \"variance V\" (of a deal, bets squared),\n"
    "               \"covariance C\", \"lifetime RISK BETS\" for 0.5, 0.1, 0.05 and\n"
    "               0.01 (inf when ruin is certain), \"risk B RISK\" with --bankroll,\n"
    "               \"trip N B RUIN\" with --hands and --bankroll, and \"tripneed N\n"
    "               SURVIVAL BETS\" for 0.9, 0.95 and 0.99 with --hands; na stands for\n"
    "               a trip figure not given.\n"
    "\n"
    "Arguments:\n"
    "  V: 0 Jacks or better, 1 Joker/Two pair, 2 Joker/Ace-king, 3 Joker/Deuces,\n"
    "     4 Deuces wild, 5 Tens or better.\n"
    "  Cards: a rank A 2 3 4 5 6 7 8 9 T J Q K and a suit s h c d (spades, hearts,\n"
    "     clubs, diamonds as the table draws them), e.g. Ah Td 2c 9s; JK is the joker\n"
    "     (variations 1, 2, 3).\n"
    "  Bad arguments print one line on standard error and exit with status 2.\n";

// The format must contain a single conversion, for a double, such as "%.6f". Up to 63 characters
// fit in the buffer, and snprintf cuts off the rest instead of writing past the end.
std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "1 in 7.74" for common hands, "1 in 40,391" with thousands separated for rare ones.
std::string oneInText(double games) {
    // The argument is the reciprocal of a chance, so the caller must leave out chances of zero.
    // From 1000 up the number is rounded to the nearest and not cut: 40390.7 gives 40,391.
    if (games < 1000) return formatted("%.2f", games);
    return withThousands(static_cast<std::uint64_t>(std::llround(games)));
}

void printCounts(const Request& request, std::ostream& out) {
    // Counting needs the variation alone; coins, pays and threads play no part, so no pool or
    // prepared game is made.
    const RankCounts counts = FinalHands(request.variation).rankCounts();
    for (std::uint32_t r = 0; r < handRankCount; ++r) out << r << '\t' << handRankName(r) << '\t' << counts[r] << '\n';
}

void printReturn(const Request& request, std::ostream& out) {
    // The pool comes first because both the prepared game and computeReturn are given it. Being
    // declared before the game, it is also destroyed after it.
    WorkerPool pool(request.threads);
    const PreparedGame game(request.variation, pool);
    const GameReturn result = computeReturn(game, request.payAmounts(), request.coins, pool);
    // The return is held as a fraction of the bet and scaled here: 0.995 prints as 99.500000%.
    out << "Return\t" << formatted("%.6f", result.returnFraction * 100) << "%\n";
    // All ranks are listed, those with a chance of zero included, so the number of rows is the
    // same for each variation.
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        out << r << '\t' << handRankName(r) << '\t' << formatted("%.12f", result.finalRanks[r]) << '\n';
    }
    // For people: the spread of one game's pay and how often each hand comes, best first.
    out << "Variance  " << formatted("%.6f", result.variance) << '\n';
    out << "Standard deviation  " << formatted("%.6f", result.standardDeviation()) << '\n';
    // An unsigned counter cannot go below zero, so the test comes before the decrement. With 14
    // ranks the body sees 13 first and 0 last, and the loop ends when the test finds r at 0.
    for (std::uint32_t r = handRankCount; r-- > 0;) {
        // A rank with a chance of zero would divide by zero and has no "1 in N" to show, so it is
        // passed over. A chance of 0.125 prints "1 in 8.00".
        if (result.finalRanks[r] > 0) out << handRankName(r) << " 1 in " << oneInText(1 / result.finalRanks[r]) << '\n';
    }
}

void printHolds(const Request& request, std::ostream& out) {
    // One deal needs no whole-game tables: its own draws are fewer than they would take.
    const auto counts = holdRankCountsWithoutTables(HandScorer(request.variation), request.cards);
    // Kept in a local because two steps of the ranking need the same pays: expected pay orders the
    // holds, and the sums of squared pays settle equal ones by how much the pay varies.
    const PayAmounts pays = request.payAmounts();
    const auto ranked = rankHolds(holdValuesFromCounts(counts, pays), request.cards, CountedPaySquareSums(counts, pays));
    out << "Expected pay in coins, " << request.coins << (request.coins == 1 ? " coin" : " coins") << " bet on "
        << variations[request.variation].name << (request.pays ? " with the pays given" : "") << ":\n";
    for (const RankedHold& hold : ranked) {
        out << formatted("%18.12f", hold.value.expectedPay()) << "  ";
        for (std::uint32_t i = 0; i < handSize; ++i) {
            // Bit i stands for the i-th card as the deal holds it, so each card keeps its column.
            // A mask of 17, binary 10001, keeps the first and the last card and prints three "--"
            // between them.
            out << (i == 0 ? "" : " ") << (((hold.kept >> i) & 1u) ? cardText(request.cards[i]) : "--");
        }
        // The first row is known by its address, which works because hold is a reference into
        // ranked; looping over copies would lose the mark.
        if (&hold == &ranked[0]) out << "  best";
        if (hold.tiesPrevious) out << "  tie";
        out << '\n';
    }
    // The count starts at 1 for the best hold itself and grows while the next hold ties the one
    // above it: flags no, yes, yes, no give 3. The holdCount test comes first, so a deal whose
    // holds are all equal does not read past the end.
    std::uint32_t sharingBest = 1;
    while (sharingBest < holdCount && ranked[sharingBest].tiesPrevious) ++sharingBest;
    if (sharingBest > 1) out << "Tie: " << sharingBest << " holds share the best expected pay.\n";
}

void printStrategy(const Request& request, std::ostream& out) {
    // The vocabulary is made from the variation and the pays alone, so this branch ends before the
    // threads and the prepared game are made, and no chart is worked out.
    if (request.words) {
        out << "The words of strategy charts for " << machineText(request) << ":\n";
        printWords(variationVocabulary(request.variation, request.payAmounts()), out);
        return;
    }
    WorkerPool pool(request.threads);
    const PreparedGame game(request.variation, pool);
    // A file that cannot be read is said before the chart is made, which takes seconds.
    std::ifstream dealsFile;
    // "-" means standard input, for which nothing is opened. The stream is declared outside this
    // block because printDealPlays reads from it after the chart is made.
    if (request.dealsFrom && *request.dealsFrom != "-") {
        dealsFile.open(std::string(*request.dealsFrom));
        // A failed open does not throw by itself, so the stream's state is tested. The message
        // names the file and goes without the usage line, which would not help here.
        if (!dealsFile) throw BadInput("--deals: cannot read '" + std::string(*request.dealsFrom) + "'", false);
    }
    const auto chart = makeStrategyChart(game, request.payAmounts(), request.coins, request.tier, pool);
    // --deals is looked at before --patterns, so where both are set the deals are answered and
    // neither form of the chart is printed.
    if (request.dealsFrom) {
        // The chart alone does not settle a deal: of two holds on the same line the one that pays
        // more is played, and that takes the holds' values at these pays.
        const HoldValues holds(game, request.payAmounts());
        // Both arms are taken as std::istream, the base that std::cin and the file stream share,
        // so the reader need not know which one it got.
        printDealPlays(*chart, holds, *request.dealsFrom == "-" ? std::cin : dealsFile, out);
        return;
    }
    if (request.patterns) {
        printChartForMachines(*chart, request.exceptions, out);
        return;
    }
    // The heading is passed in finished, since the chart's printer is given no request from which
    // to name the machine or the tier.
    printChartForPeople(*chart,
                        "Strategy chart for " + machineText(request) + ", " + std::string(rulesOf(request.tier).title) + " tier:",
                        request.exceptions, out);
}

}  // namespace

int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // The size test comes first, so args[0] is not touched when the list is empty. Help is
    // recognised as the sole argument; "return 0 --help" goes on to parseRequest like other input.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << helpText;
        return 0;
    }
    // The commands run inside the try as well as the parsing, because the bankroll options and the
    // deals file are not checked until their command runs. Exceptions of unrelated types pass
    // through to the caller.
    try {
        const Request request = parseRequest(args);
        // The command equals at most one of these names, so the order of the tests does not
        // matter. A name that matches none would print nothing and return 0, so this relies on
        // parseRequest to refuse it, and a new command needs a line here.
        if (request.command == "counts") printCounts(request, out);
        if (request.command == "return") printReturn(request, out);
        if (request.command == "hold") printHolds(request, out);
        if (request.command == "strategy") printStrategy(request, out);
        if (request.command == "bankroll") printBankroll(request, out);
    } catch (const BadInput& bad) {
        // The message goes to err, which keeps it out of the results on out. An option given twice
        // reads "zarvik-odds: --tsv is given twice; " with the usage behind it, all on one line.
        err << "zarvik-odds: " << bad.what();
        if (bad.showUsage) err << "; " << usageLine;
        err << '\n';
        return exitBadArguments;
    }
    return 0;
}

}  // namespace zarvik::odds
