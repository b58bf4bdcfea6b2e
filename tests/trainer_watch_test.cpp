// The trainer's two rules of the table on their own: the moment of play as events tell it,
// and what a mistake is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "trainer/at_table/table_watch.h"
#include "trainer/session/mistake_rule.h"

namespace zarvik::trainer {
namespace {

// Feeds a TableWatch the calls that make up a game and checks the moment, marking, draw and
// double-up it reports, then checks the two mistake functions against a table of shortfalls. The
// game steps share one watch, so each expected moment depends on the calls before it. The fixed
// hand made here starts each deal in these tests, and its 100 comes back as the meter of the deal
// key.
DealtHand aDeal() { return DealtHand{0, 2, 5, 100, {0, 5, 10, 15, 20}}; }

TEST(TableWatch, TheMomentOfPlayFollowsTheEvents) {
    struct Step {
        std::string event;
        std::function<void(TableWatch&)> tell;
        Moment moment;
    };
    // The same last-reveal call comes twice: after the deal it moves Dealing on to Marking, while
    // after the marking it must leave the moment as it is. A won double-up goes back to Drawn,
    // from which it can be offered again.
    const std::vector<Step> steps = {
        {"dealt", [](TableWatch& w) { w.dealt(aDeal()); }, Moment::Dealing},
        {"last card of the deal", [](TableWatch& w) { w.beforeLastReveal(); }, Moment::Marking},
        {"marking", [](TableWatch& w) { w.markingChanged(0b00110); }, Moment::Marking},
        {"last card of the draw", [](TableWatch& w) { w.beforeLastReveal(); }, Moment::Marking},
        {"drawn", [](TableWatch& w) { w.drawn(0b00110); }, Moment::Drawn},
        {"offered", [](TableWatch& w) { w.doubleOffered(10, 1000); }, Moment::DoubleOffer},
        {"row dealt", [](TableWatch& w) { w.doubleDealt(7); }, Moment::DoublePick},
        {"won", [](TableWatch& w) { w.doubleResolved(20); }, Moment::Drawn},
        {"offered again", [](TableWatch& w) { w.doubleOffered(20, 1000); }, Moment::DoubleOffer},
        {"collected", [](TableWatch& w) { w.gameEnded(); }, Moment::BetweenGames},
    };
    TableWatch watch;
    EXPECT_EQ(watch.moment(), Moment::BetweenGames);
    for (const Step& step : steps) {
        step.tell(watch);
        EXPECT_EQ(watch.moment(), step.moment) << "after " << step.event;
    }
    EXPECT_EQ(watch.drawnHold(), 0b00110u) << "the last game's draw stays for its review";
    EXPECT_FALSE(watch.doubleUp().has_value());
    ASSERT_TRUE(watch.dealKey().has_value());
    EXPECT_EQ(watch.dealKey()->meter, 100u) << "a deal is valued at the meter its draw meets";
}

TEST(TableWatch, ADealIsMarkedWholeUntilThePlayerChangesIt) {
    TableWatch watch;
    watch.dealt(aDeal());
    // An empty marking in the first game makes sure that the full 0b11111 seen later can only come
    // from the second deal. Drawing with 0 also stores a real value, which the next deal must
    // clear to no value at all.
    watch.markingChanged(0);
    watch.drawn(0);
    watch.gameEnded();
    watch.dealt(aDeal());
    EXPECT_EQ(watch.marking(), 0b11111u) << "a new deal starts with every card kept";
    EXPECT_FALSE(watch.drawnHold().has_value()) << "the new game has not drawn yet";
    watch.doubleOffered(4, 8);
    watch.doubleDealt(12);
    ASSERT_TRUE(watch.doubleUp().has_value());
    EXPECT_EQ(watch.doubleUp()->dealer, 12u);
    // Resolving clears the dealer's card but keeps the double-up itself, which the next line still
    // dereferences.
    watch.doubleResolved(0);
    EXPECT_FALSE(watch.doubleUp()->dealer.has_value()) << "a resolved double-up shows no dealer's card";
}

TEST(TableWatch, TheMachineBetweenGamesIsTheTablesSettingWithABetOfAtLeastOneCoin) {
    TableWatch watch;
    // A bet of 0 counts as one coin in the key, while the bet of 5 below passes unchanged. The 6
    // has no place in either key.
    watch.tableChanged(TableSetting{4, 6, 0, 77, {}, 0});
    EXPECT_EQ(watch.machine(), (MachineKey{4, 1, 77}));
    watch.tableChanged(TableSetting{4, 6, 5, 80, {}, 0});
    EXPECT_EQ(watch.machine(), (MachineKey{4, 5, 80}));
}

TEST(MistakeRule, AnyShortfallBeyondATieIsAMistakeAndOnlyTheCheckHasAThreshold) {
    struct Case {
        double shortfall;
        double threshold;
        bool mistake;
        bool warned;
    };
    // The row with tieTolerance itself shows that a tie is still no mistake, and twice that is.
    // The last row shows that a shortfall equal to the threshold gives no warning, though it is a
    // mistake.
    const Case cases[] = {
        {0, 0, false, false},
        {tieTolerance, 0, false, false},
        {2 * tieTolerance, 0, true, true},
        {0.04, 0.05, true, false},
        {0.06, 0.05, true, true},
        {0.9, 1.0, true, false},
        {1.0, 1.0, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isMistake(c.shortfall), c.mistake) << c.shortfall;
        EXPECT_EQ(warnsBeforeDraw(c.shortfall, c.threshold), c.warned) << c.shortfall << " over " << c.threshold;
    }
}

}  // namespace
}  // namespace zarvik::trainer
