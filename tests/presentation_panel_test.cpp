// The rows, counters and drawing order of both information panels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/evaluator.h"
#include "presentation/panel.h"
#include "tests/recording_fixture.h"

namespace zarvik {
namespace {

// Sets up game state, redraws the panel through a recorder and compares the logged drawing calls
// by position, text and order. A test changes the state first and then calls draw, which picks the
// standard or casino layout and empties the log, so checks see the latest redraw only. Wealth is
// held in cents and wins in coins: 2000 reads $20.00, and three coins of 25c read $0.75.
constexpr std::uint32_t on = 0xFFFFFFFFu;

class PanelTest : public test::RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        createTestGraphics();
        state.table.denomination = 2;
        state.table.wealth = 2000;
    }
    void draw(bool casino) {
        state.table.casinoMode = casino ? on : 0;
        // Colours are applied before the log is cleared, so their calls do not mix with those of
        // the redraw.
        applyPresentationColours();
        recorder.clearLog();
        redrawPanel();
    }
    bool logged(const std::string& entry) const {
        const auto& log = recorder.log();
        return std::find(log.begin(), log.end(), entry) != log.end();
    }
    // The texts written at one x, in order.
    std::vector<std::string> column(int x) const {
        std::vector<std::string> out;
        // The comma ends the coordinate, so x 20 does not also match 200. What is left after the
        // prefix is the y and the quoted text.
        const std::string prefix = "textOut window " + std::to_string(x) + ",";
        for (const std::string& e : recorder.entries({prefix})) out.push_back(e.substr(prefix.size()));
        return out;
    }
    std::string sheet() const { return recorder.objectName(graphics.sheetSurface.value); }
};

TEST_F(PanelTest, StandardCountersAndMoneyWithTheirTrailingSpaces) {
    state.record.winAmount() = 3;
    // Game number and bet size are stored from zero: 0 shows as game 1, and bet size 2 as three
    // coins.
    state.record.gameNumber() = 0;
    state.record.losingStreak() = 4;
    state.table.betSize = 2;
    draw(false);
    EXPECT_EQ(column(0), (std::vector<std::string>{"0 \"Wealth: $20.00         \"", "20 \"Winnings: $0.75         \"",
                                                   "40 \"Coin amount: 3\"", "60 \"Losing Streak: 4      \""}));
    EXPECT_EQ(column(400), (std::vector<std::string>{"0 \"Game number: 1      \"", "20 \"Double Wins: 0      \"",
                                                     "40 \"Double Loss: 0      \"", "60 \"Double Ties: 0      \""}));
    EXPECT_TRUE(logged("drawTextCentered window 285,0,355,30 \"25c\""));
    EXPECT_TRUE(logged("drawTextCentered window 240,30,400,50 \"Jacks or better\""));
    EXPECT_TRUE(logged("drawTextCentered window 175,240,465,270 \"Null hand\""));
}

TEST_F(PanelTest, FiveCentWealthShowsAsCents) {
    state.table.wealth = 5;
    draw(false);
    EXPECT_EQ(column(0)[0], "0 \"Wealth: $0.05         \"");
}

TEST_F(PanelTest, StandardPayTableOfJacksWithOneCoin) {
    // Denomination 0 is the 5c coin, so a royal flush for one coin pays 250 x 5c = $12.50.
    state.table.denomination = 0;
    state.record.lastHandRank() = TwoPair;
    draw(false);
    const std::vector<std::string> names = column(20);
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "295 \"Null hand\"");
    EXPECT_EQ(names[9], "403 \"Royal flush\"");
    EXPECT_EQ(column(175).back(), "403 \"Pays $12.50     \"");
    EXPECT_EQ(column(175).front(), "295 \"Pays $0.00     \"");
    EXPECT_EQ(column(325).front(), "295 \"Total 0     \"");
    // The row of the hand on the table is white, the others black.
    const auto& log = recorder.log();
    auto at = std::find(log.begin(), log.end(), "textOut window 20,319 \"Two pair\"");
    ASSERT_NE(at, log.end());
    // The colour is set right before the text it applies to, so the entry one earlier tells the
    // row's colour.
    EXPECT_EQ(*(at - 1), "textColor window 255,255,255");
    auto other = std::find(log.begin(), log.end(), "textOut window 20,307 \"High pair\"");
    EXPECT_EQ(*(other - 1), "textColor window 0,0,0");
}

TEST_F(PanelTest, JokerDeucesShowsTwelveRows) {
    state.table.variation = JokerDeuces;
    draw(false);
    const std::vector<std::string> names = column(20);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_EQ(names[1], "307 \"Three of a kind\"");
    EXPECT_EQ(names[11], "427 \"Five wilds\"");
}

TEST_F(PanelTest, ProgressiveMeterOnlyWithFiveCoinsAndTheSwitch) {
    // The meter counts coins on top of the 4000 for five coins: (4000 + 37) x 25c = $1009.25. With
    // four coins the meter is ignored and 1000 coins give $250.00; with the switch off five coins
    // give the plain $1000.00.
    state.record.progressiveMeter() = 37;
    struct Case {
        std::uint32_t betSize;
        std::uint32_t progressive;
        const char* royal;
    } cases[] = {{4, on, "403 \"Pays $1009.25     \""}, {3, on, "403 \"Pays $250.00     \""}, {4, 0, "403 \"Pays $1000.00     \""}};
    for (const Case& c : cases) {
        state.table.betSize = c.betSize;
        state.table.progressive = c.progressive;
        draw(false);
        EXPECT_EQ(column(175).back(), c.royal) << c.betSize;
    }
}

TEST_F(PanelTest, HandTotalsOfTheCurrentBet) {
    state.table.betSize = 1;
    // Totals are filed by coin count, one more than the stored bet size, so bet size 1 reads entry
    // 2. The 99 under entry 1 would show up if the bet size were used directly.
    state.record.handTotals(2, HighPair) = 7;
    state.record.handTotals(1, HighPair) = 99;
    draw(false);
    EXPECT_EQ(column(325)[1], "307 \"Total 7     \"");
}

TEST_F(PanelTest, DoubleUpOffAndOn) {
    state.record.winAmount() = 4;
    draw(false);
    // With double-up off the strip is still filled, which wipes an offer left there earlier.
    EXPECT_TRUE(logged("fillRect window 180,270,460,290 brush(0,127,0)"));
    EXPECT_TRUE(recorder.entries({"drawTextCentered window 180,270"}).empty());
    EXPECT_TRUE(column(450).empty());

    state.table.doubleUp = on;
    // Index 1 is the two and 13 the ace, so the counts land on the first and last row. Thirteen
    // rows 11 pixels apart run from y 295 to 427.
    state.dealerRankCounts[13] = 2;
    state.playerRankCounts[1] = 5;
    draw(false);
    EXPECT_TRUE(logged("drawTextCentered window 180,270,460,290 \"Double for: $2.00\""));
    const std::vector<std::string> letters = column(450);
    ASSERT_EQ(letters.size(), 13u);
    EXPECT_EQ(letters.front(), "295 \"2\"");
    EXPECT_EQ(letters.back(), "427 \"A\"");
    EXPECT_EQ(column(475).back(), "427 \"COM:2\"");
    EXPECT_EQ(column(550).front(), "295 \"PLA:5\"");
}

TEST_F(PanelTest, IdleBlanksTheLowerAreaAndEndsWithTheBanner) {
    draw(false);
    EXPECT_TRUE(logged("fillRect window 0,290,640,480 brush(0,127,0)"));
    const auto& log = recorder.log();
    EXPECT_EQ(log.back(), "bitBlt window 210,133,424,187 <- " + sheet() + " 480,320");
    // Counted from the end, the two dividing lines come after the fill that would erase them, and
    // the banner is drawn last.
    EXPECT_EQ(log[log.size() - 5], "moveTo window 0,290");
    EXPECT_EQ(log[log.size() - 4], "lineTo window 640,290");
    EXPECT_EQ(log[log.size() - 3], "moveTo window 440,290");
    EXPECT_EQ(log[log.size() - 2], "lineTo window 440,480");

    state.table.gameState = Drawing;
    draw(false);
    EXPECT_FALSE(logged("fillRect window 0,290,640,480 brush(0,127,0)"));
    EXPECT_TRUE(recorder.entries({"bitBlt"}).empty());
}

TEST_F(PanelTest, CasinoCountersInCoins) {
    // Only whole coins count: 2010 cents / 25 is 80.4, shown as 80.
    state.table.wealth = 2010;
    state.record.credits() = 12;
    state.record.coinsIn() = 3;
    state.record.winAmount() = 10;
    state.table.doubleUp = on;
    draw(true);
    EXPECT_TRUE(logged("textOut window 245,395 \"Coins 80        \""));
    EXPECT_TRUE(logged("textOut window 445,325 \"Winner paid 10         \""));
    EXPECT_TRUE(logged("textOut window 150,0 \"Coins in 3\""));
    EXPECT_TRUE(logged("textOut window 350,0 \"Credits 12       \""));
    EXPECT_TRUE(logged("drawTextCentered window 0,0,70,30 \"25c\""));
    EXPECT_TRUE(logged("drawTextCentered window 480,0,640,20 \"Jacks or better\""));
    EXPECT_TRUE(logged("drawTextCentered window 0,325,170,345 \"Double for 20\""));
    EXPECT_TRUE(logged("fillRect window 350,20,425,152 brush(255,0,0)"));
}

TEST_F(PanelTest, CasinoGridOfJacksInTransparentMode) {
    state.table.progressive = on;
    state.record.progressiveMeter() = 12;
    draw(true);
    const std::vector<std::string> names = column(75);
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names.front(), "20 \"High pair\"");
    EXPECT_EQ(names.back(), "116 \"Royal flush\"");
    // Five coins pay 4000 plus the meter of 12; the one-coin column keeps its plain 250.
    EXPECT_EQ(column(225).back(), "116 \"   250\"");
    EXPECT_EQ(column(525).back(), "116 \"  4012\"");
    EXPECT_TRUE(recorder.entries({"fillRect window 350,20"}).empty()) << "no band without coins in";
    EXPECT_TRUE(recorder.entries({"textColor window 255,255,255"}).size() == 1) << "only the hand name is white";
    // Grid drawn between transparent and opaque, box before band before text.
    const auto& log = recorder.log();
    auto transparent = std::find(log.begin(), log.end(), "backgroundMode window transparent");
    auto box = std::find(log.begin(), log.end(), "fillRect window 70,20,575,152 brush(0,127,0)");
    auto firstRow = std::find(log.begin(), log.end(), "textOut window 75,20 \"High pair\"");
    auto opaque = std::find(log.begin(), log.end(), "backgroundMode window opaque");
    // A missing entry gives the end iterator, which lies after all others and breaks the chain;
    // only the last one needs its own check.
    EXPECT_TRUE(transparent < box && box < firstRow && firstRow < opaque && opaque != log.end());
    EXPECT_EQ(log.back(), "bitBlt window 210,213,424,267 <- " + sheet() + " 480,320");
}

TEST_F(PanelTest, CasinoLongestGridEndsInsideTheBox) {
    state.table.variation = JokerDeuces;
    draw(true);
    // Eleven rows from y 20 put the last at 20 + 10 x 12 = 140, and its 12 pixels end exactly on
    // the box bottom of 152.
    EXPECT_EQ(column(75).back(), "140 \"Five wilds\"");
    state.table.doubleUp = 0;
    EXPECT_TRUE(recorder.entries({"drawTextCentered window 0,325"}).empty());
}

}  // namespace
}  // namespace zarvik
