// Writes the chart's lines with their shares and wrapped patterns, and the figures under them.
#include "trainer/text/chart_text.h"

#include <algorithm>

#include "engine/machines.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

constexpr std::string_view howToRead = "Keep the cards of the first line that the deal holds; if it holds none, draw five.";

std::string shareText(double share) { return printed("%.4f%%", share * 100); }

// A printed card keeps each line's patterns to about one line of its column: a long list is
// cut after the patterns that fit, with how many more there are.
constexpr std::size_t printedPatternsLength = 90;

std::string printedPatterns(const strategy::StrategyChart& chart, std::uint32_t l) {
    std::string summary = chart.summary(l);
    if (summary.size() <= printedPatternsLength) return summary;
    const std::vector<strategy::HoldPattern>& patterns = chart.lines()[l].patterns;
    std::string shown;
    std::size_t count = 0;
    for (; count < patterns.size(); ++count) {
        const std::string next = chart.readable(patterns[count]);
        if (count > 0 && shown.size() + 2 + next.size() > printedPatternsLength - 16) break;
        shown += (count == 0 ? "" : ", ") + next;
    }
    return count == patterns.size() ? shown : shown + ", and " + std::to_string(patterns.size() - count) + " more";
}

// A line's patterns wrapped between patterns, never inside one ("5 4 3 2 unsuited").
std::vector<std::string> wrappedPatterns(const std::string& summary, std::size_t width) {
    constexpr char keptTogether = '\x1f';
    std::string joined = summary;
    for (std::size_t at = 0; at < joined.size(); ++at) {
        const bool betweenPatterns = at > 0 && joined[at - 1] == ',';
        if (joined[at] == ' ' && !betweenPatterns) joined[at] = keptTogether;
    }
    std::vector<std::string> lines = wrapped(joined, width);
    for (std::string& line : lines) std::replace(line.begin(), line.end(), keptTogether, ' ');
    return lines;
}

StyledText figures(const strategy::StrategyChart& chart, const Machine& machine) {
    const double cost = chart.costPer1000Games();
    StyledLine costLine("Following the chart alone costs ");
    costLine.add(coinsText(cost) + " coins", cardRed, true)
        .add(" per 1,000 games (" + costText(cost * centsPerCoin(machine.denomination)) + " at " +
             std::string(denominationLabel(machine.denomination)) + ").");
    return {StyledLine("Return following the chart: " + printed("%.6f%%", chart.chartReturn() * 100)),
            StyledLine("Return with perfect play:   " + printed("%.6f%%", chart.perfectReturn() * 100)), costLine};
}

}  // namespace

StyledText chartText(const strategy::StrategyChart& chart, const Machine& machine, std::size_t columns) {
    StyledText text{StyledLine().add("Strategy chart: " + machineText(machine), ink, true)};
    for (const std::string& line : wrapped(howToRead, columns)) text.push_back(StyledLine(line));
    text.push_back(StyledLine());
    std::size_t nameWidth = 0;
    for (const strategy::ChartLine& line : chart.lines()) nameWidth = std::max(nameWidth, characterCount(line.name));
    const std::size_t lead = 4 + nameWidth + 10;  // "%3u ", the name, " %8s "
    // Where a line's patterns have too little room beside its name, they stand under it.
    constexpr std::size_t leastPatternRoom = 30;
    const bool stacked = columns < lead + leastPatternRoom;
    constexpr std::size_t stackedIndent = 4;
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l) {
        const strategy::ChartLine& line = chart.lines()[l];
        const std::size_t indent = stacked ? stackedIndent : lead;
        const std::size_t room = columns > indent + 20 ? columns - indent : 20;
        const std::vector<std::string> patterns = wrappedPatterns(chart.summary(l), room);
        StyledLine named;
        named.fixedPitch = true;
        named.add(printed("%3u ", l + 1), quietInk).add(line.name, ink, true);
        const std::string share = printed(" %8s ", shareText(line.share).c_str());
        if (stacked) {
            named.add(share, quietInk);
            text.push_back(named);
        }
        for (std::size_t i = 0; i < patterns.size(); ++i) {
            StyledLine row;
            row.fixedPitch = true;
            if (i == 0 && !stacked) {
                row = named;
                row.add(std::string(nameWidth - characterCount(line.name), ' ') + share, quietInk);
            } else {
                row.add(std::string(indent, ' '));
            }
            row.add(patterns[i]);
            text.push_back(row);
        }
    }
    text.push_back(StyledLine());
    const StyledText under = figures(chart, machine);
    text.insert(text.end(), under.begin(), under.end());
    return text;
}

platform::PrintedPage chartPage(const strategy::StrategyChart& chart, const Machine& machine) {
    platform::PrintedPage page;
    page.title = "Zarvik strategy chart: " + machineText(machine);
    page.heading = {StyledLine(std::string(howToRead))};
    page.columns = {{"", true}, {"Line", false}, {"Share of deals", true}, {"Patterns, first listed first", false}};
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l) {
        const strategy::ChartLine& line = chart.lines()[l];
        page.rows.push_back({StyledLine(std::to_string(l + 1)), StyledLine().add(line.name, ink, true),
                             StyledLine(shareText(line.share)), StyledLine(printedPatterns(chart, l))});
    }
    page.footing = figures(chart, machine);
    return page;
}

std::string chartFileName(const Machine& machine) {
    // "Joker/Two pair" must not name a folder.
    std::string name = "Zarvik chart - " + std::string(variationName(machine.variation)) + ", " + coinsWord(machine.coins);
    std::replace(name.begin(), name.end(), '/', '-');
    return name + ".pdf";
}

}  // namespace zarvik::trainer
