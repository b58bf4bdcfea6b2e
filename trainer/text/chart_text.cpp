// Writes the chart's sections and lines, with their shares, costs and wrapped plays, and the
// figures under them, for the window and for the printed card.
#include "trainer/text/chart_text.h"

#include <algorithm>

#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

// Lays out one strategy chart in two forms, as styled lines for a window of a given width and as
// table rows for a printed page, and names the page's file. Both forms walk the sections in order
// and look up each section's line indices in the chart's single list of lines. Shares, costs,
// plays and closing figures come from the same helpers, so a change of wording there reaches both.
// Wrapping differs: the window's plays are broken here, while the page gets them whole with
// no-break spaces.
constexpr std::string_view howToRead = strategy::chartReadingRule;
constexpr std::string_view howToReadSections = strategy::chartSectionsRule;
constexpr std::string_view howToReadColumns = strategy::chartColumnsWords;
// Kept together when a line's play is wrapped: the words of one entry ("A K Q J suited").
constexpr std::string_view keptTogether = "\u00a0";

// Takes a fraction, not a percentage: 0.123456 becomes "12.3456%".
std::string shareText(double share) { return printed("%.4f%%", share * 100); }
std::string forgottenText(double coins) { return printed("%.2f", coins); }

std::string headingText(const strategy::StrategyChart& chart, const Machine& machine) {
    return "Strategy chart: " + machineText(machine) + " \u00b7 " + std::string(strategy::rulesOf(chart.tier()).title) +
           " tier";
}

// What the line plays in a section, its items joined, with `joiner` for the spaces inside each
// pattern's own words ("A K Q J suited"): a pattern is never broken over two lines, while a
// category's words and a penalty card's may wrap.
std::string playJoined(const strategy::StrategyChart& chart, std::uint32_t l, std::uint32_t s, std::string_view joiner) {
    const strategy::ChartLine& line = chart.lines()[l];
    const std::vector<std::string> items = chart.playedWords(l, s);
    // Runs parallel to items: item k is taken to begin with the readable pattern of entries[k]. A
    // whole category leaves it empty, so held is 0 for its items and their spaces stay breakable.
    const std::vector<std::uint32_t> entries =
        line.wholeCategory ? std::vector<std::uint32_t>{} : chart.entriesPlayedIn(l, s);
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // A length in bytes, the unit c counts in too. For "A K Q J suited" it is 14, so the four
        // spaces inside become joiners, while those of any words after it stay plain.
        const std::size_t held = k < entries.size() ? chart.readable(line.entries[entries[k]].pattern).size() : 0;
        std::string item;
        for (std::size_t c = 0; c < items[k].size(); ++c)
            item += c < held && items[k][c] == ' ' ? std::string(joiner) : std::string(1, items[k][c]);
        // The comma's own space stays plain, which leaves a place to break between two items.
        text += (text.empty() ? "" : ", ") + item;
    }
    return text;
}

// The line's play in a section for the window, wrapped to `width`.
std::vector<std::string> wrappedPlay(const strategy::StrategyChart& chart, std::uint32_t l, std::uint32_t s,
                                     std::size_t width) {
    // One byte, like the space it stands for, so the widths still hold after the swap back, which
    // works char by char and could not undo a two-byte no-break space. The chart's words must not
    // contain this character themselves, or it would come out as a space.
    constexpr char joiner = '\x1f';
    std::vector<std::string> lines = wrapped(playJoined(chart, l, s, std::string_view(&joiner, 1)), width);
    for (std::string& line : lines) std::replace(line.begin(), line.end(), joiner, ' ');
    return lines;
}

// With a single section there is nothing to tell apart, so both layouts leave out the rule for
// reading sections.
bool hasSections(const strategy::StrategyChart& chart) { return chart.sections().size() > 1; }

StyledText figures(const strategy::StrategyChart& chart, const Machine& machine) {
    // The chart gives this in coins; the sum in brackets is converted to cents first. At 25 cents
    // a coin, 10 coins are 250 cents, written "$2.50".
    const double cost = chart.costPer1000Games();
    StyledLine costLine("Following the chart alone costs ");
    costLine.add(coinsText(cost) + " coins", cardRed, true)
        .add(" per 1,000 games (" + costText(cost * centsPerCoin(machine.denomination)) + " at " +
             std::string(denominationLabel(machine.denomination)) + ").");
    return {StyledLine("Return following the chart: " + printed("%.6f%%", chart.chartReturn() * 100)),
            StyledLine("Return with perfect play:   " + printed("%.6f%%", chart.perfectReturn() * 100)), costLine};
}

}  // namespace

Machine chartMachine(Machine table, const MachineChart& chart) {
    table.meter = chart.key.meter;
    table.progressive = false;
    table.meterBand = meterBandOf(chart.key);
    return table;
}

StyledText chartText(const strategy::StrategyChart& chart, const Machine& machine, std::size_t columns) {
    StyledText text{StyledLine().add(headingText(chart, machine), ink, true)};
    std::string reading(howToRead);
    if (hasSections(chart)) reading += " " + std::string(howToReadSections);
    for (const std::string& line : wrapped(reading + " " + std::string(howToReadColumns), columns))
        text.push_back(StyledLine(line));
    std::size_t nameWidth = 4;
    for (const strategy::ChartLine& line : chart.lines()) nameWidth = std::max(nameWidth, characterCount(line.name));
    const std::size_t lead = 4 + nameWidth + 20;  // "%3u ", the name, " %8s %7s "
    // Where a line's play has too little room beside its name, it stands under it.
    constexpr std::size_t leastPlayRoom = 30;
    const bool stacked = columns < lead + leastPlayRoom;
    constexpr std::size_t stackedIndent = 4;
    const std::size_t indent = stacked ? stackedIndent : lead;
    const std::size_t room = columns > indent + 20 ? columns - indent : 20;
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        const strategy::ChartSection& section = chart.sections()[s];
        if (section.lines.empty()) continue;
        text.push_back(StyledLine());
        if (!section.name.empty()) text.push_back(StyledLine().add(section.name, ink, true));
        if (!stacked) {
            StyledLine header;
            header.fixedPitch = true;
            header.add("  #  Line" + std::string(nameWidth - 4, ' ') + "    Share  Forgot  Play", quietInk);
            text.push_back(header);
        }
        for (std::uint32_t n = 0; n < section.lines.size(); ++n) {
            const std::uint32_t l = section.lines[n];
            const strategy::ChartLine& line = chart.lines()[l];
            StyledLine named;
            named.fixedPitch = true;
            named.add(printed("%3u ", n + 1), quietInk).add(line.name, ink, true);  // numbered within its section
            const std::string share = shareText(line.share), forgotten = forgottenText(line.costPer1000Games);
            if (stacked) {
                // Its figures after its name, as the words above the lines explain them.
                named.add("  " + share + " \u00b7 " + forgotten, quietInk);
            } else {
                named.add(std::string(nameWidth - characterCount(line.name), ' ') +
                              printed(" %8s %7s ", share.c_str(), forgotten.c_str()),
                          quietInk);
            }
            const std::vector<std::string> play = wrappedPlay(chart, l, s, room);
            if (stacked) text.push_back(named);
            for (std::size_t i = 0; i < play.size(); ++i) {
                StyledLine row;
                row.fixedPitch = true;
                if (i == 0 && !stacked) {
                    row = named;
                } else {
                    row.add(std::string(indent, ' '));
                }
                row.add(play[i]);
                text.push_back(row);
            }
        }
    }
    text.push_back(StyledLine());
    platform::append(text, figures(chart, machine));
    return text;
}

namespace {

// "Pays for 5 coins: Royal flush 4,000, Straight flush 250, ...", the meter named where the
// chart was made for one.
std::string payLine(const strategy::StrategyChart& chart, const Machine& machine) {
    std::string pays = "Pays for " + coinsWord(chart.coins()) + ":";
    bool first = true;
    for (std::uint32_t rank = handRankCount; rank-- > 1;) {
        const std::uint32_t pay = payFor(chart.variation(), chart.coins(), rank);
        if (pay == 0) continue;
        pays += std::string(first ? " " : ", ") + std::string(handRankName(rank)) + " " + countText(pay);
        if (rank == RoyalFlush && machine.meterBand) pays += " and the meter";
        first = false;
    }
    return pays;
}

}  // namespace

platform::PrintedPage chartPage(const strategy::StrategyChart& chart, const Machine& machine, platform::Paper paper,
                                const std::vector<std::pair<std::string, std::string>>& words) {
    platform::PrintedPage page;
    page.paper = paper;
    page.title = "Zarvik " + std::string(strategy::rulesOf(chart.tier()).title) + " strategy chart";
    page.heading = {StyledLine().add(machineText(machine), ink, true), StyledLine(payLine(chart, machine)),
                    StyledLine(std::string(howToRead))};
    if (hasSections(chart)) page.heading.push_back(StyledLine(std::string(howToReadSections)));
    page.glossaryTitle = "Words on this card";
    page.glossary = words;
    // For the player at the table: the lines and what they keep. The study figures stay in
    // the window.
    const bool listsPatterns = strategy::rulesOf(chart.tier()).maxListed > 0;
    page.columns = {{"#", true}, {"Line", false}};
    if (listsPatterns) page.columns.push_back({"Patterns", false});
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        const strategy::ChartSection& section = chart.sections()[s];
        if (section.lines.empty()) continue;
        if (!section.name.empty()) page.rows.push_back({StyledLine(), StyledLine().add(section.name, ink, true)});
        for (std::uint32_t n = 0; n < section.lines.size(); ++n) {
            const std::uint32_t l = section.lines[n];
            const strategy::ChartLine& line = chart.lines()[l];
            page.rows.push_back({StyledLine(std::to_string(n + 1)), StyledLine().add(line.name, ink, true)});
            // A whole kind's line is its name; a line of patterns lists them.
            if (listsPatterns) page.rows.back().push_back(StyledLine(line.wholeCategory ? "" : playJoined(chart, l, s, keptTogether)));
        }
    }
    page.footing = {StyledLine("Return following the chart: " + printed("%.4f%%", chart.chartReturn() * 100)),
                    StyledLine("Return with perfect play:   " + printed("%.4f%%", chart.perfectReturn() * 100))};
    return page;
}

std::string chartFileName(const Machine& machine, strategy::ChartTier tier, platform::Paper paper) {
    // "Joker/Two pair" must not name a folder.
    std::string name = "Zarvik chart - " + std::string(variationName(machine.variation)) + ", " + coinsWord(machine.coins) +
                       ", " + std::string(strategy::rulesOf(tier).title);
    // Keeps the index card from taking the file name of the same chart on other paper.
    if (paper == platform::Paper::IndexCard) name += " card";
    std::replace(name.begin(), name.end(), '/', '-');
    return name + ".pdf";
}

}  // namespace zarvik::trainer
