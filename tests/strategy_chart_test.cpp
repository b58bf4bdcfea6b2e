// Strategy charts: the decision rule, the exact scoring and what each line is worth, conditions that split an entry,
// what the trainer asks of a chart, and zarvik-odds strategy replayed over every deal by the tests' own player.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <fstream>
#include <memory>
#include <numeric>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/chart_sections.h"
#include "strategy/card_text.h"
#include "strategy/combinations.h"
#include "strategy/deal_order.h"
#include "strategy/direct_hold_values.h"
#include "strategy/hold_pattern.h"
#include "strategy/strategy_chart.h"
#include "tests/chart_replay.h"
#include "tests/odds_tool.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::strategy {
namespace {

// Checks strategy charts from two sides: inside the process, where charts are written by hand or
// generated and then questioned, and through the zarvik-odds tool, whose printed output is read
// back. Both sides are measured against the tests' own player, which replays a chart's entry texts
// over the deals, and against values counted straight from the deck. Prepared games and finished
// charts are shared between tests because they are reused many times. The tool tests write
// deals.txt in the current folder, run the tool, parse its rows and compare them with the
// --patterns form of the same chart.
const PreparedGame& prepared(std::uint32_t variation) { return test::sharedPreparedGame(variation); }

using test::cardsOf;
using test::entryTexts;

// Bit i keeps card i: "xx-x-" keeps cards 0, 1 and 3.
HoldMask maskOf(const std::string& kept) {
    // The text must have at least five characters, one for each card in dealt order, and anything
    // but an 'x' means the card is thrown away. For example "x-x--" sets bits 0 and 2, which gives
    // 5.
    HoldMask mask = 0;
    for (std::uint32_t i = 0; i < handSize; ++i) mask |= (kept[i] == 'x' ? 1u : 0u) << i;
    return mask;
}

GivenLine line(const char* name, std::vector<const char*> entries) {
    GivenLine result{name, {}, false};
    // value() throws when the text does not parse, so a misspelt entry fails the test at once and
    // does not quietly leave the line shorter.
    for (const char* text : entries) result.entries.push_back(parseEntry(text).value());
    return result;
}

StrategyChart scored(std::vector<GivenLine> lines, std::uint32_t variation = JacksOrBetter) {
    // The pool lives just for this scoring. The result must not depend on its size, which the test
    // of charts on different numbers of threads checks for generated charts.
    WorkerPool pool(3);
    return scoreStrategyChart(prepared(variation), payAmounts(variation, maxCoins, 0), maxCoins, std::move(lines), pool).value();
}

// ---- A chart written by hand ------------------------------------------------------------

// Low pairs first, then a lone Ace before the paying pairs, whose Kings come last.
std::vector<GivenLine> handChart() {
    // The order of lines is the order of priority, so "A" outranks "AA" here, and a pair of Kings
    // has no entry of its own. A hand with two Kings therefore plays a low pair if it has one, and
    // otherwise can fall through to a lone King.
    return {line("Low pairs", {"TT", "99", "88", "77", "66", "55", "44", "33", "22"}), line("One ace", {"A"}),
            line("High pairs", {"AA", "QQ", "JJ"}), line("Kings", {"K", "KKKK"})};
}

const StrategyChart& handMadeChart() {
    // Scored on first use and kept until the program ends, so the tests that use it share one
    // chart and must treat it as read-only.
    static const StrategyChart chart = scored(handChart());
    return chart;
}

TEST(ChartDecisions, TheFirstLineThenTheBestHoldOnIt) {
    struct Case {
        const char* cards;
        const char* kept;
        std::optional<ChartPlace> place;  // entries stand high to low within a line
    };
    // Places count from 0, line first and then position in the line. The low pairs run TT, 99, 88,
    // 77, 66, 55, 44, 33, so the 33 entry is at {0, 7}. On the Kings' line KKKK moves ahead of K
    // although it was written second, so a lone King is at {3, 1}.
    const Case cases[] = {
        // A low pair comes first, though the Kings with it pay more.
        {"Kh 3s Kc 3d 9h", "-x-x-", ChartPlace{0, 7}},
        // The Ace's line comes before the pair of Aces; of the two, the one whose suit the
        // discards leave whole.
        {"Ah As Qc 5d 9h", "-x---", ChartPlace{1, 0}},
        // Two pair on the line of high pairs: the Queens or the Jacks are exactly as good,
        // so the lower cards by code, the Jacks, listed after the Queens.
        {"Qh Qs Jc Jd 9h", "--xx-", ChartPlace{2, 2}},
        // Of the two lone Kings the one paying more: hearts are short in this deal.
        {"Kh 9h Ks 5h 2h", "--x--", ChartPlace{3, 1}},
        // Mirror images pay the same and vary alike: the lower card by code, Ks.
        {"Kh 9c Ks 7d 2c", "--x--", ChartPlace{3, 1}},
        // On one line the hold that pays most, whatever the order it is listed in.
        {"Kh Ks Kc Kd 9h", "xxxx-", ChartPlace{3, 0}},
        // No listed pattern: draw five.
        {"Qh 9c 8s 7d 2c", "-----", std::nullopt},
    };
    const StrategyChart& chart = handMadeChart();
    const PreparedGame& game = prepared(JacksOrBetter);
    // Built once for the game and these pays, then asked for the values of each deal in turn.
    const HoldValues holds(game, chart.pays());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        const auto cards = cardsOf(c.cards);
        const ChartPlay play = chart.playOf(holds, cards);
        EXPECT_EQ(play.hold, maskOf(c.kept));
        EXPECT_EQ(play.place, c.place);
        // The same play from values counted straight from the deck, and an exception
        // exactly when some hold pays more.
        const auto counts = holdRankCountsWithoutTables(game.scorer, cards);
        const auto values = holdValuesFromCounts(counts, chart.pays());
        // The second way in takes ready-made values, together with sums of squared pays from the
        // same counts. Both ways must agree on hold, place and exception, ties included.
        const ChartPlay direct = chart.playOf(cards, values, CountedPaySquareSums(counts, chart.pays()));
        EXPECT_EQ(direct.hold, play.hold);
        EXPECT_EQ(direct.place, play.place);
        // A strict comparison: a hold that merely equals the chart's own does not make the deal an
        // exception. The Queens and Jacks of the two pair case show why, as either may be kept
        // without loss.
        const bool beaten = std::any_of(values.begin(), values.end(),
                                        [&](const HoldValue& v) { return compareExpectedPay(v, values[play.hold]) > 0; });
        EXPECT_EQ(play.exception, beaten);
        EXPECT_EQ(direct.exception, beaten);
        // The loop over every deal asks the same rule by the sorted cards.
        const DealOrder order(cards);
        // holdFor answers in positions of the sorted cards, while play.hold counts positions as
        // dealt. The order object translates the mask; without that the same bits would point at
        // other cards.
        EXPECT_EQ(chart.holdFor(holds, order.sorted(), holds.subsetsOf(order.sorted())), order.toSorted(play.hold));
    }
}

TEST(ChartScoring, AHandWrittenChartScoresAsItsReplayOverEveryDeal) {
    const StrategyChart& chart = handMadeChart();
    // The replay receives just the entry texts of the chart, so its returns, weights and
    // exceptions come from a separate reading of the same lines.
    const test::ReplayedChart expected = test::replayChart(prepared(JacksOrBetter), chart.pays(), maxCoins, entryTexts(chart));
    EXPECT_NEAR(chart.chartReturn(), expected.chartReturn, 1e-13);
    // The one figure here that comes from neither the chart nor the replay. It would catch both
    // being wrong in the same way.
    EXPECT_NEAR(chart.perfectReturn(), 0.99543904, 5e-9);
    EXPECT_NEAR(chart.perfectReturn(), expected.perfectReturn, 1e-13);
    // Returns are per coin bet, so the gap is multiplied by the coins of a game and by 1000 games.
    // A gap of 0.001 with five coins bet costs 5 coins per 1000 games.
    EXPECT_NEAR(chart.costPer1000Games(), (expected.perfectReturn - expected.chartReturn) * maxCoins * 1000, 1e-9);
    // There are 2,598,960 ways to deal five cards from 52. Dividing a line's replayed weight by
    // that number gives its share of all deals.
    const double deals = static_cast<double>(choose(52, handSize));
    double shares = 0, lossShares = 0;
    for (std::size_t l = 0; l < chart.lines().size(); ++l) {
        EXPECT_NEAR(chart.lines()[l].share, expected.lineWeight[l] / deals, 1e-15) << l;
        shares += chart.lines()[l].share;
        lossShares += chart.lines()[l].lossShare;
    }
    // A deal plays on one line or draws five, so the shares and the part that draws five must add
    // up to the whole.
    EXPECT_NEAR(shares + expected.drawFiveWeight / deals, 1.0, 1e-12);
    // This chart has no line for drawing five, so some deals match nothing. If none did, the sum
    // above would no longer test that part.
    EXPECT_GT(expected.drawFiveWeight, 0u);
    EXPECT_EQ(chart.exceptions().size(), expected.exceptions);
    // The deals that draw five lose too: the lines carry the rest of the loss.
    EXPECT_GT(lossShares, 0.1);
    EXPECT_LT(lossShares, 1.0);
}

// A line forgotten: what the chart would return without it, scored afresh.
TEST(ChartScoring, WhatForgettingALineCostsIsTheChartWithoutIt) {
    const StrategyChart& chart = handMadeChart();
    for (std::size_t forgotten = 0; forgotten < chart.lines().size(); ++forgotten) {
        // Takes a fresh copy each time, so one line is missing in each round and the lines after
        // it move up by one.
        std::vector<GivenLine> rest = handChart();
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(forgotten));
        const StrategyChart without = scored(rest);
        // The sign is kept: a line that raises the return has a positive cost when forgotten, and
        // one that lowers it by outranking better holds has a negative cost. The index belongs to
        // the full chart, not to the shortened one.
        EXPECT_NEAR(chart.lines()[forgotten].costPer1000Games,
                    (chart.chartReturn() - without.chartReturn()) * maxCoins * 1000, 1e-9)
            << chart.lines()[forgotten].name;
    }
}

// An entry split by a condition and its opposite, both kept on its line, plays as before; a
// part moved elsewhere plays differently.
TEST(ChartScoring, AnEntrySplitByAConditionAndItsOppositeScoresTheSame) {
    // The unsplit chart is the yardstick. Its second line, index 1, is the one that gets replaced
    // by two entries below.
    const auto plain = scored({line("Pairs", {"JJ", "TT", "99"}), line("Suited queen ten", {"QTs"}), line("Queen", {"Q"})});
    for (const std::vector<const char*>& split : {std::vector<const char*>{"QTs[+9]", "QTs[-9]"},
                                                 std::vector<const char*>{"QTs[+*s]", "QTs[-*s]"},
                                                 std::vector<const char*>{"QTs[-2:*o]", "QTs[+2:*o]"}}) {
        const auto twice = scored({line("Pairs", {"JJ", "TT", "99"}), line("Suited queen ten", split), line("Queen", {"Q"})});
        // Compared exactly, without a tolerance. The two halves together match the same deals and
        // keep the same cards, so not even the rounding may differ.
        EXPECT_EQ(twice.chartReturn(), plain.chartReturn()) << split[0];
        EXPECT_EQ(twice.lines()[1].share, plain.lines()[1].share) << split[0];
        EXPECT_EQ(twice.exceptions().size(), plain.exceptions().size()) << split[0];
    }
    // The entry for a discarded 9 now stands below the lone Queen. With Qh Th 9c 5s 2d the first
    // half does not match, the Queen's line comes next, and just the Queen is kept where the plain
    // chart keeps both cards.
    const auto moved = scored({line("Pairs", {"JJ", "TT", "99"}), line("Suited queen ten", {"QTs[-9]"}), line("Queen", {"Q"}),
                               line("Suited queen ten, a 9 thrown away", {"QTs[+9]"})});
    // Shows that the condition really steers the play; if it were ignored, the equalities above
    // would still hold. The replay below then confirms the new return.
    EXPECT_NE(moved.chartReturn(), plain.chartReturn());
    const test::ReplayedChart replayed = test::replayChart(prepared(JacksOrBetter), moved.pays(), maxCoins, entryTexts(moved));
    EXPECT_NEAR(moved.chartReturn(), replayed.chartReturn, 1e-13);
}

TEST(ChartLookups, AHoldsLineReadsItsDiscards) {
    // The same pattern stands on two lines, first with a condition and then bare, so the answer
    // depends on what is thrown away and not on the kept cards alone.
    const auto chart = scored({line("Suited queen ten", {"QTs[-9]"}), line("Queen", {"Q"}), line("Queen ten", {"QTs"})});
    const auto keep = maskOf("xx---");
    EXPECT_EQ(chart.lineOf(cardsOf("Qh Th 8c 5s 2d"), keep), (ChartPlace{0, 0}));
    EXPECT_EQ(chart.lineOf(cardsOf("Qh Th 9c 5s 2d"), keep), (ChartPlace{2, 0}));  // a 9 goes: not the first line
    EXPECT_EQ(chart.lineOf(cardsOf("Qh Th 9c 5s 2d"), maskOf("x----")), (ChartPlace{1, 0}));
    // Keeps the lone 9, which no entry lists. A hold off the chart gives an empty answer, not the
    // nearest line.
    EXPECT_FALSE(chart.lineOf(cardsOf("Qh Th 9c 5s 2d"), maskOf("--x--")).has_value());
    // A bare pattern's first line with no conditions on it.
    EXPECT_EQ(chart.placeOf(parsePattern("QTs").value()), (ChartPlace{2, 0}));
    EXPECT_FALSE(chart.placeOf(parsePattern("72u").value()).has_value());
}

// ---- Generated charts ---------------------------------------------------------------

const StrategyChart& madeChart(std::uint32_t variation, ChartTier tier) {
    static std::map<std::pair<std::uint32_t, ChartTier>, std::unique_ptr<StrategyChart>> charts;
    // Looking up a new pair inserts an empty pointer, which the next test takes as "not made yet".
    // The chart is then made once, and the reference handed out stays valid while the map grows.
    auto& chart = charts[{variation, tier}];
    if (!chart) {
        WorkerPool pool(4);
        chart = std::make_unique<StrategyChart>(
            makeStrategyChart(prepared(variation), payAmounts(variation, maxCoins, 0), maxCoins, tier, pool).value());
    }
    return *chart;
}

TEST(ChartMaking, TheSameChartOnAnyNumberOfThreads) {
    // The chart made on a single thread is set against the shared one made with a pool of four.
    // Texts, return, names, costs and the order of exceptions must match exactly, so the way work
    // is divided must not reach the result.
    WorkerPool one(1);
    const auto alone =
        makeStrategyChart(prepared(JacksOrBetter), payAmounts(JacksOrBetter, maxCoins, 0), maxCoins, ChartTier::Advanced, one)
            .value();
    const StrategyChart& shared = madeChart(JacksOrBetter, ChartTier::Advanced);
    EXPECT_EQ(entryTexts(alone), entryTexts(shared));
    EXPECT_EQ(alone.chartReturn(), shared.chartReturn());
    ASSERT_EQ(alone.lines().size(), shared.lines().size());
    for (std::size_t l = 0; l < alone.lines().size(); ++l) {
        EXPECT_EQ(alone.lines()[l].name, shared.lines()[l].name);
        EXPECT_EQ(alone.lines()[l].costPer1000Games, shared.lines()[l].costPer1000Games);
    }
    // The loop below indexes both lists by one counter, so differing sizes have to end the test
    // here.
    ASSERT_EQ(alone.exceptions().size(), shared.exceptions().size());
    for (std::size_t i = 0; i < alone.exceptions().size(); ++i) {
        EXPECT_EQ(alone.exceptions()[i].cards, shared.exceptions()[i].cards) << i;
    }
}

TEST(ChartMaking, AStoppedSearchReturnsNothing) {
    std::stop_source stop;
    // The stop is requested before the search begins, so the result does not depend on timing.
    // What comes back must be empty rather than a partly finished chart.
    stop.request_stop();
    WorkerPool pool(2);
    for (const ChartTier tier : {ChartTier::Beginner, ChartTier::Advanced}) {
        EXPECT_FALSE(makeStrategyChart(prepared(JacksOrBetter), payAmounts(JacksOrBetter, maxCoins, 0), maxCoins, tier, pool,
                                       stop.get_token())
                         .has_value());
    }
}

// Every exception is a deal where the chart's own rule keeps a hold worth less than the
// best, by values counted straight from the deck; they come costliest first.
TEST(ChartExceptions, EachIsTheChartsPlayWorthLessThanTheBest) {
    const StrategyChart& chart = madeChart(JacksOrBetter, ChartTier::Basic);
    const test::ReplayedChart expected = test::replayChart(prepared(JacksOrBetter), chart.pays(), maxCoins, entryTexts(chart));
    ASSERT_EQ(chart.exceptions().size(), expected.exceptions);
    // Makes sure that the twenty detailed checks below really have twenty exceptions to look at.
    ASSERT_GT(chart.exceptions().size(), 20u);
    const HandScorer scorer(JacksOrBetter);
    const HoldValues holds(prepared(JacksOrBetter), chart.pays());
    for (std::size_t i = 0; i < chart.exceptions().size(); ++i) {
        const ChartException& e = chart.exceptions()[i];
        if (i > 0) {
            // The order is checked over the whole list. Equal costs may follow each other, so the
            // comparison allows them.
            EXPECT_LE(e.cost(), chart.exceptions()[i - 1].cost());
        }
        // The rest of the loop counts values straight from the deck for a deal, which is slow, so
        // it stops at the twenty costliest exceptions.
        if (i >= 20) continue;
        SCOPED_TRACE(i);
        const auto values = holdValuesWithoutTables(scorer, chart.pays(), e.cards);
        EXPECT_EQ(values[e.chartHold].paySum, e.chartValue.paySum);
        EXPECT_EQ(values[e.bestHold].paySum, e.bestValue.paySum);
        // No hold may beat the best one, but others may equal it; the exception names one of them.
        for (const HoldValue& value : values) EXPECT_LE(compareExpectedPay(value, values[e.bestHold]), 0);
        EXPECT_GT(e.loss(), 0);
        const ChartPlay play = chart.playOf(holds, e.cards);
        EXPECT_EQ(play.hold, e.chartHold);
        EXPECT_TRUE(play.exception);
        // The place is dereferenced in the next lines, so a deal on no line has to stop the test
        // here.
        ASSERT_TRUE(play.place.has_value());
        EXPECT_EQ(play.place->line, e.line);
        // Ties the place back to the cards: the entry found there must have the very pattern that
        // the kept cards form in this deal.
        EXPECT_EQ(chart.lines()[play.place->line].entries[play.place->position].pattern, chart.patternOf(e.cards, e.chartHold));
    }
}

TEST(ChartMaking, TheTrainerFindsAHoldsLineAndTheChartsPlay) {
    const StrategyChart& chart = madeChart(JacksOrBetter, ChartTier::Basic);
    EXPECT_EQ(chart.tier(), ChartTier::Basic);
    // The odd card comes first, so a mask that assumed the kept cards start at position 0 would be
    // wrong. "-xxxx" leaves out the nine and keeps the four hearts.
    const auto cards = cardsOf("9s Jh Ah Kh Qh");
    const auto place = chart.lineOf(cards, maskOf("-xxxx"));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(chart.lines()[place->line].name, "4 to a royal flush");
    // Two routes to one place: lineOf reads the hold together with its discards, and placeOf takes
    // the bare pattern. They agree when the entry carries no condition.
    EXPECT_EQ(chart.placeOf(chart.patternOf(cards, maskOf("-xxxx"))), place);
    const ChartPlay play = chart.playOf(HoldValues(prepared(JacksOrBetter), chart.pays()), cards);
    EXPECT_EQ(play.hold, maskOf("-xxxx"));
    EXPECT_EQ(play.place, place);
    EXPECT_FALSE(play.exception);
    EXPECT_FALSE(chart.placeOf(parsePattern("72u").value()).has_value());
}

// A group kept with a kicker is another hold, on no line unless one names the kicker, in
// every tier; one that pays exactly what the chart's play pays stands on the play's line.
TEST(ChartLookups, AnExtraCardIsAnotherHoldUnlessItPaysTheSame) {
    struct Case {
        std::uint32_t variation;
        const char* deal;
        const char* line;       // the line of the group alone
        const char* withKicker; // the group and one more card
        bool samePay;
    };
    // In the first three deals the extra card spoils the draw, so keeping it is a different play.
    // In the last, four deuces are complete and the fifth card changes nothing, so keeping the ace
    // or throwing it away pays the same.
    const Case cases[] = {
        {JacksOrBetter, "2c 6d 2s 8h As", "x-x--", "xxx--", false},
        {JacksOrBetter, "Kc Kd 9s 4h Ah", "xx---", "xx--x", false},
        {JacksOrBetter, "7c 7d 7s 4h Jh", "xxx--", "xxx-x", false},
        {DeucesWild, "2c 2d 2h 2s Ah", "xxxx-", "xxxxx", true},
    };
    for (const ChartTier tier : {ChartTier::Beginner, ChartTier::Recreational, ChartTier::Basic, ChartTier::Advanced}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.deal) + " in " + std::string(rulesOf(tier).title));
            const StrategyChart& chart = madeChart(c.variation, tier);
            const auto cards = cardsOf(c.deal);
            const ChartPlay play = chart.playOf(HoldValues(prepared(c.variation), chart.pays()), cards);
            ASSERT_TRUE(play.place.has_value());
            // placeOfHold is indexed by the hold mask and gives the line on which that hold counts
            // as the chart's play, or nothing.
            EXPECT_EQ(play.placeOfHold[maskOf(c.line)], play.place);
            if (c.samePay) {
                // Either hold may be the one a line lists; both are the play.
                EXPECT_TRUE(play.hold == maskOf(c.line) || play.hold == maskOf(c.withKicker));
                EXPECT_EQ(play.placeOfHold[maskOf(c.withKicker)], play.place);
                continue;
            }
            EXPECT_EQ(play.hold, maskOf(c.line));
            EXPECT_EQ(chart.lineOf(cards, maskOf(c.line)), play.place);
            const auto kicker = chart.lineOf(cards, maskOf(c.withKicker));
            // The message reads the place inside kicker. That is valid because it is built just
            // when the expectation fails, which is when kicker has a value.
            EXPECT_FALSE(kicker.has_value()) << chart.lines()[kicker->line].name;
            EXPECT_FALSE(play.placeOfHold[maskOf(c.withKicker)].has_value());
        }
    }
}

// ---- zarvik-odds strategy -----------------------------------------------------------

struct PrintedSection {
    // Empty for a variation whose chart is not divided into sections.
    std::string name;
    std::vector<std::vector<std::string>> lines;  // by number within the section, less one
    std::vector<std::string> names;
};

struct PrintedChart {
    double chartReturn = 0;
    double perfectReturn = 0;
    std::vector<PrintedSection> sections;  // as printed, top to bottom
    std::vector<std::string> exceptionLines;

    // Gives null when there is no such section. The pointer leads into the vector, so it must not
    // be kept while sections are still being added.
    const PrintedSection* section(const std::string& name) const {
        const auto at = std::find_if(sections.begin(), sections.end(), [&](const PrintedSection& s) { return s.name == name; });
        return at == sections.end() ? nullptr : &*at;
    }
    // A view for each of the variation's sections, for the tests' own player: a deal reads
    // only its section, as the player does.
    std::vector<std::vector<std::vector<std::string>>> views(std::uint32_t variation) const {
        // Indexed by the variation's section number, not by printed order. A section that was not
        // printed stays as an empty list, so the numbers that sectionOf gives still fit.
        std::vector<std::vector<std::vector<std::string>>> bySection(sectionCount(variation));
        std::uint32_t found = 0;
        for (std::uint32_t s = 0; s < bySection.size(); ++s) {
            if (const PrintedSection* printed = section(sectionName(variation, s))) {
                bySection[s] = printed->lines;
                ++found;
            }
        }
        // Names are looked up from the variation's side, so a printed section with an unknown name
        // would go unnoticed without this count.
        EXPECT_EQ(found, sections.size()) << "a section the variation does not have";
        return bySection;
    }
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Empty fields are kept and the text after the last separator is a field too. An empty text
    // gives one empty field, so callers may read the first field without a check.
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        fields.push_back(text.substr(start, at - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

// Checks the form line by line; the chart's lines are split by hand, since a regular
// expression recurses once per character of a long line.
PrintedChart readPatternsForm(const std::string& out) {
    std::istringstream text(out);
    std::string row;
    PrintedChart chart;
    const std::regex returnLine(R"(# (chart|perfect)-return ([01]\.\d{8}))");
    // Five two-character cards with single spaces between them. A discarded card is printed as
    // "--", which fits the same form, so one expression serves the deal and both holds.
    const std::regex hold(R"((?:\S\S ){4}\S\S)");
    const std::regex loss(R"(\d+\.\d{6})");
    for (const char* kind : {"chart", "perfect"}) {
        std::smatch m;
        std::getline(text, row);
        EXPECT_TRUE(std::regex_match(row, m, returnLine)) << row;
        EXPECT_EQ(m[1], kind);
        (m[1] == "chart" ? chart.chartReturn : chart.perfectReturn) = std::stod(m[2]);
    }
    while (std::getline(text, row)) {
        const std::vector<std::string> fields = split(row, '\t');
        // Tells the two kinds of row apart: a chart row starts with a bare number, while an
        // exception row starts with cards such as "9s 8h", whose letters rule it out.
        const bool number = !fields[0].empty() && fields[0].find_first_not_of("0123456789") == std::string::npos;
        // Once an exception has been read, a numbered row no longer counts as part of the chart.
        // It goes to the other branch and fails the card check, which enforces that exceptions
        // come last.
        if (fields.size() == 4 && number && chart.exceptionLines.empty()) {
            // Section by section, each numbered from 1, each printed once.
            if (chart.sections.empty() || chart.sections.back().name != fields[1]) {
                EXPECT_EQ(chart.section(fields[1]), nullptr) << "section printed twice: " << row;
                chart.sections.push_back(PrintedSection{fields[1], {}, {}});
            }
            PrintedSection& section = chart.sections.back();
            // After two lines have been read in a section the next must be numbered 3, and a new
            // section starts again at 1.
            EXPECT_EQ(std::stoul(fields[0]), section.lines.size() + 1) << row;
            EXPECT_FALSE(fields[2].empty());
            EXPECT_EQ(std::count(section.names.begin(), section.names.end(), fields[2]), 0) << "named twice: " << row;
            section.names.push_back(fields[2]);
            section.lines.emplace_back();
            for (const std::string& entry : split(fields[3], ' ')) {
                EXPECT_TRUE(parseEntry(entry).has_value()) << entry;
                section.lines.back().push_back(entry);
            }
        } else {
            EXPECT_EQ(fields.size(), 4u) << row;
            // Going on would read fields that are not there; the expectation above has already
            // recorded the failure.
            if (fields.size() != 4) continue;
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::regex_match(fields[i], hold)) << row;
            EXPECT_TRUE(std::regex_match(fields[3], loss)) << row;
            chart.exceptionLines.push_back(row);
        }
    }
    return chart;
}

// The claims of --patterns, played again by the tests' own player over every deal.
TEST(OddsStrategyCommand, ThePatternsFormReplaysToItsClaimedReturns) {
    struct Case {
        std::uint32_t variation;
        std::string options;
        PayAmounts pays;
        std::uint32_t coins;
        double atLeast;  // the chart's return
        bool sectioned;
    };
    // The same numbers as the --pays option of the last case below, so that the tool and the
    // replay are given one pay table.
    const PerCoinPays eightFive = {0, 1, 2, 3, 4, 5, 8, 25, 50, 0, 0, 0, 800, 0};
    const Case cases[] = {
        {JacksOrBetter, "", payAmounts(JacksOrBetter, 5, 0), 5, 0.995429, false},
        {DeucesWild, " --tier beginner", payAmounts(DeucesWild, 5, 0), 5, 1.0071, true},
        {JokerAceKing, " --coins 2 --meter 777 --tier advanced", payAmounts(JokerAceKing, 2, 777), 2, 0, true},
        {JacksOrBetter, " --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0 --tier recreational", payAmounts(eightFive, 5, 0), 5, 0, false},
    };
    for (const Case& c : cases) {
        // Builds the command line from the case, and the same text labels any failure with the
        // exact run to repeat.
        const std::string args = "strategy " + std::to_string(c.variation) + c.options + " --patterns --exceptions 7";
        SCOPED_TRACE(args);
        const auto run = test::runOddsTool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const PrintedChart printed = readPatternsForm(run.out);
        std::size_t rows = 0;
        for (const PrintedSection& section : printed.sections) rows += section.lines.size();
        EXPECT_LE(rows, 60u);
        EXPECT_EQ(printed.exceptionLines.size(), 7u);
        // Each deal is matched against its own section's lines alone, chosen by the function
        // passed last. Reading all sections as one list could put a deal on a line not meant for
        // it.
        const test::ReplayedChart played = test::replayChart(prepared(c.variation), c.pays, c.coins, printed.views(c.variation),
                                                             [&](const WeightedDeal& deal) { return sectionOf(c.variation, deal.cards); });
        // The tool prints eight decimals, so the printed figure may be off by half of the last
        // digit, which is 5e-9.
        EXPECT_NEAR(printed.chartReturn, played.chartReturn, 5e-9);
        EXPECT_NEAR(printed.perfectReturn, played.perfectReturn, 5e-9);
        // Unlike the chart written by hand, a printed one has a closing line for these deals, so
        // no deal may be left without a line.
        EXPECT_EQ(played.drawFiveWeight, 0u) << "the chart ends with a line for drawing five";
        EXPECT_GE(played.chartReturn, c.atLeast);
        EXPECT_EQ(printed.sections.size() > 1, c.sectioned);
        EXPECT_EQ(printed.sections.front().name.empty(), !c.sectioned);
    }
}

// The listed exceptions of --patterns are those of the chart made in this process.
TEST(OddsStrategyCommand, ExceptionLinesNameTheDealTheChartsHoldAndTheBest) {
    const auto run = test::runOddsTool("strategy 0 --patterns --exceptions 3 --threads 2");
    ASSERT_EQ(run.status, 0) << run.err;
    const PrintedChart printed = readPatternsForm(run.out);
    const StrategyChart& chart = madeChart(JacksOrBetter, ChartTier::Basic);
    ASSERT_EQ(printed.exceptionLines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The printed exceptions must follow the order of the chart's own list, so the first three
        // there are the ones expected here.
        const ChartException& e = chart.exceptions()[i];
        std::string cards, chartHold, bestHold;
        for (std::uint32_t k = 0; k < handSize; ++k) {
            cards += (k ? " " : "") + cardText(e.cards[k]);
            // Bit k of the mask decides whether card k is written or replaced by "--". Holding
            // cards 0 and 2 of As Kd Qs 7h 2c gives "As -- Qs -- --", so positions stay aligned
            // with the deal.
            chartHold += (k ? " " : "") + (((e.chartHold >> k) & 1u) ? cardText(e.cards[k]) : std::string("--"));
            bestHold += (k ? " " : "") + (((e.bestHold >> k) & 1u) ? cardText(e.cards[k]) : std::string("--"));
        }
        char loss[32];
        // Formatted with six decimals as the row prints it, since the comparison below is on text.
        std::snprintf(loss, sizeof loss, "%.6f", e.loss());
        EXPECT_EQ(printed.exceptionLines[i], cards + "\t" + chartHold + "\t" + bestHold + "\t" + loss);
    }
}

TEST(OddsStrategyCommand, ThePersonsFormHasSectionsLinesReturnsAndTheLossByLine) {
    const auto run = test::runOddsTool("strategy 4 --tier beginner --exceptions 2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Strategy chart for Deuces wild, 5 coins bet, Beginner tier:\n")) << run.out;
    std::size_t at = 0;
    for (const char* section : {"\nFour deuces\n", "\nThree deuces\n", "\nTwo deuces\n", "\nOne deuce\n", "\nNo deuces\n"}) {
        // Each search starts where the last one ended, so the sections must appear in the listed
        // order and not merely somewhere in the output.
        const std::size_t found = run.out.find(section, at);
        EXPECT_NE(found, std::string::npos) << section << run.out;
        // After a failed search the old place is kept, so the remaining sections are still looked
        // for and reported.
        at = found == std::string::npos ? at : found;
    }
    EXPECT_NE(run.out.find("  1  Four deuces"), std::string::npos) << run.out;
    // Every section numbers its lines from 1, on the row under its column heading.
    const std::regex sectionStart(R"(\n(Four deuces|Three deuces|Two deuces|One deuce|No deuces)\n  #  Line +Share  Forgotten  Play\n(.{5}))");
    std::size_t started = 0;
    for (std::sregex_iterator m(run.out.begin(), run.out.end(), sectionStart), end; m != end; ++m, ++started) {
        EXPECT_EQ((*m)[2], "  1  ") << (*m)[1];
    }
    // The loop above passes without checking anything if the expression matches nothing, so the
    // number of sections found is checked as well.
    EXPECT_EQ(started, 5u) << run.out;
    // A line is named whole wherever it is named: section, number and name.
    const std::regex exception(R"(\n  (?:\S\S ){4}\S\S:  the chart keeps [^(]+\((One deuce|Two deuces|Three deuces|Four deuces|No deuces), line (\d+): ([^)]+)\), best is )");
    std::smatch named;
    ASSERT_TRUE(std::regex_search(run.out, named, exception)) << run.out;
    const std::regex lossRow(R"(\n +\d+\.\d\d%  (One deuce|Two deuces|Three deuces|Four deuces|No deuces), line (\d+): (.+))");
    std::size_t lossRows = 0;
    for (std::sregex_iterator m(run.out.begin(), run.out.end(), lossRow), end; m != end; ++m) {
        ++lossRows;
        // The name stands at that number in that section of the chart above.
        const std::size_t section = run.out.find("\n" + (*m)[1].str() + "\n");
        ASSERT_NE(section, std::string::npos);
        char row[16];
        std::snprintf(row, sizeof row, "\n%3s  ", (*m)[2].str().c_str());
        const std::size_t at = run.out.find(row + (*m)[3].str() + " ", section);
        // A blank line ends the section. The name must be found before it; otherwise the same
        // number and name in a later section would pass.
        const std::size_t next = run.out.find("\n\n", section + 1);
        EXPECT_TRUE(at != std::string::npos && at < next) << (*m)[0];
    }
    EXPECT_GE(lossRows, 3u) << run.out;
    EXPECT_NE(run.out.find("any wild royal"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nReturn following the chart  100.7"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nReturn with perfect play    100.761961%\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nCost per 1,000 games        "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nThe 2 costliest exceptions"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nThe chart's loss against perfect play, by the line each deal plays:\n"), std::string::npos)
        << run.out;
}


// ---- zarvik-odds strategy --deals ----------------------------------------------------

std::vector<std::vector<std::string>> deals(const std::string& out) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(out);
    for (std::string row; std::getline(text, row);) rows.push_back(split(row, '\t'));
    return rows;
}

void writeDeals(const std::vector<std::string>& lines) {
    // Opening the file empties it, so each case replaces the deals of the one before. It is closed
    // on return, before the tool is started, so the tool reads complete lines.
    std::ofstream file("deals.txt");
    for (const std::string& line : lines) file << line << '\n';
}

// Each deal's row names the line the printed chart plays it on, as --patterns prints that
// line, and keeps cards of a pattern on it.
void expectTheRowIsOnTheChart(const std::vector<std::string>& row, const PrintedChart& printed,
                              const std::vector<std::string>& patternRows) {
    // The fields are a fixed word, the deal, its section, the line number, the line's name and the
    // held cards. A failure here leaves just this helper, and the calling test goes on.
    ASSERT_EQ(row.size(), 6u);
    // A dash for the number means that the deal is on no line, so there is nothing to look up in
    // the chart.
    if (row[3] == "-") return;
    const PrintedSection* section = printed.section(row[2]);
    ASSERT_NE(section, nullptr) << "no --patterns section '" << row[2] << "'";
    const std::size_t n = std::stoul(row[3]);
    // Numbers are printed from 1 while names are stored from 0, so 0 would step before the first
    // name. Both ends are checked before the lookup.
    ASSERT_GE(n, 1u);
    ASSERT_LE(n, section->names.size());
    EXPECT_EQ(section->names[n - 1], row[4]);
    // The tab at the end closes the name, so a longer name that merely begins the same way does
    // not match.
    const std::string printedRow = row[3] + "\t" + row[2] + "\t" + row[4] + "\t";
    EXPECT_TRUE(std::any_of(patternRows.begin(), patternRows.end(), [&](const std::string& r) { return r.starts_with(printedRow); }))
        << "no --patterns row " << printedRow;
}

std::vector<std::string> rowsOf(const std::string& out) {
    std::vector<std::string> rows;
    std::istringstream text(out);
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    return rows;
}

// Deals picked by hand, wild cards among them, in the order a player writes them.
TEST(OddsStrategyDeals, HandPickedDealsPrintTheirSectionLineAndHold) {
    struct Case {
        const char* options;
        const char* deal;
        const char* section;
        const char* number;  // within the section; "*" where the chart's search settles it
        const char* name;
        const char* held;
    };
    const Case cases[] = {
        {"0", "Jh Qh Ah 9s Kh", "", "*", "4 to a royal flush", "Jh Qh Ah Kh"},
        {"0", "2c 6d 2s 8h As", "", "*", "Low pair", "2c 2s"},
        {"0", "Ts 9s 8s 7s 6s", "", "*", "Straight flush", "Ts 9s 8s 7s 6s"},
        {"0", "3c 7d 9s Qh 4h", "", "*", "One high card", "Qh"},
        {"4", "2h 2s 2c 2d 7h", "Four deuces", "1", "Four deuces", "2h 2s 2c 2d"},
        {"4", "2h As Ks Qs Js", "One deuce", "1", "Wild royal", "2h As Ks Qs Js"},
        {"4", "5h 2s 9d 7h 6h", "One deuce", "*", "4 to a straight flush with no gaps", "5h 2s 7h 6h"},
        {"4", "3c 8d 9s Jh 4h", "No deuces", "*", "Nothing: draw five", "-"},
        {"3 --tier beginner", "JK 2h Ks Qs 5d", "Two wild cards", "*", "4 to a royal flush", "JK 2h Ks Qs"},
        {"3 --tier beginner", "JK 3h 8c Td 4s", "One wild card", "*", "One wild card", "JK"},
    };
    // Cases with the same options go into one file, so the tool runs twice for each group: once
    // for the deals and once for the printed chart.
    for (const char* options : {"0", "4", "3 --tier beginner"}) {
        std::vector<std::string> lines;
        std::vector<const Case*> asked;
        for (const Case& c : cases) {
            if (std::string(c.options) != options) continue;
            lines.push_back(c.deal);
            // Points into the table and follows the order of the lines written, so output row i
            // belongs to asked[i].
            asked.push_back(&c);
        }
        writeDeals(lines);
        const std::string args = std::string("strategy ") + options;
        SCOPED_TRACE(args);
        const auto run = test::runOddsTool(args + " --deals deals.txt");
        ASSERT_EQ(run.status, 0) << run.err;
        const auto rows = deals(run.out);
        ASSERT_EQ(rows.size(), asked.size()) << run.out;
        const auto patterns = test::runOddsTool(args + " --patterns");
        ASSERT_EQ(patterns.status, 0) << patterns.err;
        const PrintedChart printed = readPatternsForm(patterns.out);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Case& c = *asked[i];
            // For "*" the tool's own number is taken over, so it cannot fail this comparison. The
            // check against the printed chart below still ties that number to the right name.
            const std::string number = std::string(c.number) == "*" ? rows[i].at(3) : c.number;
            EXPECT_EQ(rows[i], (std::vector<std::string>{"deal", c.deal, c.section, number, c.name, c.held}));
            expectTheRowIsOnTheChart(rows[i], printed, rowsOf(patterns.out));
        }
    }
}

// Random deals, from a file and from standard input: each plays as the tests' own player
// plays the --patterns form, to the line and to the value of its hold.
TEST(OddsStrategyDeals, EveryDealPlaysAsThePatternsFormIsPlayed) {
    struct Case {
        std::uint32_t variation;
        std::string options;
        PayAmounts pays;
    };
    const Case cases[] = {
        {JacksOrBetter, "", payAmounts(JacksOrBetter, 5, 0)},
        {DeucesWild, " --tier beginner", payAmounts(DeucesWild, 5, 0)},
        {JokerDeuces, " --tier advanced --coins 1", payAmounts(JokerDeuces, 1, 0)},
        {JokerTwoPair, " --tier recreational --meter 3000", payAmounts(JokerTwoPair, 5, 3000)},
    };
    // A fixed seed makes runs repeatable with one standard library. How std::shuffle uses the
    // generator is left to the implementation, so another library may deal other hands.
    std::mt19937 random(29);
    for (const Case& c : cases) {
        const std::string args = "strategy " + std::to_string(c.variation) + c.options;
        SCOPED_TRACE(args);
        // Sized by the variation, so the joker takes part where the deck has one. Taking the first
        // five cards after a shuffle cannot deal a card twice.
        std::vector<CardCode> deck(variations[c.variation].deckSize);
        std::iota(deck.begin(), deck.end(), CardCode{0});
        std::vector<std::string> lines;
        std::vector<std::array<CardCode, handSize>> dealt;
        for (int d = 0; d < 300; ++d) {
            std::shuffle(deck.begin(), deck.end(), random);
            std::array<CardCode, handSize> cards{};
            std::string line;
            for (std::uint32_t i = 0; i < handSize; ++i) {
                cards[i] = deck[i];
                line += (i > 0 ? " " : "") + cardText(cards[i]);
            }
            dealt.push_back(cards);
            lines.push_back(line);
        }
        writeDeals(lines);
        // The dash makes the tool read standard input, which the redirection fills from the file;
        // the test above covers reading it by name.
        const auto run = test::runOddsTool(args + " --deals - <deals.txt");
        ASSERT_EQ(run.status, 0) << run.err;
        const auto patterns = test::runOddsTool(args + " --patterns");
        ASSERT_EQ(patterns.status, 0) << patterns.err;
        const PrintedChart printed = readPatternsForm(patterns.out);
        std::vector<test::EntryPlayer> players;
        // Holds one player for each section number, in that order, so sectionOf can be used as the
        // index below.
        for (const auto& view : printed.views(c.variation)) players.emplace_back(c.variation, view);
        const HoldValues holds(prepared(c.variation), c.pays);
        const auto rows = deals(run.out);
        ASSERT_EQ(rows.size(), dealt.size());
        for (std::size_t d = 0; d < dealt.size(); ++d) {
            SCOPED_TRACE(lines[d]);
            const auto& row = rows[d];
            expectTheRowIsOnTheChart(row, printed, rowsOf(patterns.out));
            EXPECT_EQ(row[1], lines[d]);
            // Values and the player's mask count positions in sorted order. The dealt order is
            // kept apart, as the printed row must repeat the deal as it was written.
            DealCards sorted = dealt[d];
            std::sort(sorted.begin(), sorted.end());
            const auto values = holds.valuesOf(sorted);
            const test::EntryPlayer::Play play = players.at(sectionOf(c.variation, sorted)).play(sorted, values);
            ASSERT_TRUE(play.line.has_value()) << "every chart ends with a line for drawing five";
            EXPECT_EQ(row[3], std::to_string(*play.line + 1));
            // Rebuilds the mask from the printed cards by finding each in the sorted deal. A dash
            // leaves it 0, which means drawing five.
            HoldMask held = 0;
            if (row[5] != "-") {
                for (const std::string& card : split(row[5], ' ')) {
                    const auto at = std::find(sorted.begin(), sorted.end(), parseCard(card).value());
                    ASSERT_NE(at, sorted.end()) << card;
                    held |= 1u << (at - sorted.begin());
                }
            }
            // Compares what the holds are worth, not the masks, since two holds on the same line
            // may pay exactly alike.
            EXPECT_EQ(compareExpectedPay(values[held], values[play.hold]), 0) << row[5];
        }
    }
}

TEST(OddsStrategyDeals, ALineThatIsNotADealStopsWithItsNumber) {
    struct Case {
        const char* args;
        std::vector<std::string> file;
        const char* message;
    };
    const Case cases[] = {
        {"strategy 0 --deals deals.txt", {"As Ks Qs Js Ts", "", "Ah Kh"}, "zarvik-odds: --deals line 3: a deal is 5 cards, got 2\n"},
        {"strategy 0 --deals deals.txt", {"As Ks Qs Js JK"}, "zarvik-odds: --deals line 1: there is no joker in the deck of variation 0\n"},
        {"strategy 3 --deals deals.txt", {"As Ks Qs Js As"}, "zarvik-odds: --deals line 1: the card 'As' is given twice\n"},
        {"strategy 4 --deals deals.txt", {"As Ks Qs Js 1s"}, "zarvik-odds: --deals line 1: '1s' is not a card (ranks A 2-9 T J Q K, suits s h c d, JK the joker)\n"},
        {"strategy 0 --deals missing/deals.txt", {}, "zarvik-odds: --deals: cannot read 'missing/deals.txt'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        writeDeals(c.file);
        const auto run = test::runOddsTool(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.message);
        // The deals before the bad line are played.
        const std::size_t good = c.file.empty() ? 0 : (c.file.size() > 1 ? 1 : 0);
        EXPECT_EQ(deals(run.out).size(), good) << run.out;
    }
    // --deals prints rows of its own kind, so joining it with an option that shapes the chart's
    // output is refused with status 2.
    for (const char* both : {"strategy 0 --deals deals.txt --patterns", "strategy 0 --deals deals.txt --exceptions 2"}) {
        const auto run = test::runOddsTool(both);
        EXPECT_EQ(run.status, 2) << both;
        EXPECT_TRUE(run.err.starts_with("zarvik-odds: --deals prints the chart's play of each deal")) << run.err;
    }
}

// --words lists the variation's vocabulary, a word a row with its meaning wrapped beside it;
// the chart for people ends its lines with the words it uses.
TEST(OddsStrategyWords, TheVocabularyOfAVariationAndOfAChart) {
    const auto run = test::runOddsTool("strategy 5 --words");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("The words of strategy charts for Tens or better, 5 coins bet:\n")) << run.out;
    EXPECT_NE(run.out.find("\n  high card           a card whose pair pays: 10, J, Q, K or A.\n"), std::string::npos) << run.out;
    // This variation has no wild twos, so a word about deuces would mean that the list is not
    // fitted to the variation.
    EXPECT_EQ(run.out.find("deuce"), std::string::npos) << run.out;
    for (const std::string& row : rowsOf(run.out)) EXPECT_LE(row.size(), 88u) << row;

    const auto chart = test::runOddsTool("strategy 4 --tier beginner");
    ASSERT_EQ(chart.status, 0) << chart.err;
    const std::size_t words = chart.out.find("\nThe words of this chart:\n  Four deuces         the deals that hold exactly four deuces.");
    EXPECT_NE(words, std::string::npos) << chart.out;
    // The words must come before the return figures, so they close the chart's lines rather than
    // the whole output.
    EXPECT_LT(words, chart.out.find("\nReturn following the chart")) << chart.out;

    for (const char* mixed : {"strategy 0 --words --tier basic", "strategy 0 --words --patterns", "strategy 0 --words --deals x"}) {
        const auto refused = test::runOddsTool(mixed);
        EXPECT_EQ(refused.status, 2) << mixed;
        EXPECT_TRUE(refused.err.starts_with("zarvik-odds: --words lists the words of every chart")) << refused.err;
    }
    // Searching backwards from position 0 can match just at the start, so a result of 0 means that
    // the message begins with this text.
    EXPECT_EQ(test::runOddsTool("strategy 0 --words --words").err.rfind("zarvik-odds: --words is given twice", 0), 0u);
}

}  // namespace
}  // namespace zarvik::strategy
