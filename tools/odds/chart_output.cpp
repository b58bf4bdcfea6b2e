// The printed forms of a strategy chart: for people, and for machines with --patterns.
#include "tools/odds/chart_output.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "strategy/card_text.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

template <typename... Args>
std::string printed(const char* format, Args... args) {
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
        text += ((kept >> i) & 1u) ? cardText(cards[i]) : "--";
    }
    return text;
}

std::string lineOfHold(const StrategyChart& chart, const DealCards& cards, HoldMask kept) {
    const auto place = chart.placeOf(chart.patternOf(cards, kept));
    if (!place) return "no line";
    std::string text = "line ";
    text += std::to_string(place->line + 1);
    return text;
}

}  // namespace

void printChartForPeople(const StrategyChart& chart, std::string_view heading, std::uint32_t exceptions,
                         std::ostream& out) {
    out << heading << '\n'
        << "Keep the cards of the first line that the deal holds; if it holds none, draw five.\n\n";
    std::size_t nameWidth = 0;
    for (const ChartLine& line : chart.lines()) nameWidth = std::max(nameWidth, line.name.size());
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l) {
        const ChartLine& line = chart.lines()[l];
        out << printed("%3u  ", l + 1) << line.name << std::string(nameWidth - line.name.size(), ' ')
            << printed("  %8.4f%%  ", line.share * 100) << chart.summary(l) << '\n';
    }
    out << '\n'
        << "Return following the chart  " << printed("%.6f%%", chart.chartReturn() * 100) << '\n'
        << "Return with perfect play    " << printed("%.6f%%", chart.perfectReturn() * 100) << '\n'
        << "Cost per 1,000 games        " << printed("%.4f coins", chart.costPer1000Games()) << '\n';
    const auto listed = std::min<std::size_t>(exceptions, chart.exceptions().size());
    if (exceptions == 0) return;
    out << "\nThe " << listed << " costliest exceptions, where the chart's hold pays less than the best\n"
        << "(coins lost at the bet; how many deals are the one shown or a renaming of its suits):\n";
    for (std::size_t i = 0; i < listed; ++i) {
        const ChartException& e = chart.exceptions()[i];
        out << "  " << cardsText(e.cards) << ":  the chart keeps " << holdText(e.cards, e.chartHold) << " ("
            << lineOfHold(chart, e.cards, e.chartHold) << "), best is " << holdText(e.cards, e.bestHold) << " ("
            << lineOfHold(chart, e.cards, e.bestHold) << "); " << printed("%.6f", e.loss()) << " coins, " << e.weight
            << (e.weight == 1 ? " deal\n" : " deals\n");
    }
}

void printChartForMachines(const StrategyChart& chart, std::uint32_t exceptions, std::ostream& out) {
    out << "# chart-return " << printed("%.8f", chart.chartReturn()) << '\n'
        << "# perfect-return " << printed("%.8f", chart.perfectReturn()) << '\n';
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l) {
        const ChartLine& line = chart.lines()[l];
        out << l + 1 << '\t' << line.name << '\t';
        for (std::size_t i = 0; i < line.patterns.size(); ++i) out << (i == 0 ? "" : " ") << line.patterns[i].text();
        out << '\n';
    }
    const auto listed = std::min<std::size_t>(exceptions, chart.exceptions().size());
    for (std::size_t i = 0; i < listed; ++i) {
        const ChartException& e = chart.exceptions()[i];
        out << cardsText(e.cards) << '\t' << holdText(e.cards, e.chartHold) << '\t' << holdText(e.cards, e.bestHold)
            << '\t' << printed("%.6f", e.loss()) << '\n';
    }
}

}  // namespace zarvik::odds
