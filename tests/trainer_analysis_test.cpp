// The trainer's figures: hold values against zarvik-odds and a count over every draw,
// the double-up chances, the advice list, money as it is written, and the session figures.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/evaluator.h"
#include "engine/machines.h"
#include "engine/progressive.h"
#include "strategy/card_text.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/double_up_odds.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/session/session.h"
#include "trainer/text/advice_text.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/review_text.h"
#include "trainer/text/table_cards.h"
#include "tests/strategy_test_helpers.h"
#include "trainer/text/text_columns.h"

namespace zarvik::trainer {
namespace {

using test::cardsOf;

DealAnalysis analysed(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter, const std::string& cards) {
    return analyseDeal(*preparedGame(variation), DealKey{variation, coins, meter, cardsOf(cards)});
}

// What `zarvik-odds hold` prints: the expected pay of every hold, by its printed cards.
std::map<std::string, double> oddsToolHolds(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                                           const std::string& cards) {
    const std::string command = std::string("'") + ZARVIK_ODDS_EXE + "' hold " + std::to_string(variation) + " " +
                                cards + " --coins " + std::to_string(coins) + " --meter " + std::to_string(meter) +
                                " >odds.txt";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::ifstream out("odds.txt");
    std::string line;
    std::getline(out, line);  // heading
    std::map<std::string, double> holds;
    const std::regex holdLine(R"(^\s*([0-9.]+)  ((?:\S\S ){4}\S\S)(  best)?(  tie)?$)");
    while (std::getline(out, line)) {
        std::smatch match;
        if (std::regex_match(line, match, holdLine)) holds[match[2]] = std::stod(match[1]);
    }
    EXPECT_EQ(holds.size(), holdCount) << command;
    return holds;
}

// A hold in zarvik-odds' own notation.
std::string toolText(const std::array<CardCode, handSize>& cards, HoldMask kept) {
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i)
        text += (i == 0 ? "" : " ") + (((kept >> i) & 1u) ? strategy::cardText(cards[i]) : std::string("--"));
    return text;
}

struct DealCase {
    std::uint32_t variation;
    std::uint32_t coins;
    std::uint32_t meter;
    const char* cards;
};

// A joker, deuces, both together, one- to five-coin rows, a five-coin Royal draw with a
// meter on top, cards out of code order.
const DealCase toolCases[] = {
    {JacksOrBetter, 5, 0, "Jh 2c Ah Qh Kh"},
    {JokerTwoPair, 3, 0, "JK Qd Qh 8s 8c"},
    {JokerAceKing, 5, 0, "Kc 3h JK 9d Ah"},
    {JokerDeuces, 2, 0, "2c JK 2h 9s 9d"},
    {DeucesWild, 5, 0, "2d 5h 6h 8h Kc"},
    {TensOrBetter, 1, 0, "Td Tc Ad Qd Jd"},
    {JacksOrBetter, 5, 40000, "Th 5c Jh Qh Kh"},
    {DeucesWild, 5, 12345, "2c Ah Kh 7d Th"},
};

TEST(TrainerAnalysis, EveryHoldIsValuedAsZarvikOddsValuesIt) {
    for (const DealCase& c : toolCases) {
        SCOPED_TRACE(c.cards);
        const DealAnalysis analysis = analysed(c.variation, c.coins, c.meter, c.cards);
        const auto tool = oddsToolHolds(c.variation, c.coins, c.meter, c.cards);
        std::vector<HoldMask> seen;
        for (std::uint32_t place = 0; place < holdCount; ++place) {
            const HoldAdvice& hold = analysis.ranked[place];
            const std::string text = toolText(analysis.key.cards, hold.kept);
            ASSERT_TRUE(tool.contains(text)) << text;
            EXPECT_NEAR(hold.expectedPay(), tool.at(text), 1e-11) << text;
            EXPECT_EQ(analysis.placeOf[hold.kept], place);
            if (place > 0) {
                EXPECT_LE(hold.expectedPay(), analysis.ranked[place - 1].expectedPay() + 1e-12);
            }
            seen.push_back(hold.kept);
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_TRUE(std::adjacent_find(seen.begin(), seen.end()) == seen.end());
    }
}

TEST(TrainerAnalysis, TheListShownIsTheToolsBestHoldsWithTheirMoney) {
    const std::regex listLine(R"(^([ >]) ([ 0-9]\d) (.+?) +([0-9.]+) +\$(\S+)$)");
    for (const DealCase& c : toolCases) {
        SCOPED_TRACE(c.cards);
        const DealAnalysis analysis = analysed(c.variation, c.coins, c.meter, c.cards);
        const auto tool = oddsToolHolds(c.variation, c.coins, c.meter, c.cards);
        std::map<std::string, std::string> inToolText;  // a hold as shown, as the tool writes it
        for (HoldMask kept = 0; kept < holdCount; ++kept)
            inToolText[holdText(analysis.key.cards, kept)] = toolText(analysis.key.cards, kept);
        std::vector<double> toolOrder;
        for (const auto& [text, value] : tool) toolOrder.push_back(value);
        std::sort(toolOrder.rbegin(), toolOrder.rend());

        const std::uint32_t cents = 25;
        const HoldMask marked = 0b00011;
        const DealAdvice advice = dealAdvice(analysis, marked, AdviceStyle{2, false});
        std::istringstream text(platform::plainText(advice.text));
        ASSERT_EQ(advice.holdOfLine.size(), advice.text.size() - 3) << "the lines under the list hold no hold";
        std::string line;
        std::uint32_t listed = 0, markedLines = 0;
        while (std::getline(text, line)) {
            std::smatch m;
            if (!std::regex_match(line, m, listLine)) continue;
            ASSERT_TRUE(inToolText.contains(m[3])) << line;
            const double toolValue = tool.at(inToolText.at(m[3]));
            const double coins = std::stod(m[4]);
            EXPECT_NEAR(coins, toolValue, 0.00005) << line;
            EXPECT_NEAR(std::stod(m[5]), toolValue * cents / 100, 0.005) << line;
            const std::uint32_t place = std::stoul(m[2]) - 1;
            EXPECT_NEAR(coins, toolOrder[place], 0.00005) << line;
            if (m[1] == ">") {
                ++markedLines;
                EXPECT_EQ(m[3], holdText(analysis.key.cards, marked));
            }
            const std::size_t lineNumber = static_cast<std::size_t>(
                std::find_if(advice.text.begin(), advice.text.end(),
                             [&](const platform::StyledLine& l) { return l.plain() == line; }) -
                advice.text.begin());
            ASSERT_LT(lineNumber, advice.holdOfLine.size());
            EXPECT_EQ(holdText(analysis.key.cards, advice.holdOfLine[lineNumber].value()), m[3].str())
                << "a click on the line marks the hold it shows";
            if (place == listed) ++listed;
        }
        EXPECT_GE(listed, listedHolds);
        EXPECT_EQ(markedLines, 1u);
        EXPECT_NE(text.str().find(coinsText(analysis.shortfall(marked)) + " coins"), std::string::npos)
            << "the marking's shortfall from the best";
    }
}

// The pay summed over every draw of every hold, counted by the game's own evaluator and pay.
std::map<HoldMask, double> countedOverEveryDraw(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                                                const std::array<CardCode, handSize>& dealt) {
    std::vector<CardCode> undealt;
    for (CardCode card = 0; card < variations[variation].deckSize; ++card)
        if (std::find(dealt.begin(), dealt.end(), card) == dealt.end()) undealt.push_back(card);
    std::int32_t minPair = 0;
    Deck unused;
    configureVariation(variation, unused, minPair);
    std::map<HoldMask, double> values;
    for (HoldMask kept = 0; kept < holdCount; ++kept) {
        std::vector<std::uint32_t> open;
        for (std::uint32_t i = 0; i < handSize; ++i)
            if (!((kept >> i) & 1u)) open.push_back(i);
        std::vector<std::size_t> pick(open.size());
        for (std::size_t i = 0; i < pick.size(); ++i) pick[i] = i;
        double sum = 0, draws = 0;
        for (;;) {
            Hand hand{};
            for (std::uint32_t i = 0; i < handSize; ++i) hand[i].card = dealt[i];
            for (std::size_t j = 0; j < open.size(); ++j) hand[open[j]].card = undealt[pick[j]];
            sum += winWithBonus(variation, coins, scoreHand(hand, variation, minPair), meter);
            ++draws;
            std::size_t i = pick.size();
            while (i > 0 && pick[i - 1] == undealt.size() - pick.size() + i - 1) --i;
            if (i == 0) break;
            ++pick[i - 1];
            for (std::size_t j = i; j < pick.size(); ++j) pick[j] = pick[j - 1] + 1;
        }
        values[kept] = sum / draws;
    }
    return values;
}

TEST(TrainerAnalysis, AFiveCoinRoyalIsValuedWithTheMeterOnEveryMachine) {
    struct Case {
        std::uint32_t variation, coins, meter;
        const char* cards;
    };
    const Case cases[] = {
        {JacksOrBetter, 5, 3000, "Th 5c Jh Qh Kh"},
        {JacksOrBetter, 4, 3000, "Th 5c Jh Qh Kh"},  // four coins: the meter plays no part
        {DeucesWild, 5, 800, "2c Ts Js Qs 9d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " coins " + std::to_string(c.coins));
        const DealAnalysis analysis = analysed(c.variation, c.coins, c.meter, c.cards);
        const auto counted = countedOverEveryDraw(c.variation, c.coins, c.meter, analysis.key.cards);
        for (HoldMask kept = 0; kept < holdCount; ++kept)
            EXPECT_NEAR(analysis.of(kept).expectedPay(), counted.at(kept), 1e-9) << kept;
    }
    // A high meter changes the best hold: three to the royal instead of the made straight.
    EXPECT_EQ(analysed(JacksOrBetter, 5, 0, "8d 9c Th Jh Qh").best().kept, 0b11111u);
    EXPECT_EQ(analysed(JacksOrBetter, 5, 100000, "8d 9c Th Jh Qh").best().kept, 0b11100u);
    EXPECT_EQ(analysed(JacksOrBetter, 4, 100000, "8d 9c Th Jh Qh").best().kept, 0b11111u);
}

TEST(TrainerAnalysis, EqualHoldsGoToTheOneKeepingMoreCards) {
    // Four deuces or four aces pay the same whatever the fifth card becomes.
    EXPECT_EQ(analysed(DeucesWild, 5, 0, "5c 2s 2h 2d 2c").best().kept, 0b11111u);
    EXPECT_EQ(analysed(JacksOrBetter, 1, 0, "Ah 7c Ad As Ac").best().kept, 0b11111u);
    const DealAnalysis fourAces = analysed(JacksOrBetter, 1, 0, "Ah 7c Ad As Ac");
    EXPECT_EQ(fourAces.ranked[1].kept, 0b11101u);
    EXPECT_TRUE(fourAces.ranked[1].tiesPrevious);
    EXPECT_FALSE(fourAces.shortfall(0b11101u) > 0);
    EXPECT_TRUE(fourAces.shortfall(0b01101u) > 0.25);
}

TEST(TrainerAnalysis, EqualHoldsCanBeListedInTheTablesCardOrder) {
    // The two sevens play alike (a renaming of hearts and diamonds carries one to the other),
    // so every hold with one of them ties the same hold with the other.
    const DealAnalysis deal = analysed(JacksOrBetter, 1, 0, "Kc 7d 2s 7h 4c");
    const auto engine = listedOrder(deal, false);
    const auto table = listedOrder(deal, true);
    auto tableFirst = [](HoldMask a, HoldMask b) {
        if (std::popcount(a) != std::popcount(b)) return std::popcount(a) > std::popcount(b);
        const HoldMask differ = a ^ b;
        return ((a & differ) & (~differ + 1)) != 0;
    };
    std::uint32_t runsOfSameSize = 0;
    for (std::uint32_t start = 0; start < holdCount;) {
        std::uint32_t end = start + 1;
        while (end < holdCount && engine[end].tiesPrevious) ++end;
        std::vector<HoldMask> fromEngine, fromTable;
        for (std::uint32_t i = start; i < end; ++i) {
            fromEngine.push_back(engine[i].kept);
            fromTable.push_back(table[i].kept);
            EXPECT_EQ(table[i].tiesPrevious, i != start);
        }
        std::sort(fromEngine.begin(), fromEngine.end(), tableFirst);
        EXPECT_EQ(fromTable, fromEngine) << "the run from place " << start + 1;
        runsOfSameSize += end - start > 1 && std::popcount(fromTable[0]) == std::popcount(fromTable[1]);
        start = end;
    }
    EXPECT_GT(runsOfSameSize, 0u) << "the deal must have ties that only the card order settles";
}

TEST(TrainerAdviceText, CardsReadAsTheTablesPicturesShowThem) {
    // Codes 0..3 are the Aces of spades, hearts, clubs and diamonds on the card sheet.
    EXPECT_EQ(holdText(cardsOf("As Ah Ac Ad JK"), 0b11111u), " A\u2660  A\u2665  A\u2663  A\u2666  JK");
    // The ten as its picture shows it, the suits kept in one column.
    EXPECT_EQ(holdText(cardsOf("Th 2s Kc 9d 5s"), 0b10101u), "10\u2665  --  K\u2663  --  5\u2660");
}

TEST(TrainerDoubleUp, OnceTheDealersCardShowsTheChancesAreAgainstIt) {
    struct Case {
        const char* dealer;
        std::uint32_t deckSize;
        std::uint64_t wins, ties, losses;
    };
    const Case cases[] = {
        {"Qc", 52, 8, 3, 40},   // only kings and aces beat a queen
        {"5h", 53, 37, 3, 12},  // the joker counts with the aces
        {"Ad", 53, 0, 4, 48},   // three aces and the joker tie
        {"2s", 52, 48, 3, 0},   // a deuce is low, wild or not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dealer);
        const DoubleUpOdds odds = doubleUpOddsAgainst(strategy::parseCard(c.dealer).value(), c.deckSize);
        EXPECT_EQ(odds.wins, c.wins);
        EXPECT_EQ(odds.ties, c.ties);
        EXPECT_EQ(odds.losses, c.losses);
    }
}

TEST(TrainerDoubleUp, ChancesCountEveryPairOfDealerCardAndPick) {
    // 52 cards: the pick is of another rank 48 times in 51, higher in half of those.
    const DoubleUpOdds standard = doubleUpOdds(52);
    EXPECT_EQ(standard.ties, 52u * 3);
    EXPECT_EQ(standard.wins, standard.losses);
    EXPECT_EQ(standard.wins + standard.ties + standard.losses, 52u * 51);
    // The joker ties with the four aces and beats every other card.
    const DoubleUpOdds joker = doubleUpOdds(53);
    EXPECT_EQ(joker.ties, 52u * 3 + 2 * 4);
    EXPECT_EQ(joker.wins, joker.losses);
    EXPECT_NEAR(expectedDoubledWin(standard, 10, 1000), 20 * 24.0 / 51 + 10 * 3.0 / 51, 1e-12);
    EXPECT_NEAR(expectedDoubledWin(standard, 10, 15), 15 * 24.0 / 51 + 10 * 3.0 / 51, 1e-12);
}

TEST(TrainerText, MoneyHasThousandsAndCostsBelowACentStayVisible) {
    const std::pair<double, const char*> money[] = {
        {0, "$0.00"}, {12, "$0.12"}, {123456789, "$1,234,567.89"}, {100000, "$1,000.00"}, {-25, "-$0.25"},
        {0.4, "$0.00"}};
    for (const auto& [cents, text] : money) EXPECT_EQ(moneyText(cents), text) << cents;
    const std::pair<double, const char*> costs[] = {{0, "$0.00"}, {0.3, "<$0.01"}, {0.99, "<$0.01"}, {1, "$0.01"},
                                                   {250, "$2.50"}};
    for (const auto& [cents, text] : costs) EXPECT_EQ(costText(cents), text) << cents;
    EXPECT_EQ(countText(40391), "40,391");
    EXPECT_EQ(countText(999), "999");
}

TEST(TrainerText, WrappingBreaksAtSpacesAndNeverInsideAWord) {
    struct Case {
        const char* text;
        std::size_t width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits on one line", 20, {"fits on one line"}},
        {"one two three four", 9, {"one two", "  three", "  four"}},
        {"a verylongword b", 5, {"a", "  verylongword", "  b"}},
        {"K\u2660 Q\u2665 J\u2666", 5, {"K\u2660 Q\u2665", "  J\u2666"}},  // a suit is one character
        {"one two three four five", 9, {"one two", "  three", "  four", "  five"}},
        {"aaaa bbbb cc dddd", 9, {"aaaa bbbb", "  cc dddd"}},  // a continuation fills the width, its indent counted once
        {"", 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapped(c.text, c.width, "  "), c.lines) << c.text;
}

TEST(TrainerText, TheReturnsBetweenGamesNameFiveCoinsOnce) {
    const MachineReturns returns{0.99, 0.995};
    const std::string atOne = platform::plainText(betweenGames(Machine{0, 2, 1, 7}, returns));
    EXPECT_NE(atOne.find("At 1 coin:"), std::string::npos) << atOne;
    EXPECT_NE(atOne.find("At 5 coins:"), std::string::npos) << atOne;
    const std::string atFive = platform::plainText(betweenGames(Machine{0, 2, 5, 7}, returns));
    const auto first = atFive.find("At 5 coins");
    ASSERT_NE(first, std::string::npos) << atFive;
    EXPECT_EQ(atFive.find("At 5 coins", first + 1), std::string::npos) << atFive;
}

TEST(TrainerText, TheFourSuitsHaveFourColours) {
    const platform::StyledLine hold = holdCards(cardsOf("Ah Kc Qd Js JK"), 0b11111u);
    std::map<std::string, platform::Rgb> colourOf;
    for (const platform::TextRun& run : hold.runs) colourOf[run.text] = run.colour;
    EXPECT_EQ(colourOf.at("\u2665"), cardRed);
    EXPECT_EQ(colourOf.at("\u2666"), diamondBlue);
    EXPECT_EQ(colourOf.at("\u2660"), ink);
    EXPECT_EQ(colourOf.at("\u2663"), clubGreen);
    EXPECT_TRUE(hold.fixedPitch);
}

// A game of the session: its deal on `denomination`, what the draw paid and what was
// collected in the end, and the values of the hold played and of the best hold.
PlayedGame played(std::uint32_t denomination, std::uint32_t coins, std::uint32_t drawPaid,
                  std::optional<std::uint32_t> collected, std::optional<std::pair<double, double>> heldAndBest) {
    PlayedGame game;
    game.deal.coins = coins;
    game.denomination = denomination;
    game.drawPaid = drawPaid;
    game.collected = collected;
    if (heldAndBest) game.figures = HoldFigures{heldAndBest->first, heldAndBest->second, 0};
    return game;
}

TEST(TrainerSession, FiguresAreInMoneyWithDoubleUpsOnTheirOwnLine) {
    // 25c and $1 games: a win doubled, a win lost in a double-up, a costly mistake, a
    // small one that no warning threshold hides from the figures, and a game not analysed yet.
    const std::vector<PlayedGame> games = {
        played(2, 5, 10, 20, std::pair{2.0, 2.5}),   // 25c: paid 10, doubled to 20
        played(2, 5, 10, 0, std::pair{3.0, 3.0}),    // 25c: paid 10, lost in the double-up
        played(4, 1, 0, 0, std::pair{0.25, 0.5}),    // $1: a mistake of 0.25 coins
        played(4, 2, 2, 2, std::pair{1.0, 1.01}),    // $1: a mistake of 0.01 coins
        played(0, 3, 6, std::nullopt, std::nullopt),  // 5c: still waiting
    };
    const SessionFigures f = sessionFigures(games);
    EXPECT_EQ(f.games, 5u);
    EXPECT_EQ(f.centsBet, 125u + 125 + 100 + 200 + 15);
    EXPECT_EQ(f.centsFromDraws, 250u + 250 + 0 + 200 + 30);
    EXPECT_EQ(f.doubleUpCents, 250 - 250);
    EXPECT_EQ(f.actualCents(), 730u);
    EXPECT_EQ(f.settledGames, 4u);
    EXPECT_EQ(f.settledCentsBet, 550u);
    EXPECT_DOUBLE_EQ(f.settledActualCents, 500 + 0 + 0 + 200);
    EXPECT_DOUBLE_EQ(f.heldCents, 50 + 75 + 25 + 100);
    EXPECT_DOUBLE_EQ(f.perfectCents, 62.5 + 75 + 50 + 101);
    EXPECT_EQ(f.mistakes, 3u);
    EXPECT_DOUBLE_EQ(f.mistakeCents, 12.5 + 25 + 1);
    // The figures as the review shows them: money, and shares of the money bet.
    std::vector<std::string> lines;
    for (const platform::StyledLine& line : sessionFiguresText(f)) lines.push_back(line.plain());
    auto shows = [&](const std::vector<std::string>& words) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            std::size_t at = 0;
            for (const std::string& word : words) {
                at = line.find(word, at);
                if (at == std::string::npos) return false;
            }
            return true;
        });
    };
    const std::vector<std::vector<std::string>> figures = {
        {"Games played", "5"},
        {"Money bet", "$5.65"},
        {"Draws paid", "$7.30", "129.2035%"},
        {"Double-ups", "$0.00", "0.0000%"},
        {"Actual return", "$7.30", "129.2035%"},
        {"Holds played", "$2.50", "45.4545%", "expected"},
        {"Perfect play", "$2.89", "52.4545%", "expected"},
        {"Luck", "+$4.50"},
        {"Mistakes cost", "$0.39", "3 mistakes"},
        {"Expected on the 4 games analysed so far."},
    };
    for (const auto& figure : figures) EXPECT_TRUE(shows(figure)) << figure[0] << "\n" << platform::plainText(sessionFiguresText(f));
}

}  // namespace
}  // namespace zarvik::trainer
