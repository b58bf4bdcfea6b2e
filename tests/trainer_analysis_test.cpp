// The trainer's figures: hold values against zarvik-odds and a count over every draw,
// the double-up chances, the advice list and the session figures.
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
#include "trainer/advice_text.h"
#include "trainer/deal_analysis.h"
#include "trainer/double_up_odds.h"
#include "trainer/prepared_games.h"
#include "trainer/session.h"

namespace zarvik::trainer {
namespace {

std::array<CardCode, handSize> cardsOf(const std::string& text) {
    std::istringstream words(text);
    std::array<CardCode, handSize> cards{};
    for (CardCode& card : cards) {
        std::string word;
        words >> word;
        card = strategy::parseCard(word).value();
    }
    return cards;
}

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
    const std::regex listLine(R"(^([ >])([ 0-9]\d) (.+?) +([0-9.]+) +\$(\S+)$)");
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
        std::istringstream text(dealAdviceText(analysis, marked, cents));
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
    EXPECT_FALSE(fourAces.isMistake(0b11101u));
    EXPECT_TRUE(fourAces.isMistake(0b01101u));
}

TEST(TrainerAdviceText, CardsReadAsTheTablesPicturesShowThem) {
    // Codes 0..3 are the Aces of spades, hearts, clubs and diamonds on the card sheet.
    EXPECT_EQ(holdText(cardsOf("As Ah Ac Ad JK"), 0b11111u), "A\u2660 A\u2665 A\u2663 A\u2666 JK");
    EXPECT_EQ(holdText(cardsOf("Th 2s Kc 9d 5s"), 0b10101u), "T\u2665 -- K\u2663 -- 5\u2660");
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

TEST(TrainerSession, FiguresCountEveryGameAndOnlyCostlyHoldsAsMistakes) {
    auto game = [](std::uint32_t coins, std::uint32_t won, std::uint32_t cents, double best, double held) {
        SessionGame g;
        g.deal.coins = coins;
        g.coinsWon = won;
        g.centsPerCoin = cents;
        g.bestPay = best;
        g.heldPay = held;
        return g;
    };
    std::vector<SessionGame> games = {game(5, 0, 25, 2.5, 2.5), game(5, 10, 25, 3.0, 2.0),
                                      game(1, 1, 100, 0.5, 0.5 - 1e-12), game(2, 4, 100, 1.0, 0.75)};
    SessionGame pending = game(3, 6, 5, 0, 0);
    pending.bestPay.reset();
    pending.heldPay.reset();
    games.push_back(pending);
    const SessionFigures f = sessionFigures(games);
    EXPECT_EQ(f.games, 5u);
    EXPECT_EQ(f.coinsBet, 16u);
    EXPECT_EQ(f.coinsWon, 21u);
    EXPECT_DOUBLE_EQ(f.perfectPay, 7.0);
    EXPECT_EQ(f.analysedCoinsBet, 13u);
    EXPECT_EQ(f.mistakes, 2u);  // a shortfall within 1e-9 coins is no mistake
    EXPECT_DOUBLE_EQ(f.mistakeCoins, 1.25);
    EXPECT_DOUBLE_EQ(f.mistakeCents, 25 + 25);
    const std::string text = sessionReportText(f);
    for (const char* figure : {"Games: 5", "Coins bet: 16", "Coins won: 21", "Actual return: 131.2500%",
                               "Perfect play on the same deals: 53.8462%", "Mistakes: 2, costing 1.2500 coins ($0.50)"})
        EXPECT_NE(text.find(figure), std::string::npos) << figure << "\n" << text;
}

}  // namespace
}  // namespace zarvik::trainer
