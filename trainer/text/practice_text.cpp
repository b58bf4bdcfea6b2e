// Writes the drill's verdicts, holds and scores.
#include "trainer/text/practice_text.h"

#include <cctype>

#include "trainer/session/mistake_rule.h"
#include "trainer/text/advice_text.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

// Puts a practice deal's outcome into words: the verdict on the marked hold, the best holds beside
// it, the running score, and notes for when progress is not kept or no deal can be given.
// isMistake decides right from wrong, and verdictText leaves the wording to verdictLine unless a
// mistaken hold is the one the chart plays in an exception. Shortfalls are in coins and become
// money through centsPerCoin: 0.4 coins at 25 cents cost "$0.10".
StyledLine verdictLine(double shortfall, std::uint32_t centsPerCoin) {
    if (!isMistake(shortfall)) return StyledLine().add("Right: as good as the best hold.", rightGreen, true);
    return StyledLine()
        .add("Wrong: ", cardRed, true)
        .add("your hold is " + coinsText(shortfall) + " coins (" + costText(shortfall * centsPerCoin) + ") short.");
}

StyledText verdictText(const DealAnalysis& analysis, HoldMask marked, std::uint32_t centsPerCoin,
                       const ChartReading* chart) {
    const double shortfall = analysis.shortfall(marked);
    // Covers the null chart too, so the code below may dereference it wherever this is true.
    const bool exception = chart != nullptr && chart->exception;
    StyledText text;
    // A hold that is no mistake gets the plain verdict even if the chart plays it. The mask keeps
    // the bits below holdCount, which works only while that is a power of two.
    if (exception && isMistake(shortfall) && (marked & (holdCount - 1)) == chart->chartHold) {
        text.push_back(StyledLine()
                           .add("Right by the chart: ", rightGreen, true)
                           .add("your hold is " + coinsText(shortfall) + " coins (" + costText(shortfall * centsPerCoin) +
                                ") short of the best."));
    } else {
        text.push_back(verdictLine(shortfall, centsPerCoin));
    }
    // Added whichever verdict was given, so the exception is explained after a right answer as
    // well.
    if (exception) text.push_back(StyledLine().add(exceptionText(analysis, *chart), cardRed));
    return text;
}

StyledText bestHoldsText(const DealAnalysis& analysis, HoldMask marked, const MistakeEntry& asked,
                         const HoldNamer& lineName) {
    std::vector<std::vector<StyledLine>> rows;
    // Adds one four-cell row; without a lineName the last cell is empty but still there, keeping
    // the rows equally long. Places count from zero and are printed from one.
    auto row = [&](std::uint32_t place) {
        const HoldAdvice& hold = analysis.ranked[place];
        StyledLine mark;
        mark.add(hold.kept == marked ? ">" : " ", ink, true).add(printed("%2u", place + 1));
        rows.push_back({mark, holdCards(asked.cards, hold.kept), StyledLine(coinsText(hold.expectedPay())),
                        StyledLine(lineName ? lineName(asked, hold.kept) : "")});
    };
    constexpr std::uint32_t shown = 3;
    // Reads the ranking unchecked, so it must hold at least three entries.
    for (std::uint32_t place = 0; place < shown; ++place) row(place);
    // Adds the player's hold only when it is not among the rows above, so it is never listed
    // twice: place 2 is already shown, while place 6 is added as number 7.
    if (analysis.placeOf[marked] >= shown) row(analysis.placeOf[marked]);
    StyledText text{StyledLine("The best holds, in coins:")};
    platform::append(text, laidOutInColumns(rows, {Align::Left, Align::Left, Align::Right, Align::Left}));
    return text;
}

StyledLine scoreLine(std::string_view label, const PracticeScore& s) {
    StyledLine line;
    line.add(std::string(label), ink, true);
    // Also keeps the division below from dividing by zero. Two coins lost over 40 deals give
    // 5.0000 per 100.
    if (s.asked == 0) return line.add("no deal answered yet");
    return line.add(countText(s.right) + " of " + countText(s.asked) + " right, " +
                    coinsText(s.coinsLost * 100 / static_cast<double>(s.asked)) + " coins lost per 100 deals");
}

std::string progressNote(PracticeProgressStatus status) {
    switch (status) {
        // Neither case needs a note, so both give empty text.
        case PracticeProgressStatus::Ok:
        case PracticeProgressStatus::Missing: return {};
        case PracticeProgressStatus::NotThisVersion:
            return std::string(practiceProgressFileName) +
                   " is not of this version: it is left as it is, and this practice is not kept";
        case PracticeProgressStatus::CannotRead: return "The practice progress cannot be read: this practice is not kept";
        case PracticeProgressStatus::CannotWrite: return "The practice progress cannot be kept";
    }
    // Reached only by a value outside the cases above.
    return {};
}

std::string noDealText(const NoDeal& why) {
    switch (why.source) {
        case PracticeSource::MyMistakes:
            return why.readingMistakes ? "Reading your mistakes..."
                                       : "No mistakes to practise: every one was answered right twice, or none was made yet.";
        case PracticeSource::WeakLines:
            // Reading comes before the chart, so while both are unfinished the player sees the
            // note about the mistakes.
            if (why.readingMistakes) return "Reading your mistakes...";
            if (!why.chartMade) return "Working out the chart...";
            return "No weak lines yet: none of your mistakes in this game stands on a line of its chart.";
        // Both leave the switch for the general sentence at the end.
        case PracticeSource::ThisMachine:
        case PracticeSource::CloseCalls: break;
    }
    return "No deal to practise on this machine.";
}

StyledLine drilledLineText(const strategy::StrategyChart& chart, const WeakLine& weak) {
    // Falls back on the line's own name when no printed line is found; weak.line must be a valid
    // index into the chart's lines.
    const auto named = firstPrintedLine(chart, weak.line);
    std::string line = named ? named->text() : chart.lines()[weak.line].name;
    if (!line.empty()) line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    // The loss is already in cents: one mistake of 125 reads ", where 1 mistake of yours cost
    // $1.25".
    return StyledLine()
        .add(line, ink, true)
        .add(", where " + countText(weak.mistakes) +
             (weak.mistakes == 1 ? " mistake of yours cost " : " mistakes of yours cost ") + moneyText(weak.cents));
}

}  // namespace zarvik::trainer
