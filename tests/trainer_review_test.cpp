// The session review, the record of mistakes and the practice drill at the table, on the
// recording platform: figures against the wealth the games moved, the record's lines against
// the hold values, a folder that cannot be written, the sorting, and a drill that is never play.
#include <gtest/gtest.h>

#include <map>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/machines.h"
#include "persistence/preferences.h"
#include "shell/resources/dialog_templates.h"
#include "shell/resources/menu_template.h"
#include "strategy/card_text.h"
#include "tests/persistence_test_files.h"
#include "tests/strategy_test_helpers.h"
#include "tests/trainer_fixture.h"
#include "trainer/analysis/hold_naming.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/practice/practice_window.h"
#include "trainer/review/review_window.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/mistake_record.h"
#include "trainer/text/numbers_text.h"

namespace zarvik {
namespace {

using namespace test::trainer_play;
namespace fs = std::filesystem;

// Both names are relative, so they resolve against the current folder, the same one
// closeGameFolderToOthers closes.
constexpr std::string_view recordFile = "zarvik-mistakes.tsv";
constexpr std::string_view progressFile = "zarvik-practice.tsv";

// A record of `count` good lines, a minute apart, all of one costly deal of Jacks or better.
std::string recordOfLines(std::size_t count) {
    // Bit i of a hold stands for card i, counted from the left. Held 0b10001 keeps cards 1 and 5,
    // the pair of aces; best 0b01111 keeps cards 1 to 4, the four high spades. Denomination 2 is
    // the 25c machine, so the cost of 12.5 coins comes to $3.125.
    trainer::MistakeEntry e{std::chrono::sys_seconds{std::chrono::seconds{1600000000}}, JacksOrBetter, 2, 5, 0,
                            test::cardsOf("As Ks Qs Js Ah"), 0b10001u, 0b01111u, 12.5};
    // The header needs its own newline here, while each line from mistakeLine already ends with
    // one.
    std::string bytes = std::string(trainer::mistakeRecordHeader) + "\n";
    // The time moves on after each line is written, so the first line carries the start time and
    // the record runs from oldest to newest, the order in which a game would append.
    for (std::size_t n = 0; n < count; ++n, e.time += std::chrono::minutes{1}) bytes += *trainer::mistakeLine(e);
    return bytes;
}

// The game's folder entered and read by everyone but written by its owner only, the group too,
// which a user dropped to keeps; the configuration folder open to all.
void closeGameFolderToOthers() {
    // Call this before dropping to another user: changing permissions is for the owner of a
    // folder. The call below replaces the whole set of permissions, so any write permission the
    // group or others had is gone afterwards.
    test::openToOthers(test::configFolder());
    fs::permissions(fs::current_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
}

// The helpers find the two trainer windows by title in the recording platform, which gives null
// for a window that is not open. Those that follow the pointer, such as rows, key and returnKey,
// therefore need the window opened first by its menu command.
class TrainerReviewTest : public TrainerTableTest {
protected:
    platform::RecordingPlatform::ToolWindowRecord* review() { return recorder.toolWindow(trainer::reviewTitle); }
    platform::RecordingPlatform::ToolWindowRecord* practice() { return recorder.toolWindow(trainer::practiceTitle); }
    // Without a canvas this gives an empty text, so a search in it fails as an ordinary
    // expectation that can print what it saw, rather than ending the run.
    std::string figures() const {
        const platform::RecordedView* view = recorder.canvasOf(trainer::reviewTitle, trainer::ReviewWindow::FiguresCanvas);
        return view == nullptr ? "" : view->textContent();
    }
    std::string drill() const {
        const platform::RecordedView* view = recorder.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas);
        return view == nullptr ? "" : view->textContent();
    }
    // A recorded table is a pair: its rows and the sort it is shown in. The window must be open
    // and its table filled once, since the map lookup throws for an unknown table. Tests call this
    // again after each event, so that they read the rows as they then stand.
    const std::vector<platform::TableRow>& rows() {
        return review()->tables.at(trainer::ReviewWindow::MistakesTable).first;
    }
    void key(char c) { practice()->events->keyPressed(platform::characterKey(c)); }
    void returnKey() { practice()->events->keyPressed(platform::Key::Return); }
    // Marks the cards of `hold` kept and everything else thrown away, from the drill's keys.
    void markInDrill(HoldMask hold) {
        // Keys '1' to '5' throw a card away, and a new deal starts with all five kept, so just the
        // clear bits are pressed. For hold 0b01111 that is the single key '5'. Call it once per
        // deal, before the answer is checked.
        for (std::uint32_t i = 0; i < handSize; ++i)
            if (!((hold >> i) & 1u)) key(static_cast<char>('1' + i));
    }
    // Deals, keeps the five cards as dealt, and draws.
    void playKeptWhole() {
        // One call is one whole game: the first press deals, the second draws with nothing thrown
        // away. A winning hand may stop at the double-up offer, which the bet button ends;
        // otherwise the next press would not start a new game.
        send(press(DealButton));
        send(press(DealButton));
        if (state.table.gameState == DoubleOffer) send(press(BetButton));
    }
    // Plays games kept whole until `count` of them were mistakes; their deals, in play order.
    std::vector<trainer::DealAnalysis> playMistakesKeptWhole(std::size_t count) {
        // Each game is analysed between the deal and the draw, and kept in the list when holding
        // all five cards costs something. The list may come back shorter than asked for, so
        // callers check its size before they use it.
        std::vector<trainer::DealAnalysis> made;
        // The cap on games ends the loop for a tick that yields too few mistakes, instead of
        // letting it run for ever.
        for (int game = 0; game < 40 && made.size() < count; ++game) {
            send(press(DealButton));
            const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), tableCards());
            send(press(DealButton));
            if (state.table.gameState == DoubleOffer) send(press(BetButton));
            // The expected pays are floating-point sums, so a hold as good as the best could show
            // a tiny shortfall. The margin of 1e-9 keeps such rounding from counting as a mistake.
            if (deal.shortfall(0b11111u) > 1e-9) made.push_back(deal);
        }
        return made;
    }
};

// What the drill's canvas shows as the deal's cards: the sheet cells drawn at the card places.
std::vector<platform::Rect> drillCells(const platform::RecordedView& view) {
    std::vector<platform::Rect> cells;
    // The source cell on the card sheet says which picture was drawn; where it landed on the
    // canvas does not matter here.
    for (const platform::RecordedPicture& p : view.pictures()) cells.push_back(p.from);
    return cells;
}

// The drill's five cards, read back from the sheet cells drawn (column the rank, row the
// suit); nothing when it does not show five.
std::optional<std::array<CardCode, handSize>> drillCards(const platform::RecordingPlatform& recorder) {
    const auto cells = drillCells(*recorder.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas));
    // A drill with no deal to show, as while it reads or when nothing is left to practise, does
    // not draw five cards, and callers must handle the empty result.
    if (cells.size() != handSize) return std::nullopt;
    std::array<CardCode, handSize> cards{};
    // This turns the sheet's layout back into card codes: a cell whose left edge is 3 cell widths
    // in and whose top is 1 cell height down is rank 3, suit 1. A card thrown away shows its back,
    // whose cell does not give the dealt card, so read the deal before marking any card or after
    // the check.
    for (std::uint32_t i = 0; i < handSize; ++i)
        cards[i] = cardOf(static_cast<std::uint32_t>(cells[i].left / sheetCellWidth),
                          static_cast<std::uint32_t>(cells[i].top / sheetCellHeight));
    return cards;
}

TEST_F(TrainerReviewTest, FiguresAddUpToTheWealthTheGamesMovedWithDoubleUpsOnTheirOwnLine) {
    // A made hand kept whole wins and is offered for doubling; the double-up's result is
    // whatever the shuffle gives, and the review must account for it either way.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.best().kept == 0b11111u && a.best().expectedPay() >= 1; });
    start(tick, "[Prefs]\nDouble=4294967295\n");
    const std::uint32_t wealthBefore = state.table.wealth;
    send(press(DealButton));
    send(press(DealButton));
    ASSERT_EQ(state.table.gameState, DoubleOffer);
    // Read before the double-up is played, because the review counts what the draw paid apart from
    // what the doubling did to it.
    const std::uint32_t firstDrawPaid = state.record.winAmount();
    send(press(DealButton));                                // Double up
    send(Event::keyPress(platform::characterKey('3')));  // picks the third card
    // The pick may leave a further offer standing. Ending it brings the table to Idle, which the
    // next lines need before they change the machine and deal again.
    if (state.table.gameState == DoubleOffer) send(press(BetButton));
    ASSERT_EQ(state.table.gameState, Idle);
    // To the dollar machine, and a game kept whole there.
    recorder.dialogScripts.push_back({{FirstDenominationButton + 4, {}}, {platform::okIdentifier, {}}});
    // The script has to be queued before this command, since the dialog it opens takes its choices
    // from there: first the dollar denomination, then OK.
    command(ChooseMachineCommand);
    ASSERT_EQ(centsPerCoin(state.table.denomination), 100u);
    send(press(DealButton));
    send(press(DealButton));
    // Taken before the bet button ends a possible offer, for the same reason as the first draw's
    // pay. The figure is in coins of the dollar machine, not in money.
    const std::uint32_t secondDrawPaid = state.record.winAmount();
    if (state.table.gameState == DoubleOffer) send(press(BetButton));
    ASSERT_EQ(state.table.gameState, Idle);

    command(SessionReportCommand);
    ASSERT_NE(review(), nullptr);
    EXPECT_FALSE(review()->spec.takesKeyboard) << "the review never takes the keyboard from the table";
    // In cents: one coin on the 25c machine and one on the dollar machine make 125, the $1.25
    // expected below.
    const double bet = 25 + 100;
    // Wealth has already lost the bets, so adding them back gives all that was paid out. If wealth
    // went from 10000 to 9900, the games paid 9900 - 10000 + 125 = 25 cents. The cast comes first
    // because an unsigned subtraction would wrap whenever wealth fell.
    const double actual = static_cast<double>(state.table.wealth) - wealthBefore + bet;
    // Each draw is turned from coins into cents at its own machine's rate before adding, since one
    // coin is worth 25 on the first and 100 on the second.
    const double draws = firstDrawPaid * 25.0 + secondDrawPaid * 100.0;
    const std::string text = figures();
    EXPECT_TRUE(someLineHas(text, {"Games played", "2"})) << text;
    EXPECT_TRUE(someLineHas(text, {"Money bet", "$1.25"})) << text;
    EXPECT_TRUE(someLineHas(text, {"Draws paid", trainer::moneyText(draws), trainer::percentText(draws / bet)})) << text;
    // What is left of the payout after the draws is the double-up's result. The plus sign is added
    // here for a gain alone; an even result is expected without one.
    EXPECT_TRUE(someLineHas(text, {"Double-ups", (actual > draws ? "+" : "") + trainer::moneyText(actual - draws)}))
        << text;
    EXPECT_TRUE(someLineHas(text, {"Actual return", trainer::moneyText(actual), trainer::percentText(actual / bet)}))
        << text;
}

TEST_F(TrainerReviewTest, ThePictureFollowsTheSessionAndMarksTheMistakes) {
    // A shortfall above 0.05 coins leaves a visible gap between the two expectation lines compared
    // below.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 0.05; });
    start(tick);
    command(SessionReportCommand);
    playKeptWhole();  // a mistake
    const auto& plot = review()->plots.at(trainer::ReviewWindow::SessionPlot);
    // Three lines and a fourth series of bare markers, one for each mistake.
    ASSERT_EQ(plot.series.size(), 4u);
    // Each line starts with a point before any game, so one game gives two points and two games
    // give three.
    for (std::size_t s = 0; s < 3; ++s) EXPECT_EQ(plot.series[s].points.size(), 2u) << plot.series[s].name;
    ASSERT_EQ(plot.series[3].points.size(), 1u);
    EXPECT_TRUE(plot.series[3].markersOnly);
    // The x axis counts games, with 0 for the start, so the first game's mistake is marked at 1.
    EXPECT_EQ(plot.series[3].points[0].x, 1);
    EXPECT_DOUBLE_EQ(plot.series[3].points[0].y, plot.series[1].points[1].y) << "marked on the line of the holds played";
    // Perfect play's expectation lies above that of the hold played, by the mistake's cost.
    const auto deal = analysisOf(JacksOrBetter, 1, 1, firstDeal(tick, JacksOrBetter));
    // The shortfall is in coins and the plot in dollars: 0.4 coins at 25 cents come to 0.4 * 25 /
    // 100 = 0.10.
    EXPECT_NEAR(plot.series[2].points[1].y - plot.series[1].points[1].y, deal.shortfall(0b11111u) * 25 / 100, 1e-9);
    // It follows the play live.
    playKeptWhole();
    EXPECT_EQ(review()->plots.at(trainer::ReviewWindow::SessionPlot).series[0].points.size(), 3u);
    EXPECT_TRUE(someLineHas(figures(), {"Games played", "2"})) << figures();
}

TEST_F(TrainerReviewTest, TheMistakesSortByAnyColumnCostliestFirstByDefault) {
    start(3);
    command(SessionReportCommand);
    // Keep every deal whole until several of them were mistakes of different costs.
    for (int game = 0; game < 40 && rows().size() < 4; ++game) playKeptWhole();
    ASSERT_GE(rows().size(), 4u);
    // Both helpers read the rows anew on each call, so one helper serves before and after a click.
    // They see the text the player sees, which is then turned back into numbers.
    auto column = [&](int c) {
        std::vector<std::string> cells;
        for (const auto& row : rows()) cells.push_back(row.cells[static_cast<std::size_t>(c)].plain());
        return cells;
    };
    auto costs = [&] {
        std::vector<double> values;
        for (const std::string& cell : column(static_cast<int>(trainer::ReviewColumn::Coins))) values.push_back(std::stod(cell));
        return values;
    };
    // The second half of the recorded pair is the sort mark: the column, and whether it runs from
    // highest to lowest.
    EXPECT_EQ(review()->tables.at(trainer::ReviewWindow::MistakesTable).second,
              (platform::TableSort{static_cast<int>(trainer::ReviewColumn::Money), true}));
    // The table is sorted by money but checked by coins. The two orders agree because this session
    // stays on one denomination, where money is coins times a fixed rate.
    const std::vector<double> byMoney = costs();
    // Ascending when read backwards means descending when read forwards, and equal neighbours are
    // allowed.
    EXPECT_TRUE(std::is_sorted(byMoney.rbegin(), byMoney.rend())) << "highest first";
    // A click on "Game" sorts by the game, latest first; a second click turns it round.
    const int game = static_cast<int>(trainer::ReviewColumn::Game);
    // A click on a column other than the current one sorts it from the highest down.
    review()->events->tableSortAsked(trainer::ReviewWindow::MistakesTable, game);
    std::vector<int> numbers;
    for (const std::string& cell : column(game)) numbers.push_back(std::stoi(cell));
    EXPECT_TRUE(std::is_sorted(numbers.rbegin(), numbers.rend()));
    // The same column clicked again flips its direction, which the sort mark shows as false for
    // descending.
    review()->events->tableSortAsked(trainer::ReviewWindow::MistakesTable, game);
    numbers.clear();
    for (const std::string& cell : column(game)) numbers.push_back(std::stoi(cell));
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(review()->tables.at(trainer::ReviewWindow::MistakesTable).second, (platform::TableSort{game, false}));
    // The cost in coins, lowest first after a second click.
    const int coins = static_cast<int>(trainer::ReviewColumn::Coins);
    review()->events->tableSortAsked(trainer::ReviewWindow::MistakesTable, coins);
    // The first of the two clicks moves the sort to the coins column, highest first, and the
    // second turns it round.
    review()->events->tableSortAsked(trainer::ReviewWindow::MistakesTable, coins);
    const std::vector<double> lowestFirst = costs();
    EXPECT_TRUE(std::is_sorted(lowestFirst.begin(), lowestFirst.end()));
}

TEST_F(TrainerReviewTest, RecordedMistakesAreTheGamesLinesWithTheirCostsInTheFile) {
    // With this preference set, the menu item must be checked from the start, without the command
    // being given.
    start(3, "[Trainer]\nRecordMistakes=1\n");
    EXPECT_TRUE(recorder.menuItemChecked(RecordMistakesCommand));
    std::vector<trainer::DealAnalysis> mistakes;
    for (int game = 0; game < 30 && mistakes.size() < 3; ++game) {
        send(press(DealButton));
        // The analysis must be taken now: the draw replaces the three cards thrown away, after
        // which the table no longer shows the deal that was judged.
        const auto deal = analysisOf(JacksOrBetter, 1, paidMeter(), tableCards());
        // Kept from the keyboard: the first two cards only.
        for (char k : {'3', '4', '5'}) send(Event::keyPress(platform::characterKey(k)));
        send(press(DealButton));
        if (state.table.gameState == DoubleOffer) send(press(BetButton));
        // 0b00011 is the hold that the keys '3', '4' and '5' leave: cards 1 and 2.
        if (deal.shortfall(0b00011u) > 1e-9) mistakes.push_back(deal);
    }
    ASSERT_EQ(mistakes.size(), 3u);
    // The file itself is read back while the game still runs, so each line has to be on disk by
    // the end of its game.
    const trainer::MistakeRecord record = trainer::readMistakeRecord();
    ASSERT_EQ(record.status, trainer::MistakeRecordStatus::Ok);
    EXPECT_EQ(record.damagedLines, 0u);
    ASSERT_EQ(record.entries.size(), mistakes.size());
    for (std::size_t i = 0; i < mistakes.size(); ++i) {
        const trainer::MistakeEntry& e = record.entries[i];
        EXPECT_EQ(e.variation, JacksOrBetter);
        EXPECT_EQ(e.denomination, 2u);
        EXPECT_EQ(e.coins, 1u);
        EXPECT_EQ(e.meter, mistakes[i].key.meter);
        EXPECT_EQ(e.cards, mistakes[i].key.cards);
        EXPECT_EQ(e.held, 0b00011u);
        EXPECT_EQ(e.best, mistakes[i].best().kept);
        // Six decimals round by at most half of the last place, 5e-7. A cost of 0.1234567 is
        // written as 0.123457, which is off by 3e-7.
        EXPECT_NEAR(e.cost, mistakes[i].shortfall(0b00011u), 5e-7) << "six decimals";
    }
    std::ifstream in{std::string(recordFile)};
    std::string first;
    std::getline(in, first);
    // The header is spelled out rather than taken from mistakeRecordHeader, so a change to the
    // format's first line shows up here.
    EXPECT_EQ(first, "# zarvik mistakes 2");
}

TEST_F(TrainerReviewTest, WithRecordMistakesOffNoFileAppears) {
    // Advice and warnings are on, to show that neither of them starts a record by itself.
    start(3, "[Trainer]\nAdviceWindow=1\nWarn=1\n");
    for (int game = 0; game < 5; ++game) playKeptWhole();
    command(SessionReportCommand);
    // The views that read the files are opened too, since looking for a record must not create
    // one.
    review()->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
    command(PractiseCommand);
    practice()->events->choiceMade(trainer::PracticeWindow::SourceChoice, 1);
    EXPECT_FALSE(fs::exists(recordFile));
    EXPECT_FALSE(fs::exists(progressFile)) << "the drill was opened, but nothing was practised";
}

TEST_F(TrainerReviewTest, AFolderThatCannotBeWrittenStopsNoGameAndTheReviewSaysSo) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    writeIni("[Trainer]\nRecordMistakes=1\n");
    // The preferences are written before the folder is closed, and the folder is closed before the
    // drop to another user, who could do neither. The game starts after the drop, so all its
    // writes are tried without the owner's rights.
    closeGameFolderToOthers();
    test::AsUnprivilegedUser nobody;
    if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any folder, and cannot drop to nobody";
    start(tick);
    playKeptWhole();
    playKeptWhole();
    EXPECT_EQ(state.record.gameNumber(), 2u) << "both games were played";
    // The folder can still be entered and read, so this lookup works and the answer means that no
    // file was made.
    EXPECT_FALSE(fs::exists(recordFile));
    // The games go on without a word about the failed write; the review is where the player learns
    // of it.
    command(SessionReportCommand);
    EXPECT_NE(figures().find("The record of mistakes cannot be kept"), std::string::npos) << figures();
}

// A record beyond its kept size in a folder where the trim cannot make its new file: the
// trim fails, and recording goes on by appends, which the file takes.
TEST_F(TrainerReviewTest, ARecordThatCannotBeTrimmedIsStillAppendedTo) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    writeIni("[Trainer]\nRecordMistakes=1\n");
    // One line beyond the kept size is enough to make a trim due when the game starts.
    const std::string lines = recordOfLines(trainer::mistakeRecordKeptLines + 1);
    test::writeFile(std::string(recordFile), lines);
    // The file is open to all while its folder is not. Appending needs write permission on the
    // file, but making a new file needs it on the folder, so the first works and the second fails.
    fs::permissions(recordFile, fs::perms::all);
    closeGameFolderToOthers();
    test::AsUnprivilegedUser nobody;
    if (!nobody.ok()) GTEST_SKIP() << "running as root, who may write any folder, and cannot drop to nobody";
    start(tick);
    playKeptWhole();
    const std::string after = test::readFile(std::string(recordFile));
    // The old bytes must stand unchanged at the front of the new content. A trim would have
    // dropped the oldest line, and the comparison would fail from there on.
    ASSERT_EQ(after.compare(0, lines.size(), lines), 0) << "the record was changed, not appended to";
    const trainer::MistakeRecord record = trainer::readMistakeRecord();
    ASSERT_FALSE(record.entries.empty());
    EXPECT_EQ(record.entries.back().held, 0b11111u) << "the game's mistake was not recorded";
    // The deal is compared as well as the hold, so that the last entry is known to come from this
    // game and not from the prepared lines.
    EXPECT_EQ(record.entries.back().cards, firstDeal(tick, JacksOrBetter));
    command(SessionReportCommand);
    // A failed trim loses nothing, so the review must not tell the player that the record cannot
    // be kept.
    EXPECT_EQ(figures().find("cannot be kept"), std::string::npos) << figures();
}

TEST_F(TrainerReviewTest, TheAllSessionsViewListsTheRecordAndItsHabits) {
    // Two earlier mistakes in the record, and a damaged line the review counts and keeps.
    trainer::MistakeEntry a{std::chrono::sys_seconds{std::chrono::seconds{1700000000}}, JacksOrBetter, 2, 5, 0,
                            test::cardsOf("As Ks Qs Js Ah"),
                            0b10001u, 0b01111u, 12.5};
    // The second mistake is on the same deal and against the same best hold, an hour later, but
    // keeps the first ace alone and costs more. The differing hold makes it a habit of its own.
    trainer::MistakeEntry b = a;
    b.time += std::chrono::hours(1);
    b.held = 0b00001u;
    b.cost = 14.0;
    // The header here says 1, while a record made now starts with 2: an earlier record must still
    // be read. The damaged line stands between the good ones, so reading has to go on past it.
    std::ofstream(std::string(recordFile)) << "# zarvik mistakes 1\n"
                                           << *trainer::mistakeLine(a) << "not a line\n"
                                           << *trainer::mistakeLine(b);
    start(3);
    command(SessionReportCommand);
    // The window opens on the present session, and the two mistakes in the file belong to the
    // past.
    EXPECT_TRUE(rows().empty()) << "no mistake in this session yet";
    review()->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
    // The damaged line gets no row; the figures count it instead.
    ASSERT_EQ(rows().size(), 2u);
    // The costlier mistake comes first although it was recorded last, because the default sort is
    // by cost and not by time.
    EXPECT_EQ(rows()[0].cells[static_cast<std::size_t>(trainer::ReviewColumn::Coins)].plain(), "14.0000");
    EXPECT_NE(figures().find("1 damaged line was skipped"), std::string::npos) << figures();
    const platform::RecordedView* habits =
        recorder.canvasOf(trainer::reviewTitle, trainer::ReviewWindow::HabitsCanvas);
    ASSERT_NE(habits, nullptr);
    // The mistake of 14 coins on the 25c machine cost 14 * 0.25 = $3.50. It stands alone with "1
    // time", since the other mistake kept a different hold.
    EXPECT_TRUE(someLineHas(habits->textContent(), {"held over", "1 time", "$3.50"})) << habits->textContent();
    // Enter on a row opens that deal in the drill.
    review()->events->tableRowActivated(trainer::ReviewWindow::MistakesTable, rows()[1].id);
    // Row 1 is the cheaper mistake, `a`, whose machine, coins and cards the checks below expect in
    // the drill.
    ASSERT_NE(practice(), nullptr);
    EXPECT_TRUE(practice()->spec.takesKeyboard);
    EXPECT_NE(drill().find("My mistakes: Jacks or better 25c, 5 coins"), std::string::npos) << drill();
    const platform::RecordedView* canvas = recorder.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas);
    const auto cells = drillCells(*canvas);
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[0], sheetCellFor({a.cards[0], 0, 0}, 0)) << "the deal's cards, as the table's pictures";
    EXPECT_NE(test::readFile(std::string(recordFile)).find("\nnot a line\n"), std::string::npos)
        << "a damaged line stays in the file";
}

// A mistake keeps the lines of the chart it was made against, and All sessions shows them
// whatever chart there is now; a line recorded before lines were kept is named by today's.
TEST_F(TrainerReviewTest, ARecordedMistakeKeepsItsLinesAndAllSessionsShowsThem) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    trainer::MistakeEntry old{std::chrono::sys_seconds{std::chrono::seconds{1700000000}}, JacksOrBetter, 2, 1, 0,
                              test::cardsOf("As Ks Qs Js Ah"), 0b10001u, 0b01111u, 2.5};
    // The two prepared entries differ in cost, 2.5 and 3.5 coins, so that their rows can be told
    // apart later whatever the sort does with them.
    trainer::MistakeEntry kept = old;
    kept.time += std::chrono::hours(1);
    kept.cost = 3.5;
    kept.lines = trainer::RecordedLines{strategy::ChartTier::Basic, "", {41, "A line of an older chart"}, {}};
    std::ofstream(std::string(recordFile)) << trainer::mistakeRecordHeader << "\n"
                                           << *trainer::mistakeLine(old) << *trainer::mistakeLine(kept);
    start(tick, "[Trainer]\nRecordMistakes=1\nAdviceWindow=1\n");
    playKeptWhole();  // a mistake, against the chart made for the table

    const trainer::MistakeRecord record = trainer::readMistakeRecord();
    // The two prepared lines and the one from the game, which is appended and so comes last.
    ASSERT_EQ(record.entries.size(), 3u);
    const trainer::MistakeEntry& made = record.entries.back();
    ASSERT_TRUE(made.lines.has_value()) << "the chart was made before the draw";
    EXPECT_EQ(made.lines->tier, strategy::ChartTier::Basic);
    // The expected names come from the same chart and the same lookup, applied to the cards and
    // holds as recorded. A hold that stands on no line gives nothing.
    const auto held = trainer::lineOfHold(chartOf(JacksOrBetter, 1).chart, made.cards, made.held);
    const auto best = trainer::lineOfHold(chartOf(JacksOrBetter, 1).chart, made.cards, made.best);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(made.lines->best, (trainer::RecordedLine{best->number, best->name}));
    // The hold played may well be missing from the chart, and then an empty RecordedLine is what
    // the file must hold.
    const trainer::RecordedLine heldLine = held ? trainer::RecordedLine{held->number, held->name} : trainer::RecordedLine{};
    EXPECT_EQ(made.lines->held, heldLine);

    command(SessionReportCommand);
    review()->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
    ASSERT_EQ(rows().size(), 3u);
    // Rows are found by their cost, as the place of the game's own mistake depends on the deal.
    // The cost is compared as formatted text, so no two floating-point numbers need to match
    // exactly.
    const auto cell = [&](double coins, trainer::ReviewColumn column) {
        for (const auto& row : rows())
            if (row.cells[static_cast<std::size_t>(trainer::ReviewColumn::Coins)].plain() == trainer::coinsText(coins))
                return row.cells[static_cast<std::size_t>(column)].plain();
        return std::string("no such row");
    };
    EXPECT_EQ(cell(3.5, trainer::ReviewColumn::HeldLine), "line 41: A line of an older chart");
    // An empty recorded line is shown as not on the chart and is not looked up again, even if
    // today's chart has a line for that hold.
    EXPECT_EQ(cell(3.5, trainer::ReviewColumn::BestLine), trainer::notOnTheChart);
    const auto todays = trainer::lineOfHold(chartOf(JacksOrBetter, 1).chart, old.cards, old.best);
    // This entry was recorded without lines, so its name depends on the present chart, and the
    // expectation is worked out from that chart in the same way.
    EXPECT_EQ(cell(2.5, trainer::ReviewColumn::BestLine), todays ? todays->text() : std::string(trainer::notOnTheChart));
}

// A long record is read off the table's thread: the review says so meanwhile, and the table plays on.
TEST_F(TrainerReviewTest, AllSessionsIsReadBesideTheTableAndThenFollowsEachRecordedMistake) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    test::writeFile(std::string(recordFile), recordOfLines(trainer::mistakeRecordKeptLines + 50));
    // From here on background tasks wait until runBackgroundTasks is called, which lets the test
    // look at the windows in between. It is set before the start so that tasks from the start-up
    // wait too.
    recorder.deferBackgroundWork = true;
    start(tick);
    command(RecordMistakesCommand);  // on during the session, so that no trim ran at start-up
    command(SessionReportCommand);
    // Clears whatever the start and the opening of the review have queued. The tasks counted below
    // are then those that choosing All sessions has added.
    recorder.runBackgroundTasks();
    review()->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
    EXPECT_TRUE(rows().empty());
    const platform::RecordedView* habits = recorder.canvasOf(trainer::reviewTitle, trainer::ReviewWindow::HabitsCanvas);
    EXPECT_NE(habits->textContent().find("Reading the record of mistakes..."), std::string::npos) << habits->textContent();
    EXPECT_GT(recorder.pendingBackgroundTasks(), 0u);
    recorder.runBackgroundTasks();
    // The file holds 50 lines more than the kept size, and the view leaves the surplus out.
    ASSERT_EQ(rows().size(), trainer::mistakeRecordKeptLines) << "the newest lines only";

    // A line put in the file behind the game's back is not seen: the record is not read again.
    trainer::MistakeEntry foreign{std::chrono::sys_seconds{std::chrono::seconds{1700000000}}, JacksOrBetter, 2, 5, 0,
                                  test::cardsOf("2c 3d 4h 5s 7c"), 0b10001u, 0b01111u, 99};
    // It costs 99 coins, far more than the other mistakes, so it would stand at the top of the
    // table if the file were read again.
    std::ofstream(std::string(recordFile), std::ios::app) << *trainer::mistakeLine(foreign);
    playKeptWhole();
    recorder.runBackgroundTasks();
    const trainer::MistakeRecord record = trainer::readMistakeRecord();
    // The game's line is appended after the foreign one, so it is the last entry in the file.
    ASSERT_EQ(record.entries.back().cards, firstDeal(tick, JacksOrBetter)) << "the game's mistake was recorded";
    // The view was already full, so the new mistake must push one row out to keep the count as it
    // was.
    ASSERT_EQ(rows().size(), trainer::mistakeRecordKeptLines) << "one row in, the oldest out";
    const auto cost = [&](std::size_t row) {
        return std::stod(rows()[row].cells[static_cast<std::size_t>(trainer::ReviewColumn::Coins)].plain());
    };
    std::size_t fromThisGame = 0;
    for (std::size_t row = 0; row < rows().size(); ++row) {
        // An exact comparison will do here: 99 and 12.5 have exact values in binary and come back
        // unchanged from their decimal text.
        EXPECT_NE(cost(row), 99.0) << "the line written behind the game's back is shown";
        // Each prepared line costs 12.5 coins, so a row with another cost can only be the game's.
        // The comparison adds 1 for such a row and 0 for the rest.
        fromThisGame += cost(row) != 12.5;
        // Each row is compared with the one above it. This shows that the new row was put in its
        // sorted place, not just added at the end.
        if (row > 0) {
            EXPECT_GE(cost(row - 1), cost(row)) << "out of order at row " << row;
        }
    }
    EXPECT_EQ(fromThisGame, 1u) << "the game's mistake has its row among the record's";
}

TEST_F(TrainerReviewTest, AllSessionsOpenedAgainShowsWhatWasRecordedWhileItWasClosed) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick, "[Trainer]\nRecordMistakes=1\n");
    command(SessionReportCommand);
    review()->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
    EXPECT_TRUE(rows().empty());
    // The window is shut while the mistake is made, so it cannot follow the play and has to catch
    // up when it opens again.
    review()->events->closeAsked();
    playKeptWhole();
    ASSERT_EQ(trainer::readMistakeRecord().entries.size(), 1u);
    command(SessionReportCommand);
    // The chosen view outlives the window: opening the review again does not fall back to the
    // present session.
    EXPECT_EQ(review()->choices.at(trainer::ReviewWindow::ViewChoice), trainer::ReviewWindow::AllSessions);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(TrainerReviewTest, PractiseReadsTheRecordBesideTheTable) {
    test::writeFile(std::string(recordFile), recordOfLines(trainer::mistakeRecordKeptLines + 50));
    recorder.deferBackgroundWork = true;
    start(3);
    command(PractiseCommand);
    ASSERT_NE(practice(), nullptr);
    // The window opens at once with a notice in place of a deal, because the reading task is still
    // held back.
    EXPECT_NE(drill().find("Reading your mistakes..."), std::string::npos) << drill();
    send(press(DealButton));
    EXPECT_EQ(state.table.gameState, Drawing) << "the table plays while the record is read";
    recorder.runBackgroundTasks();
    // Option 0 is the player's own mistakes, which becomes the source now that there are some to
    // practise.
    EXPECT_EQ(practice()->choices.at(trainer::PracticeWindow::SourceChoice), 0);
    EXPECT_NE(drill().find("My mistakes: Jacks or better 25c, 5 coins, 10,000 to practise"), std::string::npos)
        << drill();
}

// Deals answered right twice stay learnt after a restart, and the totals go on.
TEST_F(TrainerReviewTest, PracticeProgressOutlivesTheGame) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick, "[Trainer]\nRecordMistakes=1\n");
    // The drill needs two different deals, so that a learnt one can be told from one still open.
    const std::vector<trainer::DealAnalysis> made = playMistakesKeptWhole(2);
    ASSERT_EQ(made.size(), 2u);

    // Answers on the drill of a recorder, with the deal it shows found among the mistakes made.
    auto answerOn = [&](platform::RecordingPlatform& on, bool right) -> std::size_t {
        // The deal is recognised before any key is pressed, since throwing the first card away
        // would hide its face. The first card alone identifies it, so the tick must give two
        // mistakes whose first cards differ. A result of made.size() means that neither was found.
        const auto cells = drillCells(*on.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas));
        std::size_t shown = made.size();
        for (std::size_t i = 0; i < made.size(); ++i)
            if (cells.size() == 5 && cells[0] == sheetCellFor({made[i].key.cards[0], 0, 0}, 0)) shown = i;
        EXPECT_LT(shown, made.size()) << "the drill shows neither mistake";
        // The expectation above reports a failure but does not stop, so this return keeps the
        // index from running past the end of the list.
        if (shown == made.size()) return shown;
        auto* window = on.toolWindow(trainer::practiceTitle);
        // Keeping all five is a wrong answer by construction: these deals were collected because
        // that hold falls short.
        const HoldMask hold = right ? made[shown].best().kept : 0b11111u;
        for (std::uint32_t i = 0; i < handSize; ++i)
            if (!((hold >> i) & 1u)) window->events->keyPressed(platform::characterKey(static_cast<char>('1' + i)));
        // The first Return checks the answer, the second goes on to the next deal.
        window->events->keyPressed(platform::Key::Return);
        window->events->keyPressed(platform::Key::Return);
        return shown;
    };
    command(PractiseCommand);
    EXPECT_FALSE(fs::exists(progressFile)) << "written before anything was practised";
    const std::size_t learnt = answerOn(recorder, true);
    EXPECT_TRUE(fs::exists(progressFile));
    const std::size_t once = answerOn(recorder, true);
    EXPECT_NE(once, learnt);
    // The deals take turns, so the third answer falls on the first deal again. That is its second
    // right answer, and it is learnt.
    EXPECT_EQ(answerOn(recorder, true), learnt);
    // Now the totals stand at 3 of 4 right. The deal answered wrong here had one right answer
    // before.
    EXPECT_EQ(answerOn(recorder, false), once);
    // Closing ends the first game, and what the second one knows of the practice has to come from
    // the files.
    send(Event(EventKind::CloseRequest));

    // The game again, from its files.
    platform::RecordingPlatform again;
    // State, graphics and button handles are globals that a new process would have fresh. They are
    // cleared by hand, and the new platform is installed before the program runs on it.
    resetProgramState();
    graphics = GraphicsResources{};
    buttonHandles = {};
    again.tick = tick;
    platform::install(again.platform());
    runProgram();
    again.deliver(Event::menuCommand(PractiseCommand));
    ASSERT_NE(again.toolWindow(trainer::practiceTitle), nullptr);
    const auto text = [&] {
        return again.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas)->textContent();
    };
    EXPECT_NE(text().find("1 to practise"), std::string::npos) << text();
    EXPECT_NE(text().find("In total: 3 of 4 right"), std::string::npos) << text();
    // This deal has now been answered right, wrong and right, and the next check finds nothing
    // left. The two right answers need not follow one another, and the first of them was carried
    // over the restart.
    EXPECT_EQ(answerOn(again, true), once) << "the learnt deal came back";
    EXPECT_NE(text().find("No mistakes to practise"), std::string::npos) << text();
    EXPECT_NE(text().find("In total: 4 of 5 right"), std::string::npos) << text();
    again.deliver(Event(EventKind::CloseRequest));
    // `again` ends with this test body, so the platform in use must be switched back to the
    // fixture's recorder first.
    platform::install(recorder.platform());
}

// Everything of the game that a drill must leave alone.
struct GameFiles {
    // The whole content of each file is held, so a change of a single byte shows.
    std::string statistics, preferences, record;
    // These two live in memory: a moved seed would change the deals to come, and a changed wealth
    // would mean that the drill had bet or paid.
    std::uint32_t rngSeed = 0, wealth = 0;
    // The defaulted comparison covers each member, so a field added later is compared without
    // further work.
    bool operator==(const GameFiles&) const = default;
};
GameFiles gameFiles() {
    return {test::readFile("ZARVIK.DAT"), test::readFile(test::configFolder() / "zarvik.ini"),
            test::readFile(std::string(recordFile)), state.table.rngSeed, state.table.wealth};
}

TEST_F(TrainerReviewTest, TheDrillLeavesEveryFileAndTheGamesNextDealAsTheyWere) {
    // Both files are put in place before the start, so the snapshot compares real content.
    writeStatisticsFile();
    writeIni("[Trainer]\nRecordMistakes=1\n");
    start(3);
    const GameFiles before = gameFiles();
    // A copy of the whole state, taken so that the statistics words can be compared after the
    // drill has run.
    const ProgramState table = state;
    command(PractiseCommand);
    ASSERT_NE(practice(), nullptr);
    for (int deal = 0; deal < 12; ++deal) {
        key('1');
        key('3');
        returnKey();  // checks: often wrong, and wrong answers are no play mistakes
        returnKey();  // the next deal
    }
    // Changing the source makes the drill pick deals in another way, so the check covers all three
    // of these sources and not just the first.
    for (int option : {2, 0, 1}) practice()->events->choiceMade(trainer::PracticeWindow::SourceChoice, option);
    practice()->events->closeAsked();
    EXPECT_EQ(practice(), nullptr);
    EXPECT_TRUE(gameFiles() == before);
    EXPECT_EQ(state.record.words, table.record.words);
    // The game's next deal is the one it would have dealt without the drill.
    send(press(DealButton));
    // The expected deal is worked out from the start tick alone. It would differ if the drill had
    // drawn from the game's random numbers.
    for (std::uint32_t i = 0; i < handSize; ++i) EXPECT_EQ(state.slots[i].card, firstDeal(3, JacksOrBetter)[i]);
}

TEST_F(TrainerReviewTest, AllSessionsWithRecordingOffSaysWhyItListsNothing) {
    // A game is played first, but with recording off it leaves nothing for this view to list.
    start(3);
    playKeptWhole();
    command(SessionReportCommand);
    review()->events->choiceMade(trainer::ReviewWindow::ViewChoice, trainer::ReviewWindow::AllSessions);
    const std::string habits =
        recorder.canvasOf(trainer::reviewTitle, trainer::ReviewWindow::HabitsCanvas)->textContent();
    EXPECT_NE(habits.find("Record mistakes off"), std::string::npos) << habits;
}

TEST_F(TrainerReviewTest, AtCheckTheDrillShowsTheWholeDealWithTheHeldAndTheBestHoldsMarked) {
    start(3);
    command(PractiseCommand);
    practice()->events->choiceMade(trainer::PracticeWindow::SourceChoice, 1);  // this machine
    const auto dealt = drillCards(recorder);
    ASSERT_TRUE(dealt.has_value());
    key('2');
    key('4');  // the first, third and fifth cards are kept
    // Keys '2' and '4' turned two cards over, and the cells read back then no longer match the
    // deal.
    EXPECT_NE(drillCards(recorder), dealt) << "before the check the cards thrown away show their backs";
    returnKey();
    EXPECT_EQ(drillCards(recorder), dealt) << "at the check every card shows its face";
    const platform::RecordedView& canvas =
        *recorder.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas);
    const HoldMask best = analysisOf(JacksOrBetter, 1, paidMeter(), *dealt).best().kept;
    // Bits 0, 2 and 4: what is left of all five cards once keys '2' and '4' have cleared bits 1
    // and 3.
    const HoldMask kept = 0b10101u;
    // Each mark stands under its own card.
    for (const auto& [word, hold] : {std::pair{std::string("HELD"), kept}, std::pair{std::string("BEST"), best}}) {
        // Collects one bit for each card that has the word below it. A missing mark, an extra one
        // or one under the wrong card all make the mask differ from the hold.
        HoldMask marked = 0;
        for (const platform::RecordedText& t : canvas.texts()) {
            if (t.text != word) continue;
            // Cards are 90 wide and start every 98 from x = 8, so card i = 2 takes x from 204 up
            // to, but not including, 294. A text that starts in the gap between two cards counts
            // for neither.
            for (std::uint32_t i = 0; i < handSize; ++i)
                if (t.x >= 8 + 98 * static_cast<int>(i) && t.x < 8 + 98 * static_cast<int>(i) + 90) marked |= 1u << i;
        }
        EXPECT_EQ(marked, hold) << word;
    }
}

TEST_F(TrainerReviewTest, MyMistakesComeBackUntilAnsweredRightTwice) {
    // Two mistakes of the session, kept whole where something else was best.
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick);
    const std::vector<trainer::DealAnalysis> made = playMistakesKeptWhole(2);
    ASSERT_EQ(made.size(), 2u);
    command(PractiseCommand);
    ASSERT_NE(practice(), nullptr);
    EXPECT_EQ(practice()->choices.at(trainer::PracticeWindow::SourceChoice), 0) << "the player's mistakes first";
    // Finds the deal by its first card, which must still show its face. After a failure it gives
    // the first mistake, so that the reference returned stays valid and the test can go on to
    // report.
    auto shownDeal = [&]() -> const trainer::DealAnalysis& {
        const auto cells = drillCells(*recorder.canvasOf(trainer::practiceTitle, trainer::PracticeWindow::DealCanvas));
        for (const auto& deal : made)
            if (cells.size() == 5 && cells[0] == sheetCellFor({deal.key.cards[0], 0, 0}, 0)) return deal;
        ADD_FAILURE() << "the drill shows neither mistake";
        return made[0];
    };
    auto answer = [&](bool right) {
        // Looked up before the marking, which may turn the first card over.
        const trainer::DealAnalysis& deal = shownDeal();
        markInDrill(right ? deal.best().kept : 0b11111u);
        returnKey();
        EXPECT_NE(drill().find(right ? "Right" : "Wrong"), std::string::npos) << drill();
        returnKey();
    };
    // Right, wrong, then right twice each: four more deals, and then none is left.
    answer(true);
    answer(false);
    answer(true);
    answer(true);
    answer(true);
    EXPECT_NE(drill().find("No mistakes to practise"), std::string::npos) << drill();
    // With no deal on show there is nothing to check, so the button must be off.
    EXPECT_TRUE(practice()->disabledButtons.at(trainer::PracticeWindow::CheckButton));
    // Two deals with two right answers each make 4, and the one wrong answer makes 5.
    EXPECT_NE(drill().find("This practice: 4 of 5 right"), std::string::npos) << drill();
}

TEST_F(TrainerReviewTest, MyWeakLinesDealsFromTheLinesWhereMistakesCostTheMostAndSaysWhich) {
    const std::uint32_t tick = tickWhere([](const auto& a) { return a.shortfall(0b11111u) > 1e-9; });
    start(tick);
    const std::vector<trainer::DealAnalysis> made = playMistakesKeptWhole(6);
    ASSERT_EQ(made.size(), 6u);
    // The lines their best holds stand on, with what the mistakes there cost: the weak lines.
    const trainer::MachineChart& chart = chartOf(JacksOrBetter, 1);
    // Keyed by the line's index in the chart, counted from 0. Several mistakes on one line add up,
    // and a best hold that stands on no line is left out.
    std::map<std::uint32_t, double> cost;
    for (const auto& deal : made)
        if (const auto place = chart.chart.lineOf(deal.key.cards, deal.best().kept))
            cost[place->line] += deal.shortfall(0b11111u);
    ASSERT_FALSE(cost.empty());
    std::vector<std::pair<double, std::uint32_t>> byCost;
    // Lines that come up in fewer than 1 deal in 10,000 are left out, however much they cost. The
    // expectation has to follow the same rule as the drill.
    for (const auto& [line, coins] : cost)
        if (chart.chart.lines()[line].share >= 1e-4) byCost.push_back({coins, line});
    // The pairs start with the cost, so sorting in reverse puts the costliest line first.
    std::sort(byCost.rbegin(), byCost.rend());
    // At most three lines count as weak. The minimum keeps resize from adding empty entries when
    // there are fewer.
    byCost.resize(std::min<std::size_t>(byCost.size(), 3));

    command(PractiseCommand);
    practice()->events->choiceMade(trainer::PracticeWindow::SourceChoice,
                                   static_cast<int>(trainer::PracticeSource::WeakLines));
    for (int deal = 0; deal < 6; ++deal) {
        const std::string shown = drill();
        const std::size_t at = shown.find("Line ");
        ASSERT_NE(at, std::string::npos) << "it says which line the deal drills\n" << shown;
        const std::uint32_t line = static_cast<std::uint32_t>(std::stoul(shown.substr(at + 5))) - 1;
        EXPECT_TRUE(std::any_of(byCost.begin(), byCost.end(), [&](const auto& weak) { return weak.second == line; }))
            << "line " << line + 1 << " is not among the costliest\n" << shown;
        EXPECT_NE(shown.find("mistake"), std::string::npos) << shown;
        const auto cards = drillCards(recorder);
        ASSERT_TRUE(cards.has_value());
        // Naming a line is not enough: the chart is asked what it would play on these five cards,
        // and that must be the very line the drill named.
        const auto play = chart.chart.playOf(*chart.holds, *cards);
        ASSERT_TRUE(play.place.has_value());
        EXPECT_EQ(play.place->line, line) << "the deal is one the line plays";
        // Nothing is thrown away, so the answer is to keep all five. Right or wrong, the second
        // Return brings the next deal.
        returnKey();
        returnKey();
    }
}

TEST_F(TrainerReviewTest, CloseCallsAreNearTiesOrExceptionsToTheChart) {
    start(3);
    command(PractiseCommand);
    practice()->events->choiceMade(trainer::PracticeWindow::SourceChoice, 2);
    for (int deal = 0; deal < 12; ++deal) {
        const auto dealt = drillCards(recorder);
        ASSERT_TRUE(dealt.has_value());
        const std::array<CardCode, handSize>& cards = *dealt;
        const auto analysis = analysisOf(JacksOrBetter, 1, paidMeter(), cards);
        // The holds are ranked best first, so this is the gap between the best and the runner-up,
        // in coins. Pays of 0.82 and 0.75 are 0.07 apart and count as close.
        const bool close = analysis.ranked[0].expectedPay() - analysis.ranked[1].expectedPay() < 0.1;
        // An exception may have a clear best hold, so a wide gap alone does not make a deal wrong
        // for this source.
        const bool exception = trainer::readDeal(chartOf(JacksOrBetter, 1), analysis.key).exception;
        EXPECT_TRUE(close || exception) << "neither a close call nor an exception to the chart";
        returnKey();
        returnKey();
    }
}

TEST_F(TrainerReviewTest, AHighWarningThresholdHidesNoMistakeFromTheRecordOrTheReview) {
    // A mistake too small for a one-coin threshold to warn about.
    const std::uint32_t tick = tickWhere([](const auto& a) {
        const double lost = a.shortfall(0b11111u);
        return lost > 0.01 && lost < 1;
    });
    // A loss of 0.4 coins, say, is under the one-coin threshold of WarnAbove, so no question is
    // asked, yet it must reach both the file and the review.
    start(tick, "[Trainer]\nWarn=1\nWarnAbove=1\nRecordMistakes=1\n");
    playKeptWhole();
    EXPECT_EQ(recorder.entries({"question"}).size(), 0u) << "below the threshold the check does not ask";
    EXPECT_EQ(trainer::readMistakeRecord().entries.size(), 1u) << "but the record keeps every mistake";
    command(SessionReportCommand);
    EXPECT_NE(figures().find("1 mistake"), std::string::npos) << figures();
    EXPECT_EQ(rows().size(), 1u) << "the review lists what it counts";
}

// The review puts a newly recorded mistake into the sorted table without sorting it again.
TEST(ReviewedMistakes, TheNewestGoesWhereASortOfThemAllPutsIt) {
    // Ties in every column, the newest among them.
    std::vector<trainer::ReviewedMistake> all;
    const auto cards = test::cardsOf("As Ks Qs Js Ah");
    for (std::uint32_t i = 0; i < 9; ++i) {
        // The remainders repeat values across the nine entries. The last, i = 8, has the time of
        // entries 0 and 4 and the cost, 1.0, of entries 2 and 5, so its place depends on how ties
        // are settled.
        trainer::MistakeEntry e{std::chrono::sys_seconds{std::chrono::seconds{1700000000 + 60 * (i % 4)}},
                                i % 2 == 0 ? JacksOrBetter : 1u,
                                i % 3,
                                1 + i % 2,
                                0,
                                cards,
                                i % 3,
                                (i + 1) % 4,
                                0.5 * (i % 3)};
        all.push_back({0, e});
    }
    // Holds get one of two names, so the columns that sort by line name are full of ties as well.
    const trainer::HoldNamer lineName = [](const trainer::MistakeEntry&, HoldMask hold) {
        return "line " + std::to_string(hold % 2);
    };
    for (int column = 0; column < trainer::reviewColumnCount; ++column) {
        for (const bool descending : {true, false}) {
            const auto by = static_cast<trainer::ReviewColumn>(column);
            std::vector<trainer::ReviewedMistake> sorted(all.begin(), all.end() - 1);
            // Everything but the newest is sorted first, as the table stands before a mistake
            // comes in. placeOfNewest relies on its list being in this same order, with the same
            // column, direction and names.
            trainer::sortMistakes(sorted, by, descending, lineName);
            const std::size_t place = trainer::placeOfNewest(sorted, all.back(), by, descending, lineName);
            // The place may equal the size of the list, which puts the newest at the end.
            sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(place), all.back());
            // The reference result: all nine sorted in one go. The two lists must agree entry by
            // entry, so ties have to be settled alike on both paths.
            std::vector<trainer::ReviewedMistake> expected = all;
            trainer::sortMistakes(expected, by, descending, lineName);
            std::vector<trainer::MistakeEntry> got, wanted;
            for (const auto& m : sorted) got.push_back(m.entry);
            for (const auto& m : expected) wanted.push_back(m.entry);
            EXPECT_EQ(got, wanted) << "column " << column << (descending ? " descending" : " ascending");
        }
    }
}

TEST(TrainerPractice, SomeCloseCallsAreTheChartsOwnExceptions) {
    platform::RecordingPlatform recorder;
    platform::install(recorder.platform());
    // The lambda given to the drill below holds a copy of this handle, so the chart stays alive as
    // long as the window may ask for it.
    const auto chart = sharedChartOf(JacksOrBetter, 5);
    // The window is built without a game behind it: the callbacks stand in for the table, with a
    // five-coin deal on the 25c machine and no mistakes from the session or the record. The
    // dealer's fixed seed gives the same deals on each run.
    trainer::PracticeWindow drill(
        {[] { return std::pair{trainer::DealKey{JacksOrBetter, 5, 0, {}}, 2u}; },
         [] { return std::vector<trainer::MistakeEntry>{}; }, [] { return trainer::MistakeRecord{}; },
         [] { return 100; }, [] { return 0u; }, nullptr, [chart] { return chart; }},
        std::make_unique<trainer::PracticeDealer>(12345));
    drill.open(trainer::PracticeSource::CloseCalls);
    int exceptions = 0;
    for (int deal = 0; deal < 30; ++deal) {
        const auto dealt = drillCards(recorder);
        ASSERT_TRUE(dealt.has_value());
        const std::array<CardCode, handSize>& cards = *dealt;
        // The flag adds 1 for an exception and 0 otherwise. The cards are read before the two
        // Returns, which move on to another deal.
        exceptions += trainer::readDeal(*chart, {JacksOrBetter, 5, 0, cards}).exception;
        drill.keyPressed(platform::Key::Return);
        drill.keyPressed(platform::Key::Return);
    }
    // One close call in three, as the drill's own generator decides.
    EXPECT_GT(exceptions, 3);
    // Of 30 deals about 10 should be exceptions. The bounds accept 4 to 19, wide enough for the
    // dealer's chance and still failing if exceptions hardly ever or nearly always come up.
    EXPECT_LT(exceptions, 20);
    // The window is closed while its platform is still installed. The empty platform then replaces
    // the local recorder, which is about to go out of scope.
    drill.close();
    platform::install(platform::Platform{});
}

}  // namespace
}  // namespace zarvik
