// Builds each moment's lines from the analyses, with the holds and figures in columns.
#include "trainer/text/advice_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "trainer/analysis/hold_naming.h"
#include "trainer/session/mistake_rule.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

StyledLine heading(std::string_view text) {
    StyledLine line;
    line.add(text, ink, true);
    return line;
}

StyledLine quiet(std::string_view text) {
    StyledLine line;
    line.add(text, quietInk);
    return line;
}

std::uint32_t centsOf(std::uint32_t denomination) { return centsPerCoin(denomination); }

void appendWrapped(StyledText& text, std::string_view words, platform::Rgb colour = ink) {
    for (const std::string& line : wrapped(words, adviceColumns, "  ")) text.push_back(StyledLine().add(line, colour));
}

// The optional must be tested here, as a hold may match no line of the chart.
std::string lineWords(const std::optional<LineRef>& line) { return line ? line->text() : std::string(notOnTheChart); }

// "4♥ 5♥ 2♥", "2♥ alone", or "nothing" for a hold that draws five.
std::string keptCardsText(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    // Bit i of the mask keeps the card in slot i, so 0b00101 names the first and third cards in
    // dealt order. The mask also indexes holdSizes below and must therefore be less than
    // holdCount.
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if ((kept >> i & 1u) != 0) text += (text.empty() ? "" : " ") + tableCardText(cards[i]);
    if (text.empty()) return "nothing";
    return strategy::holdSizes[kept] == 1 ? text + " alone" : text;
}

// Where the chart stands on the hold, and on the deal when perfect play departs from it.
void appendChartWords(StyledText& text, const DealAnalysis& a, const ChartReading& chart, std::string_view whose,
                      HoldMask hold) {
    // The hold indexes lineOf directly, so the caller passes it already masked to holdCount - 1.
    appendWrapped(text, std::string(whose) + " is " + lineWords(chart.lineOf[hold]) + ".");
    if (chart.exception) appendWrapped(text, exceptionText(a, chart), cardRed);
}

}  // namespace

std::string exceptionText(const DealAnalysis& a, const ChartReading& chart) {
    const std::string says =
        chart.chartLine ? "The chart says " + chart.chartLine->text() + ", keep " + keptCardsText(a.key.cards, chart.chartHold)
                        : std::string("The chart lists no line here: draw five");
    // The gain is measured from chartHold even when no chart line applies, so the reading must
    // then carry the empty hold for the figure to agree with "draw five".
    const double more = a.best().expectedPay() - a.of(chart.chartHold).expectedPay();
    return says + ". This deal is an exception: keeping " + keptCardsText(a.key.cards, a.best().kept) + " pays " +
           coinsText(more) + " coins more.";
}

namespace {

}  // namespace

std::string machineText(const Machine& m) {
    std::string meter;
    // A band wins over a single meter and is printed whatever the progressive flag says. With
    // neither, the meter part stays empty.
    if (m.meterBand) {
        meter = " \u00b7 meter " + countText(m.meterBand->lowest) + " to " + countText(m.meterBand->highest);
    } else if (m.progressive) {
        meter = " \u00b7 meter " + countText(m.meter);
    }
    return std::string(variationName(m.variation)) + " \u00b7 " + std::string(denominationLabel(m.denomination)) +
           " \u00b7 " + coinsWord(m.coins) + meter;
}

// Reorders only inside runs of equal value, so a hold never passes a better one.
std::array<HoldAdvice, holdCount> listedOrder(const DealAnalysis& a, bool tiesInTableOrder) {
    std::array<HoldAdvice, holdCount> listed = a.ranked;
    if (!tiesInTableOrder) return listed;
    // Each pass takes one run: its first hold and the following ones flagged as tying with the one
    // before. With flags on places 1 and 2 only, the first run is 0 to 2 and the next starts at 3.
    for (std::uint32_t start = 0; start < holdCount;) {
        std::uint32_t end = start + 1;
        while (end < holdCount && listed[end].tiesPrevious) ++end;
        // Within a run, the hold that keeps more cards comes first.
        std::stable_sort(listed.begin() + start, listed.begin() + end, [](const HoldAdvice& x, const HoldAdvice& y) {
            if (strategy::holdSizes[x.kept] != strategy::holdSizes[y.kept])
                return strategy::holdSizes[x.kept] > strategy::holdSizes[y.kept];
            // The leftmost cards first: the lowest slot where the two differ is kept by x.
            const HoldMask differ = x.kept ^ y.kept;
            // The expression singles out the lowest set bit of differ. For x = 0b00011 and y =
            // 0b00101, differ is 0b00110 and its lowest bit 0b00010 is kept by x, so x goes first.
            // Equal masks give 0 and thus false, as the sort requires.
            return (x.kept & differ & (~differ + 1)) != 0;
        });
        // The flags moved along with their holds, so they are set anew: the first of the run ties
        // with nothing before it, the rest do. dealAdvice reads them to decide how many holds to
        // show.
        for (std::uint32_t i = start; i < end; ++i) listed[i].tiesPrevious = i != start;
        start = end;
    }
    return listed;
}

DealAdvice dealAdvice(const DealAnalysis& a, HoldMask marked, const AdviceStyle& style, const ChartReading* chart) {
    const std::uint32_t cents = centsOf(style.denomination);
    const auto listed = listedOrder(a, style.tiesInTableOrder);
    // The flag at index shown tells whether the next hold ties with the last one listed. If places
    // 8 and 9 tie and 10 does not, ten holds are shown; mostListedHolds stops a long run.
    std::uint32_t shown = listedHolds;
    while (shown < mostListedHolds && listed[shown].tiesPrevious) ++shown;
    // The search has no end check: it relies on the list holding every mask below holdCount, and
    // on the marking being cut down to that range.
    std::uint32_t markedPlace = 0;
    while (listed[markedPlace].kept != (marked & (holdCount - 1))) ++markedPlace;

    std::vector<std::vector<StyledLine>> rows;
    // Must stay in step with the lines of the text, so whatever adds a table row also adds an
    // entry here. The lines after the table have no entry, so an index from the text has to be
    // checked against the size.
    std::vector<std::optional<HoldMask>> holdOfLine{std::nullopt, std::nullopt};  // the heading and the header
    rows.push_back({StyledLine(" "), StyledLine("Hold"), StyledLine("Coins"), StyledLine("Money")});
    if (chart) rows.back().push_back(StyledLine("Line"));
    // Adds one row and its holdOfLine entry together. The place is the hold's rank from 0, printed
    // from 1.
    auto row = [&](std::uint32_t place) {
        const HoldAdvice& hold = listed[place];
        holdOfLine.push_back(hold.kept);
        const bool isMarked = place == markedPlace;
        StyledLine number;
        number.add(isMarked ? ">" : " ", ink, true).add(printed(" %2u", place + 1));
        rows.push_back({number, holdCards(a.key.cards, hold.kept), StyledLine(coinsText(hold.expectedPay())),
                        StyledLine(moneyText(hold.expectedPay() * cents))});
        if (chart) {
            const auto& line = chart->lineOf[hold.kept];
            rows.back().push_back(line ? StyledLine(std::to_string(line->number)) : StyledLine().add("-", quietInk));
        }
    };
    for (std::uint32_t place = 0; place < shown; ++place) row(place);
    // A marked hold too low to be listed still appears, under its true rank: at place 20 it
    // follows the \"..\" row as number 21. That row names no hold, hence its empty entry.
    if (markedPlace >= shown) {
        rows.push_back({StyledLine(" ..")});
        holdOfLine.push_back(std::nullopt);
        row(markedPlace);
    }

    // The braces fill Machine in the order of its members, so reordering those would mix up the
    // values here and in drawReview. The denomination comes from the style because the analysis
    // counts in coins.
    StyledText text{heading(machineText({a.key.variation, style.denomination, a.key.coins, a.key.meter, a.key.progressive}))};
    // The fifth alignment is for the Line column, which the rows have only with a chart.
    platform::append(text, laidOutInColumns(rows, {Align::Left, Align::Left, Align::Right, Align::Right, Align::Right}));
    text.push_back(StyledLine());
    const double gap = a.shortfall(marked);
    const auto chartWords = [&] {
        if (!chart) return;
        // Taken from the top row of the table, which with tiesInTableOrder may be another hold of
        // equal value than a.best().
        appendWrapped(text, "The best hold is " + lineWords(chart->lineOf[listed[0].kept]) + ".");
        appendChartWords(text, a, *chart, "Your hold (>)", marked & (holdCount - 1));
    };
    // The tolerance keeps a rounding difference between equal holds from being shown as a loss.
    if (isMistake(gap)) {
        StyledLine cost;
        cost.add("Your hold (>) is ").add(coinsText(gap) + " coins (" + costText(gap * cents) + ")", cardRed, true);
        text.push_back(cost);
        text.push_back(StyledLine("short of the best."));
    } else {
        text.push_back(StyledLine("Your hold (>) is as good as the best."));
    }
    chartWords();
    return {text, holdOfLine};
}

StyledText drawReview(const DealAnalysis& a, HoldMask held, const AdviceStyle& style, const ChartReading* chart) {
    const std::uint32_t cents = centsOf(style.denomination);
    StyledText text{heading("Last draw: " + machineText({a.key.variation, style.denomination, a.key.coins, a.key.meter, a.key.progressive}))};
    platform::append(text, laidOutInColumns({{StyledLine("Held"), holdCards(a.key.cards, held),
                                    StyledLine(coinsText(a.of(held).expectedPay())), StyledLine("coins")},
                                   {StyledLine("Best"), holdCards(a.key.cards, a.best().kept),
                                    StyledLine(coinsText(a.best().expectedPay())), StyledLine("coins")}},
                                  {Align::Left, Align::Left, Align::Right, Align::Left}));
    const double gap = a.shortfall(held);
    StyledLine cost("Cost  ");
    // Goes by the same rule as the session's count, so a game shown here at no cost is not counted
    // there as a mistake.
    if (!isMistake(gap)) {
        cost.add("0 coins ($0.00)");
    } else {
        cost.add(coinsText(gap) + " coins (" + costText(gap * cents) + ")", cardRed, true);
    }
    text.push_back(cost);
    // The chart's lines are given only for a mistake; after a hold as good as the best, the review
    // ends with the cost.
    if (chart && isMistake(gap)) {
        appendWrapped(text, "Held: " + lineWords(chart->lineOf[held & (holdCount - 1)]) + ".");
        appendWrapped(text, "Best: " + lineWords(chart->lineOf[a.best().kept]) + ".");
        if (chart->exception) appendWrapped(text, exceptionText(a, *chart), cardRed);
    }
    return text;
}

StyledText doubleUpAdvice(const DoubleUpMoment& m) {
    // Widened to 64 bits before doubling so that a large win cannot wrap, then held to the cap: a
    // win of 400 under a cap of 500 pays 500.
    const double doubled = static_cast<double>(std::min<std::uint64_t>(std::uint64_t{m.win} * 2, m.cap));
    const double win = static_cast<double>(m.win);
    StyledText text;
    // Once the dealer's card is known the double-up is under way, so the text asks for a pick;
    // before that it asks whether to double at all.
    if (m.dealer) {
        StyledLine shows = heading("Dealer shows ");
        shows.add(tableCard(*m.dealer));
        text.push_back(shows);
        text.push_back(StyledLine("Pick one of the four hidden cards for " + coinsWord(m.win) + " (" +
                                  moneyText(win * m.centsPerCoin) + ")"));
    } else {
        text.push_back(heading("Double up for " + coinsWord(m.win) + " (" + moneyText(win * m.centsPerCoin) + ")?"));
    }
    // The count is turned into a percentage by the odds, and the coins are what the player has
    // after that outcome: the capped double, the unchanged win on a tie, or nothing.
    auto outcome = [&](std::string_view name, std::uint64_t count, double coins) {
        return std::vector<StyledLine>{StyledLine(name), StyledLine(printed("%.2f%%", m.odds.chance(count) * 100)),
                                       StyledLine(moneyText(coins * m.centsPerCoin))};
    };
    platform::append(text, laidOutInColumns({{StyledLine(""), StyledLine("Chance"), StyledLine("Money")},
                                   outcome("Win", m.odds.wins, doubled), outcome("Tie", m.odds.ties, win),
                                   outcome("Loss", m.odds.losses, 0)},
                                  {Align::Left, Align::Right, Align::Right}));
    // Takes the plain win and the cap, not the doubled amount above, so the cap is not applied
    // beforehand.
    const double expected = expectedDoubledWin(m.odds, m.win, m.cap);
    // Stopping is no longer a choice after the deal, so only the expectation is shown; otherwise
    // the two lines set doubling against keeping the win.
    if (m.dealer) {
        text.push_back(StyledLine("Expected: " + moneyText(expected * m.centsPerCoin)));
    } else {
        text.push_back(StyledLine("Double: " + moneyText(expected * m.centsPerCoin) + " expected"));
        text.push_back(StyledLine("Stop:   " + moneyText(win * m.centsPerCoin)));
    }
    return text;
}

StyledText betweenGames(const Machine& machine, const std::optional<MachineReturns>& returns) {
    // Shows dots until the returns are known. Arguments are evaluated before the call, so the
    // callers must test returns too; the 0 they pass then is never printed.
    auto figure = [&](double value) { return returns ? percentText(value) : std::string("..."); };
    StyledText text{heading(machineText(machine)), StyledLine("Return with perfect play")};
    std::vector<std::vector<StyledLine>> rows;
    rows.push_back({StyledLine("At " + coinsWord(machine.coins) + ":"),
                    StyledLine(figure(returns ? returns->atBet : 0))});
    // At the full bet this row would only repeat the one above.
    if (machine.coins != maxCoins)
        rows.push_back({StyledLine("At " + coinsWord(maxCoins) + ":"), StyledLine(figure(returns ? returns->atFiveCoins : 0))});
    platform::append(text, laidOutInColumns(rows, {Align::Left, Align::Right}));
    // The second row assumes the meter stays the same at the larger bet, which matters only on a
    // progressive machine and only when that row is there.
    if (machine.coins != maxCoins && machine.progressive) text.push_back(quiet("with the same meter"));
    return text;
}

// Does not test the shortfall or any threshold: the wording takes for granted that the caller
// found the draw worth a warning.
StyledText strategyCheckText(const DealAnalysis& a, HoldMask drawn, std::uint32_t centsPerCoin,
                             const ChartReading* chart) {
    const double gap = a.shortfall(drawn);
    // Both holds are laid out as one table so that their cards and figures line up, although a
    // sentence separates them in the final text.
    const StyledText holds = laidOutInColumns(
        {{StyledLine(" "), holdCards(a.key.cards, drawn), StyledLine(coinsText(a.of(drawn).expectedPay())),
          StyledLine("coins")},
         {StyledLine(" "), holdCards(a.key.cards, a.best().kept), StyledLine(coinsText(a.best().expectedPay())),
          StyledLine("coins")}},
        {Align::Left, Align::Left, Align::Right, Align::Left});
    StyledLine shortfall("That is ");
    shortfall.add(coinsText(gap) + " coins (" + costText(gap * centsPerCoin) + ")", cardRed, true).add(" short.");
    // Picks the rows apart again, which relies on the layout giving exactly one line for each row,
    // in order.
    StyledText text{StyledLine("You are drawing to"), holds[0], StyledLine("The best hold is"), holds[1], shortfall};
    if (chart) {
        text.push_back(StyledLine("Your hold is " + lineWords(chart->lineOf[drawn & (holdCount - 1)]) + "; the best is " +
                                  lineWords(chart->lineOf[a.best().kept]) + "."));
        if (chart->exception)
            for (const std::string& line : wrapped(exceptionText(a, *chart), adviceColumns))
                text.push_back(StyledLine().add(line, cardRed));
    }
    return text;
}

}  // namespace zarvik::trainer
