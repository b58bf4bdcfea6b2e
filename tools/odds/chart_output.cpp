// The printed forms of a strategy chart: for people, and for machines with --patterns.
#include "tools/odds/chart_output.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>

#include "strategy/card_text.h"
#include "strategy/text_forms.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

template <typename... Args>
std::string printed(const char* format, Args... args) {
    // At most 127 characters survive and the rest is cut off, so this serves numbers and short
    // texts; line and section names are streamed and padded by hand instead. Arguments must match
    // the format in type, as snprintf does not check them.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

std::string cardsText(const DealCards& cards) {
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (i > 0) text += ' ';
        text += cardText(cards[i]);
    }
    return text;
}

// Five tokens in the deal's order: a kept card, or "--" for a discarded one.
std::string holdText(const DealCards& cards, HoldMask kept) {
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (i > 0) text += ' ';
        // Bit i of the mask belongs to card i of the deal, so a mask of 5, binary 00101, shows the
        // first and third cards and "--" for the other three.
        text += ((kept >> i) & 1u) ? cardText(cards[i]) : "--";
    }
    return text;
}

// The hold's line as the deal's section prints it; a line that section does not print is not
// on the chart its player reads.
std::string lineOfHold(const StrategyChart& chart, const DealCards& cards, HoldMask kept) {
    // Two steps can find nothing: the hold may lie on no line at all, or its line may be absent
    // from the section these cards fall in. Both read "no line".
    const auto place = chart.lineOf(cards, kept);
    if (!place) return "no line";
    return chart.lineNamedWhole(place->line, chart.sectionOf(cards)).value_or("no line");
}

std::string wordsIn(const StrategyChart& chart, std::uint32_t l, std::uint32_t section) {
    std::string text;
    for (const std::string& item : chart.playedWords(l, section)) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// The words above the lines, at the width of the rest of the output.
constexpr std::size_t readingWidth = 88;

void printWrapped(std::string_view words, std::ostream& out) {
    for (const std::string& line : wrapped(words, readingWidth)) out << line << '\n';
}

}  // namespace

void printWords(const std::vector<ChartWord>& words, std::ostream& out) {
    std::size_t termWidth = 0;
    for (const ChartWord& w : words) termWidth = std::max(termWidth, w.term.size());
    // The indent is the 2 blanks before a term, the widest term and 2 more after it. With a widest
    // term of 10 it is 14, which leaves 74 of the 88 columns for the meaning.
    const std::string indent(2 + termWidth + 2, ' ');
    for (const ChartWord& w : words) {
        const auto lines = wrapped(w.meaning, readingWidth - indent.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            out << (i == 0 ? "  " + w.term + std::string(termWidth - w.term.size() + 2, ' ') : indent) << lines[i] << '\n';
        }
    }
}

void printChartForPeople(const StrategyChart& chart, std::string_view heading, std::uint32_t exceptions,
                         std::ostream& out) {
    out << heading << '\n';
    printWrapped(chartReadingRule, out);
    if (chart.sections().size() > 1) printWrapped(chartSectionsRule, out);
    printWrapped(chartColumnsWords, out);
    // Four is the length of the heading "Line", so the subtraction of 4 in the header cannot wrap
    // below zero even when all names are shorter.
    std::size_t nameWidth = 4;
    for (const ChartLine& line : chart.lines()) nameWidth = std::max(nameWidth, line.name.size());
    // The widths follow the row formats below: 5 characters for the number, then the name, 11 for
    // the share with its percent sign and 11 for the cost. A change to either must be made in
    // both.
    const std::string header = "  #  " + std::string("Line") + std::string(nameWidth - 4, ' ') + "      Share  Forgotten  Play";
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        const ChartSection& section = chart.sections()[s];
        if (section.lines.empty()) continue;
        out << '\n';
        if (!section.name.empty()) out << section.name << '\n';
        out << header << '\n';
        for (std::uint32_t n = 0; n < section.lines.size(); ++n) {
            // n counts within the section and is what the reader sees, while l is the line's index
            // in the whole chart. The same l may turn up in several sections under different
            // numbers.
            const std::uint32_t l = section.lines[n];
            const ChartLine& line = chart.lines()[l];
            out << printed("%3u  ", n + 1) << line.name << std::string(nameWidth - line.name.size(), ' ')
                << printed("  %8.4f%%  %9.4f  ", line.share * 100, line.costPer1000Games) << wordsIn(chart, l, s) << '\n';
        }
    }
    out << "\nThe words of this chart:\n";
    printWords(chartVocabulary(chart), out);
    out << '\n'
        << "Return following the chart  " << printed("%.6f%%", chart.chartReturn() * 100) << '\n'
        << "Return with perfect play    " << printed("%.6f%%", chart.perfectReturn() * 100) << '\n'
        << "Cost per 1,000 games        " << printed("%.4f coins", chart.costPer1000Games()) << '\n';
    // When no exceptions are asked for the output ends here, so the table of loss by line is left
    // out too.
    if (exceptions == 0) return;
    const auto listed = std::min<std::size_t>(exceptions, chart.exceptions().size());
    out << "\nThe " << listed << " costliest exceptions, where the chart's hold pays less than the best\n"
        << "(coins lost at the bet; how many deals are the one shown or a renaming of its suits):\n";
    for (std::size_t i = 0; i < listed; ++i) {
        const ChartException& e = chart.exceptions()[i];
        out << "  " << cardsText(e.cards) << ":  the chart keeps " << holdText(e.cards, e.chartHold) << " ("
            << lineOfHold(chart, e.cards, e.chartHold) << "), best is " << holdText(e.cards, e.bestHold) << " ("
            << lineOfHold(chart, e.cards, e.bestHold) << "); " << printed("%.6f", e.loss()) << " coins, " << e.weight
            << (e.weight == 1 ? " deal\n" : " deals\n");
    }
    // Indices are sorted and not the lines themselves, since lineNamedWhole needs the index in the
    // chart. The stable sort leaves lines of equal loss in chart order.
    std::vector<std::uint32_t> byLoss(chart.lines().size());
    std::iota(byLoss.begin(), byLoss.end(), 0u);
    std::stable_sort(byLoss.begin(), byLoss.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return chart.lines()[a].lossShare > chart.lines()[b].lossShare; });
    out << "\nThe chart's loss against perfect play, by the line each deal plays:\n";
    for (const std::uint32_t l : byLoss) {
        const ChartLine& line = chart.lines()[l];
        // The order is descending, so the first line without a loss means that those after it have
        // none either.
        if (line.lossShare <= 0) break;
        // Named where the chart first prints it: a line is printed in every section whose deals play it.
        out << printed("  %6.2f%%  ", line.lossShare * 100) << chart.lineNamedWhole(l, line.sections.front()).value() << '\n';
    }
}

void printChartForMachines(const StrategyChart& chart, std::uint32_t exceptions, std::ostream& out) {
    out << "# chart-return " << printed("%.8f", chart.chartReturn()) << '\n'
        << "# perfect-return " << printed("%.8f", chart.perfectReturn()) << '\n';
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        const ChartSection& section = chart.sections()[s];
        // An empty section needs no test here, since the loop then writes nothing; the chart for
        // people has to skip it because of its heading.
        for (std::uint32_t n = 0; n < section.lines.size(); ++n) {
            const std::uint32_t l = section.lines[n];
            const ChartLine& line = chart.lines()[l];
            out << n + 1 << '\t' << section.name << '\t' << line.name << '\t';
            bool first = true;
            // These are positions in line.entries, picked for this section, so the same line can
            // list different patterns in another section.
            for (const std::uint32_t i : chart.entriesPlayedIn(l, s)) {
                out << (first ? "" : " ") << line.entries[i].text();
                first = false;
            }
            out << '\n';
        }
    }
    const auto listed = std::min<std::size_t>(exceptions, chart.exceptions().size());
    for (std::size_t i = 0; i < listed; ++i) {
        const ChartException& e = chart.exceptions()[i];
        out << cardsText(e.cards) << '\t' << holdText(e.cards, e.chartHold) << '\t' << holdText(e.cards, e.bestHold)
            << '\t' << printed("%.6f", e.loss()) << '\n';
    }
}

}  // namespace zarvik::odds
