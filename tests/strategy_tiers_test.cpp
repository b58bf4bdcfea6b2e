// Every variation's chart in every tier, made and then checked from the outside: its return replayed over every deal,
// its lines within the tier's words and count, names unique in each section, category names true, each section
// read alone playing as the whole chart, and the printed words read back into the same chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/chart_reading.h"
#include "strategy/chart_sections.h"
#include "strategy/chart_vocabulary.h"
#include "strategy/strategy_chart.h"
#include "tests/chart_replay.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::strategy {
namespace {

using test::entryTexts;

struct TierCase {
    std::uint32_t variation;
    ChartTier tier;
    double leastReturn;  // the chart's, at five coins
    double mostLoss;     // below perfect play
    std::uint32_t mostLines;
};

// What each chart must reach. Beginner: Jacks or better in 16 lines, full-pay Deuces wild in
// 27; Recreational: Jacks or better in 24; Basic as the single-pattern order reaches; then a
// loss against perfect play no greater than the tier allows for the game.
const TierCase tierCases[] = {
    {JacksOrBetter, ChartTier::Beginner, 0.9946, 0.0015, 16},
    {JokerTwoPair, ChartTier::Beginner, 0, 0.0020, 27},
    {JokerAceKing, ChartTier::Beginner, 0, 0.0015, 27},
    {JokerDeuces, ChartTier::Beginner, 0, 0.0030, 27},
    {DeucesWild, ChartTier::Beginner, 1.0071, 0.0015, 27},
    {TensOrBetter, ChartTier::Beginner, 0, 0.0015, 27},
    {JacksOrBetter, ChartTier::Recreational, 0.99537, 0.0003, 24},
    {JokerTwoPair, ChartTier::Recreational, 0, 0.0008, 35},
    {JokerAceKing, ChartTier::Recreational, 0, 0.00035, 35},
    {JokerDeuces, ChartTier::Recreational, 0, 0.0012, 35},
    {DeucesWild, ChartTier::Recreational, 0, 0.0003, 35},
    {TensOrBetter, ChartTier::Recreational, 0, 0.0003, 35},
    {JacksOrBetter, ChartTier::Basic, 0.995429, 0.0002, 60},
    {JokerTwoPair, ChartTier::Basic, 0, 0.0002, 60},
    {JokerAceKing, ChartTier::Basic, 0, 0.0002, 60},
    {JokerDeuces, ChartTier::Basic, 0, 0.0002, 60},
    {DeucesWild, ChartTier::Basic, 1.007575, 0.0002, 60},
    {TensOrBetter, ChartTier::Basic, 0, 0.0002, 60},
    {JacksOrBetter, ChartTier::Advanced, 0.995437, 0.00005, 60},
    {JokerTwoPair, ChartTier::Advanced, 0, 0.00005, 60},
    {JokerAceKing, ChartTier::Advanced, 0, 0.00005, 60},
    {JokerDeuces, ChartTier::Advanced, 0, 0.00005, 60},
    {DeucesWild, ChartTier::Advanced, 0, 0.00005, 60},
    {TensOrBetter, ChartTier::Advanced, 0, 0.00005, 60},
};

class TierCharts : public ::testing::TestWithParam<TierCase> {
protected:
    static const StrategyChart& chartOf(const TierCase& c) {
        static std::map<std::pair<std::uint32_t, ChartTier>, std::unique_ptr<StrategyChart>> made;
        auto& chart = made[{c.variation, c.tier}];
        if (!chart) {
            WorkerPool pool(4);
            chart = std::make_unique<StrategyChart>(makeStrategyChart(test::sharedPreparedGame(c.variation),
                                                                      payAmounts(c.variation, maxCoins, 0), maxCoins,
                                                                      c.tier, pool)
                                                        .value());
        }
        return *chart;
    }
};

TEST_P(TierCharts, AreWhatTheyClaimInTheirTiersWordsAndReadBackAsPrinted) {
    const TierCase& c = GetParam();
    const StrategyChart& chart = chartOf(c);
    const PreparedGame& game = test::sharedPreparedGame(c.variation);
    const TierRules& rules = rulesOf(c.tier);
    SCOPED_TRACE(std::string(variations[c.variation].name) + ", " + std::string(rules.title));

    // Played again from the outside, every deal.
    const test::ReplayedChart played = test::replayChart(game, chart.pays(), maxCoins, entryTexts(chart));
    EXPECT_NEAR(chart.chartReturn(), played.chartReturn, 1e-13);
    EXPECT_NEAR(chart.perfectReturn(), played.perfectReturn, 1e-13);
    const auto deals = canonicalDeals(game.deckSize());
    const double dealCount = static_cast<double>(choose(game.deckSize(), handSize));
    for (std::size_t l = 0; l < chart.lines().size(); ++l) {
        EXPECT_NEAR(chart.lines()[l].share, played.lineWeight[l] / dealCount, 1e-15) << l;
    }
    EXPECT_GE(played.chartReturn, c.leastReturn);
    EXPECT_LE(played.perfectReturn - played.chartReturn, c.mostLoss);

    // The tier's words and count: printed lines, each a whole category or a short list.
    std::uint32_t printed = 0;
    for (const ChartSection& section : chart.sections()) printed += static_cast<std::uint32_t>(section.lines.size());
    EXPECT_LE(printed, c.mostLines);
    EXPECT_LE(printed, rules.maxLines);
    for (const ChartLine& line : chart.lines()) {
        EXPECT_TRUE(line.wholeCategory || (line.entries.size() <= rules.maxListed && !line.entries.empty())) << line.name;
        EXPECT_TRUE(std::is_sorted(line.entries.begin(), line.entries.end(), listedBefore)) << line.name;
        for (const ChartEntry& entry : line.entries) EXPECT_TRUE(rules.conditions || entry.conditions.empty()) << line.name;
        EXPECT_FALSE(line.sections.empty()) << line.name;
    }

    // No two lines of a section share a name.
    for (const ChartSection& section : chart.sections()) {
        std::set<std::string> names;
        for (const std::uint32_t l : section.lines) EXPECT_TRUE(names.insert(chart.lines()[l].name).second) << chart.lines()[l].name;
    }

    // A category's name is true: every deal that holds one of its patterns plays it, or a
    // line before it.
    std::vector<std::set<std::string>> category(chart.lines().size());
    for (std::size_t l = 0; l < chart.lines().size(); ++l) {
        if (!chart.lines()[l].wholeCategory) continue;
        for (const ChartEntry& entry : chart.lines()[l].entries) category[l].insert(entry.pattern.text());
    }
    std::uint32_t untrue = 0;
    for (std::size_t d = 0; d < deals.size(); ++d) {
        for (HoldMask m = 0; m < holdCount; ++m) {
            const std::string held = test::patternText(c.variation, deals[d].cards, m);
            for (std::size_t l = 0; l < category.size(); ++l) {
                if (category[l].count(held) != 0 && played.lineOfDeal[d] > l && ++untrue <= 3) {
                    ADD_FAILURE() << chart.lines()[l].name << " names " << held << ", played later";
                }
            }
        }
    }
    EXPECT_EQ(untrue, 0u);

    // A deal's section, read alone with the entries it prints, plays as the whole chart.
    std::vector<std::vector<std::vector<std::string>>> views(chart.sections().size(),
                                                             std::vector<std::vector<std::string>>(chart.lines().size()));
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        for (const std::uint32_t l : chart.sections()[s].lines) {
            for (const std::uint32_t i : chart.entriesPlayedIn(l, s)) views[s][l].push_back(chart.lines()[l].entries[i].text());
        }
    }
    const test::ReplayedChart bySection = test::replayChart(game, chart.pays(), maxCoins, views, [&](const WeightedDeal& deal) {
        return sectionOf(c.variation, deal.cards);
    });
    EXPECT_EQ(bySection.lineOfDeal, played.lineOfDeal);
    EXPECT_EQ(bySection.chartReturn, played.chartReturn);

    // The printed words, section by section, read back into a chart that plays the same.
    std::vector<PrintedLine> rows;
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        for (std::uint32_t n = 0; n < chart.sections()[s].lines.size(); ++n) {
            const std::uint32_t l = chart.sections()[s].lines[n];
            const ChartLine& line = chart.lines()[l];
            std::string words;
            for (const std::string& item : chart.playedWords(l, s)) words += (words.empty() ? "" : ", ") + item;
            if (!line.wholeCategory) {
                // No item holds ", ": the list reads back item by item.
                std::size_t commas = 0;
                for (std::size_t at = words.find(", "); at != std::string::npos; at = words.find(", ", at + 1)) ++commas;
                EXPECT_EQ(commas + 1, chart.playedWords(l, s).size()) << words;
            }
            rows.push_back(PrintedLine{n + 1, chart.sections()[s].name, line.name, words});
        }
    }
    const auto read = readPrintedChart(game, chart.pays(), rows);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), chart.sections().size());
    // Each section replayed alone, as its player reads it, plays every deal on the line the
    // chart plays it on, by its number there.
    std::vector<std::vector<std::vector<std::string>>> readViews(read->size());
    for (std::uint32_t s = 0; s < read->size(); ++s) {
        const PrintedSection& section = (*read)[s];
        EXPECT_EQ(section.name, chart.sections()[s].name);
        ASSERT_EQ(section.lines.size(), chart.sections()[s].lines.size()) << section.name;
        for (std::uint32_t n = 0; n < section.lines.size(); ++n) {
            EXPECT_EQ(section.lines[n].name, chart.lines()[chart.sections()[s].lines[n]].name);
            readViews[s].emplace_back();
            for (const ChartEntry& entry : section.lines[n].entries) readViews[s].back().push_back(entry.text());
        }
    }
    const test::ReplayedChart again = test::replayChart(game, chart.pays(), maxCoins, readViews, [&](const WeightedDeal& deal) {
        return sectionOf(c.variation, deal.cards);
    });
    EXPECT_EQ(again.chartReturn, chart.chartReturn());
    std::uint32_t misread = 0;
    for (std::size_t d = 0; d < deals.size(); ++d) {
        const std::vector<std::uint32_t>& lines = chart.sections()[sectionOf(c.variation, deals[d].cards)].lines;
        const std::uint32_t l = played.lineOfDeal[d];
        const auto at = std::find(lines.begin(), lines.end(), l);
        const std::uint32_t expected = l == ~0u ? ~0u : static_cast<std::uint32_t>(at - lines.begin());
        if (again.lineOfDeal[d] != expected && ++misread <= 3) {
            ADD_FAILURE() << "deal " << d << ": read back on line " << again.lineOfDeal[d] + 1 << ", plays line " << expected + 1;
        }
    }
    EXPECT_EQ(misread, 0u);
}

// A closed vocabulary: every word of a heading, a name or a printed pattern is one of the
// words the chart defines, a hand of the pay table, a card, a count or plain grammar.
TEST_P(TierCharts, SayNothingTheirVocabularyLeavesUndefined) {
    const TierCase& c = GetParam();
    const StrategyChart& chart = chartOf(c);
    SCOPED_TRACE(std::string(variations[c.variation].name) + ", " + std::string(rulesOf(c.tier).title));
    const std::vector<ChartWord> vocabulary = chartVocabulary(chart);
    auto tokens = [](std::string text) {
        std::vector<std::string> found;
        for (char& ch : text) ch = (ch == ',' || ch == ':' || ch == '"') ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::istringstream words(text);
        for (std::string word; words >> word;) found.push_back(word);
        return found;
    };
    std::set<std::string> known = {"with", "and", "or", "no", "one", "a", "an", "at", "least", "most", "higher", "lower",
                                   "any", "the", "as", "listed", "unless", "you", "than", "its", "own", "among", "two",
                                   "three", "four", "five", "+", "ace", "king", "queen", "jack", "10", "k", "q", "j"};
    for (int n = 2; n <= 9; ++n) known.insert(std::to_string(n));
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        for (const std::string& w : tokens(std::string(handRankName(r)))) known.insert(w);
    }
    std::set<std::string> defined;
    for (const ChartWord& word : vocabulary) {
        EXPECT_FALSE(word.meaning.empty()) << word.term;
        EXPECT_TRUE(defined.insert(word.term).second) << word.term << " is defined twice";
        for (const std::string& w : tokens(word.term)) known.insert(w);
    }
    auto check = [&](const std::string& text) {
        for (const std::string& word : tokens(text)) {
            const bool plural = word.size() > 1 && word.back() == 's' && known.count(word.substr(0, word.size() - 1)) != 0;
            const bool past = word.size() > 2 && word.ends_with("ed") && known.count(word.substr(0, word.size() - 2)) != 0;
            EXPECT_TRUE(known.count(word) != 0 || plural || past) << "\"" << word << "\" in \"" << text << "\" is not defined";
        }
    };
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        if (chart.sections()[s].lines.empty()) continue;
        check(chart.sections()[s].name);
        for (const std::uint32_t l : chart.sections()[s].lines) {
            check(chart.lines()[l].name);
            // Nothing said twice, as "Four wild cards with four wild cards" would.
            const auto said = tokens(chart.lines()[l].name);
            std::set<std::vector<std::string>> threes;
            for (std::size_t i = 0; i + 3 <= said.size(); ++i) {
                EXPECT_TRUE(threes.insert({said[i], said[i + 1], said[i + 2]}).second) << chart.lines()[l].name;
            }
            for (const std::string& played : chart.playedWords(l, s)) check(played);
        }
    }
}

// A line of wild cards alone is named by them once, in whatever section it is printed.
TEST(ChartLineNames, WildCardsAloneAreNamedOnce) {
    WorkerPool pool(4);
    const auto chart = makeStrategyChart(test::sharedPreparedGame(JokerDeuces), payAmounts(JokerDeuces, 1, 0), 1,
                                         ChartTier::Beginner, pool)
                           .value();
    bool found = false;
    for (const ChartLine& line : chart.lines()) {
        if (!line.name.starts_with("Four wild cards")) continue;
        found = true;
        EXPECT_EQ(line.name, "Four wild cards");
        EXPECT_GT(line.sections.size(), 1u) << "printed where five wild cards are dealt too";
    }
    EXPECT_TRUE(found);
}

std::string caseName(const ::testing::TestParamInfo<TierCase>& info) {
    std::string name(variations[info.param.variation].name);
    name.erase(std::remove_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }),
               name.end());
    return name + "_" + std::string(rulesOf(info.param.tier).title);
}

INSTANTIATE_TEST_SUITE_P(EveryVariation, TierCharts, ::testing::ValuesIn(tierCases), caseName);

// A printed row is found by its section and its number there: rows that no chart prints
// read as nothing rather than as some other chart.
TEST(PrintedChartReading, ASectionNumbersItsLinesOnceEachFromOne) {
    const PreparedGame& game = test::sharedPreparedGame(JacksOrBetter);
    const PayAmounts pays = payAmounts(JacksOrBetter, maxCoins, 0);
    const PrintedLine lowPair{1, "", "Low pair", "any low pair"};
    const PrintedLine nothing{2, "", "Nothing: draw five", "nothing"};
    const auto read = readPrintedChart(game, pays, {nothing, lowPair});
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    ASSERT_EQ(read->front().lines.size(), 2u);
    EXPECT_EQ(read->front().lines[0].name, "Low pair");  // by number, not by the order given
    EXPECT_TRUE(read->front().lines[0].wholeCategory);
    EXPECT_EQ(read->front().lines[1].name, "Nothing: draw five");

    struct Case {
        const char* what;
        std::vector<PrintedLine> rows;
    };
    const Case cases[] = {
        {"a gap", {lowPair, PrintedLine{3, "", "Nothing: draw five", "nothing"}}},
        {"a number twice", {lowPair, PrintedLine{1, "", "Nothing: draw five", "nothing"}}},
        {"a number 0", {PrintedLine{0, "", "Low pair", "any low pair"}, PrintedLine{1, "", "Nothing: draw five", "nothing"}}},
        {"a name twice", {lowPair, nothing, PrintedLine{3, "", "Low pair", "any low pair"}}},
        {"a section the game has not", {lowPair, PrintedLine{1, "No deuces", "Nothing: draw five", "nothing"}}},
        {"words that do not read", {lowPair, PrintedLine{2, "", "Nothing: draw five", "any nothing at all"}}},
    };
    for (const Case& c : cases) EXPECT_FALSE(readPrintedChart(game, pays, c.rows).has_value()) << c.what;
}

// The tiers as the command line and the game name them.
TEST(ChartTierTable, FourTiersByName) {
    EXPECT_EQ(parseTier("beginner"), ChartTier::Beginner);
    EXPECT_EQ(parseTier("recreational"), ChartTier::Recreational);
    EXPECT_EQ(parseTier("basic"), ChartTier::Basic);
    EXPECT_EQ(parseTier("advanced"), ChartTier::Advanced);
    EXPECT_FALSE(parseTier("Basic").has_value());
    EXPECT_FALSE(parseTier("expert").has_value());
    for (const TierRules& rules : tierRules) EXPECT_EQ(&rulesOf(rules.tier), &rules);
    EXPECT_EQ(rulesOf(ChartTier::Beginner).maxListed, 0u);  // whole categories only
    EXPECT_TRUE(rulesOf(ChartTier::Advanced).conditions);
    EXPECT_FALSE(rulesOf(ChartTier::Basic).conditions);
}

}  // namespace
}  // namespace zarvik::strategy
