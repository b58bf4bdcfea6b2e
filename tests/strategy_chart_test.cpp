// Strategy charts: hold patterns, the chart's decision rule, its exact scoring, its exceptions,
// and zarvik-odds strategy replayed over every deal by a player written here from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/card_text.h"
#include "strategy/combinations.h"
#include "strategy/direct_hold_values.h"
#include "strategy/hold_pattern.h"
#include "strategy/pattern_catalog.h"
#include "strategy/strategy_chart.h"
#include "tests/odds_tool.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::strategy {
namespace {

const PreparedGame& prepared(std::uint32_t variation) { return test::sharedPreparedGame(variation); }

using test::cardsOf;

// Bit i keeps card i: "xx-x-" keeps cards 0, 1 and 3.
HoldMask maskOf(const std::string& kept) {
    HoldMask mask = 0;
    for (std::uint32_t i = 0; i < handSize; ++i) mask |= (kept[i] == 'x' ? 1u : 0u) << i;
    return mask;
}

// ---- A player of charts written from the rules alone --------------------------------

// The pattern grammar: a W per wild card, natural ranks from A down to 2, then s or u when
// two or more naturals of distinct ranks are kept; "-" for nothing.
std::string patternText(std::uint32_t variation, const std::array<CardCode, handSize>& cards, HoldMask kept) {
    const WildCards wild = variations[variation].wildCards;
    std::string wilds;
    std::array<int, 13> byRank{};  // rank index 0 Ace .. 12 King
    std::vector<std::uint32_t> suits;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (((kept >> i) & 1u) == 0) continue;
        const CardCode card = cards[i];
        const bool joker = card == jokerCard;
        const bool deuce = !joker && card / 4 == 1;
        if ((joker && wild != WildCards::None) ||
            (deuce && (wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker))) {
            wilds += 'W';
        } else {
            ++byRank[card / 4];
            suits.push_back(card % 4);
        }
    }
    std::string text = wilds;
    int distinct = 0;
    bool paired = false;
    for (const int rank : {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) {
        text += std::string(byRank[rank], "A23456789TJQK"[rank]);
        distinct += byRank[rank] > 0 ? 1 : 0;
        paired = paired || byRank[rank] > 1;
    }
    if (!paired && distinct >= 2) {
        text += std::all_of(suits.begin(), suits.end(), [&](std::uint32_t s) { return s == suits[0]; }) ? 's' : 'u';
    }
    return text.empty() ? "-" : text;
}

struct Replay {
    double chartReturn = 0;
    double perfectReturn = 0;
    std::vector<std::uint64_t> lineWeight;  // deals whose play is each line
    std::uint64_t drawFiveWeight = 0;       // deals holding no listed pattern
    std::uint64_t exceptions = 0;           // deals whose chart hold pays less than the best
};

// Plays every canonical deal by the chart (lines of pattern texts) with the engine's exact
// hold values, and sums the pays exactly.
Replay replay(std::uint32_t variation, const PayAmounts& pays, std::uint32_t coins,
              const std::vector<std::vector<std::string>>& lines) {
    std::map<std::string, std::pair<std::size_t, std::size_t>> placeOf;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        for (std::size_t p = 0; p < lines[l].size(); ++p) placeOf.try_emplace(lines[l][p], l, p);
    }
    const PreparedGame& game = prepared(variation);
    const HoldValues holds(game, pays);
    auto more = [](const HoldValue& a, const HoldValue& b) {  // a pays more than b, exactly
        return static_cast<__int128>(a.paySum) * b.completions > static_cast<__int128>(b.paySum) * a.completions;
    };
    std::array<__int128, handSize + 1> chartSums{}, perfectSums{};
    Replay result;
    result.lineWeight.assign(lines.size(), 0);
    for (const WeightedDeal& deal : canonicalDeals(game.deckSize())) {
        const auto values = holds.valuesOf(deal.cards);
        HoldMask best = 0;
        for (HoldMask m = 1; m < holdCount; ++m) best = more(values[m], values[best]) ? m : best;
        std::optional<std::pair<std::size_t, std::size_t>> first;
        HoldMask played = 0;
        for (HoldMask m = 0; m < holdCount; ++m) {
            const auto at = placeOf.find(patternText(variation, deal.cards, m));
            if (at == placeOf.end()) continue;
            if (!first || at->second < *first || (at->second == *first && more(values[m], values[played]))) {
                first = at->second;
                played = m;
            }
        }
        if (first) {
            result.lineWeight[first->first] += deal.weight;
        } else {
            result.drawFiveWeight += deal.weight;
        }
        const auto kept = [](HoldMask m) { return static_cast<std::uint32_t>(std::popcount(m)); };
        chartSums[kept(played)] += static_cast<__int128>(deal.weight) * values[played].paySum;
        perfectSums[kept(best)] += static_cast<__int128>(deal.weight) * values[best].paySum;
        result.exceptions += more(values[best], values[played]) ? 1 : 0;
    }
    auto fraction = [&](const std::array<__int128, handSize + 1>& sums) {
        long double total = 0;
        for (std::uint32_t k = 0; k <= handSize; ++k) {
            total += static_cast<long double>(sums[k]) / choose(game.deckSize() - handSize, handSize - k);
        }
        return static_cast<double>(total / choose(game.deckSize(), handSize) / coins);
    };
    result.chartReturn = fraction(chartSums);
    result.perfectReturn = fraction(perfectSums);
    return result;
}

std::vector<std::vector<std::string>> patternTexts(const StrategyChart& chart) {
    std::vector<std::vector<std::string>> lines;
    for (const ChartLine& line : chart.lines()) {
        lines.emplace_back();
        for (const HoldPattern& pattern : line.patterns) lines.back().push_back(pattern.text());
    }
    return lines;
}

// ---- Patterns -----------------------------------------------------------------------

TEST(ChartPatterns, HandPickedHolds) {
    struct Case {
        std::uint32_t variation;
        const char* cards;
        const char* kept;
        const char* pattern;
        const char* readable;
    };
    const Case cases[] = {
        {JacksOrBetter, "Jh Ah 9s Kh Qh", "xx-xx", "AKQJs", "A K Q J suited"},
        {JacksOrBetter, "Ks Qh Jc 9d 2s", "xxx--", "KQJu", "K Q J unsuited"},
        {JacksOrBetter, "Jh 5c Js 7d 9h", "x-x--", "JJ", "J J"},
        {JacksOrBetter, "Ks Qs Kh 5s 9s", "xxx--", "KKQ", "K K Q"},  // a pair: no suit mark
        {JacksOrBetter, "Kh Ks Qc Qd 2s", "xxxx-", "KKQQ", "K K Q Q"},
        {JacksOrBetter, "2h 2s Ah Kh 7c", "xx---", "22", "2 2"},  // Twos are natural here
        {JacksOrBetter, "Ts 9s 8s 7s 6s", "xxxxx", "T9876s", "10 9 8 7 6 suited"},
        {JacksOrBetter, "As 9d 8c 7h 3s", "x----", "A", "A"},
        {JacksOrBetter, "As 9d 8c 7h 3s", "-----", "-", "nothing"},
        {TensOrBetter, "Td 4s Tc 8h 6c", "x-x--", "TT", "10 10"},
        {DeucesWild, "2h 2s Ah Kh 7c", "xx---", "WW", "two deuces"},
        {DeucesWild, "2h 7c Ah Kh 2s", "x-xx-", "WAKs", "deuce + A K suited"},
        {DeucesWild, "2h 7c Ah Kh 2s", "x-xxx", "WWAKs", "two deuces + A K suited"},
        {DeucesWild, "2h 7c 7d Kh 2s", "xxx-x", "WW77", "two deuces + 7 7"},
        {JokerTwoPair, "JK Ah Kh 2c 2s", "xxx--", "WAKs", "joker + A K suited"},
        {JokerTwoPair, "JK Ah Kh 2c 2s", "x--xx", "W22", "joker + 2 2"},  // Twos are natural here
        {JokerAceKing, "5c JK 9d Qh 3s", "-x---", "W", "joker"},
        {JokerDeuces, "JK 2h 9s 9d 5c", "xx---", "WW", "two wild cards"},
        {JokerDeuces, "JK 2h 9s 8s 5c", "xxxx-", "WW98s", "two wild cards + 9 8 suited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " " + c.kept);
        const HoldPattern pattern = patternOf(c.variation, cardsOf(c.cards), maskOf(c.kept));
        EXPECT_EQ(pattern.text(), c.pattern);
        EXPECT_EQ(readableText(pattern, c.variation), c.readable);
        EXPECT_EQ(parsePattern(c.pattern), pattern);
    }
    for (const char* text : {"", "AAs", "KQ", "KQs2", "AKQJT9s", "QKs", "AAAAA", "WWWWWW", "x", "A-"}) {
        EXPECT_FALSE(parsePattern(text).has_value()) << text;
    }
}

// The tables give every hold of every deal the pattern its cards have, in every variation.
TEST(ChartPatterns, TheSubsetClassesNameEachHoldAsItsCardsDo) {
    for (std::uint32_t variation = 0; variation < variationCount; ++variation) {
        SCOPED_TRACE(variation);
        const PreparedGame& game = prepared(variation);
        const HoldValues holds(game, payAmounts(variation, maxCoins, 0));
        const PatternCatalog catalog(game);
        const auto deals = canonicalDeals(game.deckSize());
        std::uint32_t wrong = 0;
        for (std::size_t d = variation; d < deals.size(); d += 5) {
            const DealCards& cards = deals[d].cards;
            const auto ids = catalog.patternsOf(cards, holds.subsetsOf(cards));
            for (HoldMask m = 0; m < holdCount; ++m) {
                if (catalog.pattern(ids[m]).text() != patternText(variation, cards, m) && ++wrong <= 3) {
                    ADD_FAILURE() << cardText(cards[0]) << " " << cardText(cards[1]) << " " << cardText(cards[2]) << " "
                                  << cardText(cards[3]) << " " << cardText(cards[4]) << " mask " << m;
                }
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

// ---- A chart written by hand ------------------------------------------------------------

ChartLine line(const char* name, std::vector<const char*> patterns) {
    ChartLine result{name, {}, 0};
    for (const char* text : patterns) result.patterns.push_back(parsePattern(text).value());
    return result;
}

// Low pairs first, then a lone Ace before the paying pairs, whose Kings come last, alone.
std::vector<ChartLine> handChart() {
    return {line("Low pairs", {"TT", "99", "88", "77", "66", "55", "44", "33", "22"}),
            line("One ace", {"A"}),
            line("High pairs", {"AA", "QQ", "JJ"}),
            line("Kings", {"K", "KKKK"})};
}

const StrategyChart& handMadeChart() {
    static const StrategyChart chart = [] {
        WorkerPool pool(3);
        return scoreStrategyChart(prepared(JacksOrBetter), payAmounts(JacksOrBetter, maxCoins, 0), maxCoins, handChart(),
                                  pool)
            .value();
    }();
    return chart;
}

TEST(ChartDecisions, TheFirstLineThenTheFirstPatternThenTheBestHoldOfIt) {
    struct Case {
        const char* cards;
        const char* kept;
        std::optional<ChartPlace> place;
    };
    const Case cases[] = {
        // A low pair comes first, though the Kings with it pay more.
        {"Kh 3s Kc 3d 9h", "-x-x-", ChartPlace{0, 7}},
        // The Ace's line comes before the pair of Aces; of the two, the one whose suit the
        // discards leave whole.
        {"Ah As Qc 5d 9h", "-x---", ChartPlace{1, 0}},
        // Within a line the earlier pattern: Queens before Jacks, on two pair.
        {"Qh Qs Jc Jd 9h", "xx---", ChartPlace{2, 1}},
        // Of the two lone Kings the one paying more: hearts are short in this deal.
        {"Kh 9h Ks 5h 2h", "--x--", ChartPlace{3, 0}},
        // Mirror images pay the same and vary alike: the lower card by code, Ks.
        {"Kh 9c Ks 7d 2c", "--x--", ChartPlace{3, 0}},
        // A lone King before four of them; of the three that pay alike, Ks again.
        {"Kh Ks Kc Kd 9h", "-x---", ChartPlace{3, 0}},
        // No listed pattern: draw five.
        {"Qh 9c 8s 7d 2c", "-----", std::nullopt},
    };
    const StrategyChart& chart = handMadeChart();
    const PreparedGame& game = prepared(JacksOrBetter);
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
        const ChartPlay direct = chart.playOf(cards, values, CountedPaySquareSums(counts, chart.pays()));
        EXPECT_EQ(direct.hold, play.hold);
        EXPECT_EQ(direct.place, play.place);
        const bool beaten = std::any_of(values.begin(), values.end(),
                                        [&](const HoldValue& v) { return compareExpectedPay(v, values[play.hold]) > 0; });
        EXPECT_EQ(play.exception, beaten);
        EXPECT_EQ(direct.exception, beaten);
    }
}

TEST(ChartScoring, AHandWrittenChartScoresAsItsReplayOverEveryDeal) {
    const StrategyChart& chart = handMadeChart();
    const Replay expected = replay(JacksOrBetter, chart.pays(), maxCoins, patternTexts(chart));
    EXPECT_NEAR(chart.chartReturn(), expected.chartReturn, 1e-13);
    EXPECT_NEAR(chart.perfectReturn(), 0.99543904, 5e-9);
    EXPECT_NEAR(chart.perfectReturn(), expected.perfectReturn, 1e-13);
    EXPECT_NEAR(chart.costPer1000Games(), (expected.perfectReturn - expected.chartReturn) * maxCoins * 1000, 1e-9);
    const double deals = static_cast<double>(choose(52, handSize));
    double shares = 0;
    for (std::size_t l = 0; l < chart.lines().size(); ++l) {
        EXPECT_NEAR(chart.lines()[l].share, expected.lineWeight[l] / deals, 1e-15) << l;
        shares += chart.lines()[l].share;
    }
    EXPECT_NEAR(shares + expected.drawFiveWeight / deals, 1.0, 1e-12);
    EXPECT_EQ(chart.exceptions().size(), expected.exceptions);
    EXPECT_GT(expected.drawFiveWeight, 0u);
}

// ---- Generated charts ---------------------------------------------------------------

const StrategyChart& madeChart(std::uint32_t variation) {
    static std::map<std::uint32_t, std::unique_ptr<StrategyChart>> charts;
    auto& chart = charts[variation];
    if (!chart) {
        WorkerPool pool(4);
        chart = std::make_unique<StrategyChart>(
            makeStrategyChart(prepared(variation), payAmounts(variation, maxCoins, 0), maxCoins, pool).value());
    }
    return *chart;
}

TEST(ChartMaking, TheSameChartOnAnyNumberOfThreads) {
    WorkerPool one(1);
    const auto alone = makeStrategyChart(prepared(DeucesWild), payAmounts(DeucesWild, maxCoins, 0), maxCoins, one).value();
    const StrategyChart& shared = madeChart(DeucesWild);
    EXPECT_EQ(patternTexts(alone), patternTexts(shared));
    EXPECT_EQ(alone.chartReturn(), shared.chartReturn());
    ASSERT_EQ(alone.exceptions().size(), shared.exceptions().size());
    for (std::size_t i = 0; i < alone.exceptions().size(); ++i) {
        EXPECT_EQ(alone.exceptions()[i].cards, shared.exceptions()[i].cards) << i;
    }
}

TEST(ChartMaking, AStoppedSearchReturnsNothing) {
    std::stop_source stop;
    stop.request_stop();
    WorkerPool pool(2);
    EXPECT_FALSE(makeStrategyChart(prepared(JacksOrBetter), payAmounts(JacksOrBetter, maxCoins, 0), maxCoins, pool,
                                   stop.get_token())
                     .has_value());
}

// Every exception is a deal where the chart's own rule keeps a hold worth less than the
// best, by values counted straight from the deck; they come costliest first.
TEST(ChartExceptions, EachIsTheChartsPlayWorthLessThanTheBest) {
    const StrategyChart& chart = madeChart(JacksOrBetter);
    const Replay expected = replay(JacksOrBetter, chart.pays(), maxCoins, patternTexts(chart));
    ASSERT_EQ(chart.exceptions().size(), expected.exceptions);
    ASSERT_GT(chart.exceptions().size(), 20u);
    const HandScorer scorer(JacksOrBetter);
    for (std::size_t i = 0; i < chart.exceptions().size(); ++i) {
        const ChartException& e = chart.exceptions()[i];
        if (i > 0) {
            EXPECT_LE(e.cost(), chart.exceptions()[i - 1].cost());
        }
        if (i >= 20) continue;
        SCOPED_TRACE(i);
        const auto values = holdValuesWithoutTables(scorer, chart.pays(), e.cards);
        EXPECT_EQ(values[e.chartHold].paySum, e.chartValue.paySum);
        EXPECT_EQ(values[e.bestHold].paySum, e.bestValue.paySum);
        for (const HoldValue& value : values) EXPECT_LE(compareExpectedPay(value, values[e.bestHold]), 0);
        EXPECT_GT(e.loss(), 0);
        const ChartPlay play = chart.playOf(HoldValues(prepared(JacksOrBetter), chart.pays()), e.cards);
        EXPECT_EQ(play.hold, e.chartHold);
        EXPECT_TRUE(play.exception);
        ASSERT_TRUE(play.place.has_value());
        EXPECT_EQ(chart.lines()[play.place->line].patterns[play.place->position],
                  chart.patternOf(e.cards, e.chartHold));
    }
}

TEST(ChartMaking, TheTrainerFindsAHoldsLineAndTheChartsPlay) {
    const StrategyChart& chart = madeChart(JacksOrBetter);
    const auto cards = cardsOf("9s Jh Ah Kh Qh");
    const auto place = chart.placeOf(chart.patternOf(cards, maskOf("-xxxx")));
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(chart.lines()[place->line].name, "4 to a royal flush");
    const ChartPlay play = chart.playOf(HoldValues(prepared(JacksOrBetter), chart.pays()), cards);
    EXPECT_EQ(play.hold, maskOf("-xxxx"));
    EXPECT_EQ(play.place, place);
    EXPECT_FALSE(play.exception);
    EXPECT_FALSE(chart.placeOf(parsePattern("72u").value()).has_value());
}

// ---- zarvik-odds strategy -----------------------------------------------------------

struct PrintedChart {
    double chartReturn = 0;
    double perfectReturn = 0;
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> exceptionLines;
};

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1) {
        fields.push_back(text.substr(start, at - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

// Checks the form line by line; the chart's lines are split by hand, since a regular
// expression recurses once per character of a line of a thousand patterns.
PrintedChart readPatternsForm(const std::string& out) {
    std::istringstream text(out);
    std::string line;
    PrintedChart chart;
    const std::regex returnLine(R"(# (chart|perfect)-return ([01]\.\d{8}))");
    const std::regex hold(R"((?:\S\S ){4}\S\S)");
    const std::regex loss(R"(\d+\.\d{6})");
    for (const char* kind : {"chart", "perfect"}) {
        std::smatch m;
        std::getline(text, line);
        EXPECT_TRUE(std::regex_match(line, m, returnLine)) << line;
        EXPECT_EQ(m[1], kind);
        (m[1] == "chart" ? chart.chartReturn : chart.perfectReturn) = std::stod(m[2]);
    }
    while (std::getline(text, line)) {
        const std::vector<std::string> fields = split(line, '\t');
        const bool number = !fields[0].empty() && fields[0].find_first_not_of("0123456789") == std::string::npos;
        if (fields.size() == 3 && number && chart.exceptionLines.empty()) {
            EXPECT_EQ(std::stoul(fields[0]), chart.lines.size() + 1);
            EXPECT_FALSE(fields[1].empty());
            chart.lines.push_back(split(fields[2], ' '));
            for (const std::string& pattern : chart.lines.back()) EXPECT_TRUE(parsePattern(pattern).has_value()) << pattern;
        } else {
            EXPECT_EQ(fields.size(), 4u) << line;
            if (fields.size() != 4) continue;
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::regex_match(fields[i], hold)) << line;
            EXPECT_TRUE(std::regex_match(fields[3], loss)) << line;
            chart.exceptionLines.push_back(line);
        }
    }
    return chart;
}

// The claims of --patterns, played again by the chart player above over every deal.
TEST(OddsStrategyCommand, ThePatternsFormReplaysToItsClaimedReturns) {
    struct Case {
        std::uint32_t variation;
        std::string options;
        PayAmounts pays;
        std::uint32_t coins;
        double atLeast;  // the chart's return
    };
    const PerCoinPays eightFive = {0, 1, 2, 3, 4, 5, 8, 25, 50, 0, 0, 0, 800, 0};
    const Case cases[] = {
        {JacksOrBetter, "", payAmounts(JacksOrBetter, 5, 0), 5, 0.995429},
        {DeucesWild, "", payAmounts(DeucesWild, 5, 0), 5, 1.007575},
        {JokerAceKing, " --coins 2 --meter 777", payAmounts(JokerAceKing, 2, 777), 2, 0},
        {JacksOrBetter, " --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0", payAmounts(eightFive, 5, 0), 5, 0},
    };
    for (const Case& c : cases) {
        const std::string args = "strategy " + std::to_string(c.variation) + c.options + " --patterns --exceptions 7";
        SCOPED_TRACE(args);
        const auto run = test::runOddsTool(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const PrintedChart printed = readPatternsForm(run.out);
        EXPECT_LE(printed.lines.size(), 60u);
        EXPECT_EQ(printed.exceptionLines.size(), 7u);
        const Replay played = replay(c.variation, c.pays, c.coins, printed.lines);
        EXPECT_NEAR(printed.chartReturn, played.chartReturn, 5e-9);
        EXPECT_NEAR(printed.perfectReturn, played.perfectReturn, 5e-9);
        EXPECT_EQ(played.drawFiveWeight, 0u) << "the chart ends with a line for drawing five";
        EXPECT_GE(played.chartReturn, c.atLeast);
        EXPECT_LE(played.perfectReturn - played.chartReturn, 0.0002);
    }
}

// The listed exceptions of --patterns are those of the chart made in this process.
TEST(OddsStrategyCommand, ExceptionLinesNameTheDealTheChartsHoldAndTheBest) {
    const auto run = test::runOddsTool("strategy 0 --patterns --exceptions 3 --threads 2");
    ASSERT_EQ(run.status, 0) << run.err;
    const PrintedChart printed = readPatternsForm(run.out);
    const StrategyChart& chart = madeChart(JacksOrBetter);
    ASSERT_EQ(printed.exceptionLines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ChartException& e = chart.exceptions()[i];
        std::string cards, chartHold, bestHold;
        for (std::uint32_t k = 0; k < handSize; ++k) {
            cards += (k ? " " : "") + cardText(e.cards[k]);
            chartHold += (k ? " " : "") + (((e.chartHold >> k) & 1u) ? cardText(e.cards[k]) : std::string("--"));
            bestHold += (k ? " " : "") + (((e.bestHold >> k) & 1u) ? cardText(e.cards[k]) : std::string("--"));
        }
        char loss[32];
        std::snprintf(loss, sizeof loss, "%.6f", e.loss());
        EXPECT_EQ(printed.exceptionLines[i], cards + "\t" + chartHold + "\t" + bestHold + "\t" + loss);
    }
}

TEST(OddsStrategyCommand, ThePersonsFormNumbersTheLinesAndEndsWithTheReturns) {
    const auto run = test::runOddsTool("strategy 4 --exceptions 2");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("Strategy chart for Deuces wild, 5 coins bet:\n")) << run.out;
    EXPECT_NE(run.out.find("\n  1  Royal flush "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("any straight flush"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nReturn following the chart  100.75"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nReturn with perfect play    100.761961%\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nCost per 1,000 games        "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nThe 2 costliest exceptions"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zarvik::strategy
