// The help topic on how much money to bring: risk of ruin for a lifetime and for a trip,
// cashback and multi-play, a worked example with the engine's own figures, and the keys of
// the bankroll window.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/machines.h"
#include "strategy/bankroll_report.h"
#include "strategy/bankroll_tables.h"
#include "strategy/prepared_game.h"
#include "strategy/text_forms.h"
#include "strategy/worker_threads.h"
#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {

namespace {

using namespace strategy;

// The example: 9/6 Jacks or better at five quarters a hand, played perfectly.
constexpr std::uint32_t exampleCoins = 5;
// The stake of one hand in dollars: exampleCoins quarters, 5 x 0.25 = 1.25. Nothing ties the two
// constants together, so a change to the coins needs this one changed too. The example's prose
// also spells out "five quarters" and "$1.25".
constexpr double exampleBetDollars = 1.25;
// A fraction, not a percentage: it is added to returnFraction as it stands, and multiplied by 100
// only for printing, where %g turns 1.0 into "1%" with no trailing zeros.
constexpr double exampleCashback = 0.01;
// Counted in bets. workedExample turns it into coins for the engine (1600 x 5 = 8000), while
// dollarsText turns it into money for the reader.
constexpr std::uint32_t exampleBankrollBets = 1600;  // $2,000
// The length of the trip in deals. It equals the bankroll above only in value; the two can be
// changed independently.
constexpr std::uint32_t exampleTripDeals = 1600;
// The smaller bankroll taken on the trip, again in bets: 160 x 5 = 800 coins for the engine.
constexpr std::uint32_t exampleTripBets = 160;       // $200
// Hands a deal in the multi-play figures. The same constant goes into the question and into
// handDeviation, so the quoted deviation belongs to the report it is read from.
constexpr std::uint32_t examplePlays = 5;

// Formats one short figure in printf style. The arguments pass through C varargs, so each must
// have exactly the type its conversion names: a double for %f or %g, never an integer. A literal
// percent sign in the output is written %% in the format.
template <typename... Args>
std::string formatted(const char* format, Args... args) {
    // Room for 63 characters and the terminator; snprintf cuts off anything longer instead of
    // writing past the end, so this suits single figures, not sentences.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

// Rounds to the nearest whole bet, halves away from zero, so 1234.5 counts as 1235. The cast to an
// unsigned type needs a finite value that is not negative.
std::string betsText(double bets) { return withThousands(static_cast<std::uint64_t>(std::llround(bets))) + " bets"; }
// Whole bets, as the window counts them, in whole dollars.
std::string dollarsText(double bets) {
    // Rounds twice on purpose of agreement with betsText: first to whole bets, then the money to
    // whole dollars. For 1001.4 bets that gives 1001 bets and 1251.25, shown as $1,251;
    // multiplying the unrounded bets would give 1251.75 and $1,252, which would not match the bet
    // count printed beside it.
    return "$" + withThousands(static_cast<std::uint64_t>(std::llround(static_cast<double>(std::llround(bets)) * exampleBetDollars)));
}
// Takes a share from 0 to 1 and shows one decimal: 0.1234 becomes "12.3%".
std::string percent(double share) { return formatted("%.1f%%", share * 100); }

// The figures the example quotes, from the same engine as the window.
struct Example {
    BankrollReport single;  // one hand a deal, with cashback
    BankrollReport multi;   // the same on several hands a deal
    BankrollReport trip;    // no cashback, which a trip does not count
};

// Prepares the game and its tables once, then asks three questions of them: single hand,
// multi-play and trip. The question object is reused between calls, so the order of the
// assignments decides which settings each report sees.
Example workedExample() {
    // Declared before the game and the tables, so it is destroyed after them; it is also passed to
    // every later step here.
    WorkerPool pool(hardwareThreads());
    const PreparedGame game(JacksOrBetter, pool);
    // The coin count appears twice, in the pay amounts and as the stake, and both must be the same
    // bet for the returns to come out right.
    const auto tables = prepareBankrollTables(game, payAmounts(JacksOrBetter, exampleCoins, 0), exampleCoins,
                                              PlayStrategy::Perfect, pool);
    // Starts from the question's defaults; the number of hands is left alone for the first report,
    // which is the one-hand case.
    BankrollQuestion question;
    question.cashback = exampleCashback;
    // The engine's bankroll is in coins, so bets are multiplied by the coins of a bet. The braces
    // widen the first factor to 64 bits before the multiplication.
    question.bankroll = std::uint64_t{exampleBankrollBets} * exampleCoins;
    Example example;
    example.single = *bankrollReport(*tables, question, pool);
    // Changes only the hands a deal. Cashback and bankroll carry over, so the differences between
    // single and multi come from multi-play alone.
    question.plays = examplePlays;
    example.multi = *bankrollReport(*tables, question, pool);
    // Puts every setting back to its default, which drops both the 1% cashback and the five hands.
    // Without this the trip report would inherit them, and the text says ruin is certain without
    // cashback on the trip's plot.
    question = {};
    question.bankroll = std::uint64_t{exampleTripBets} * exampleCoins;
    // Only this question sets a trip length; tripRisk and tripBankroll are read from this report
    // alone.
    question.tripRounds = exampleTripDeals;
    example.trip = *bankrollReport(*tables, question, pool);
    return example;
}

}  // namespace

// Runs the engine first and then builds the topic as one string, dropping the figures into fixed
// prose. Each call repeats the whole calculation.
std::string bankrollBody() {
    const Example example = workedExample();
    // Supplies the return, the one-hand deviation and the lifetime figures. The prose fixes what
    // the positions mean: lifetimeBankroll[0] is quoted as the 50% level and [3] as the 1% level,
    // so a reordering of the levels must be followed in the text.
    const StrategyBankroll& single = example.single.chosen;
    // Read at the same 1% position and for the same bankroll as single, so the closing paragraph
    // compares like with like.
    const StrategyBankroll& multi = example.multi.chosen;
    // tripBankroll[2] is quoted as the bankroll that lasts the trip 99% of the time. The same
    // entry is used again for the point where the orange curve reaches 1%, since 99% survival is
    // 1% ruin.
    const StrategyBankroll& trip = example.trip.chosen;
    // Neighbouring literals join before any + applies, and the percent signs in them are plain
    // text because they never pass through formatted. The words around the figures do not adapt:
    // "ruin is certain" without cashback holds only while the example returns 100% or less, and
    // "50%", "1%" and "99%" are typed by hand. The risks are dereferenced, so each report must
    // hold the risk quoted from it. Changing an example constant means rereading these sentences.
    return "<p>Knowing the right play tells you what a machine returns in the long run; it does not tell you how "
           "much money to bring. Even a machine that returns more than it takes swings, and a bankroll that is "
           "too small can be lost before the long run comes. Trainer, <b>Bankroll...</b> works out exactly how "
           "likely that is, for the machine, bet and meter on the table, and follows the table when you change "
           "them.</p>\n"
           "<h3>Risk of ruin</h3>\n"
           "<p>A <b>bet</b> is the whole stake of one hand: the coins bet times the coin value. You are "
           "<b>ruined</b> when you have less left than the next deal stakes. The <b>lifetime</b> risk of ruin "
           "is the chance of that ever happening if you play on for ever. It falls as the bankroll grows, but it "
           "is 100% from any bankroll when the machine returns 100% or less: in time the machine takes it all. "
           "The window says \"certain\" then.</p>\n"
           "<h3>Trips</h3>\n"
           "<p>A <b>trip</b> is a stretch of play of so many deals, such as a weekend. Its risk of ruin is the "
           "chance of being ruined before its last deal, and it is lower than the lifetime risk, as the trip "
           "ends. The window works it out exactly, to within a billionth: trips of up to 10,000 deals of one "
           "hand, 1,000 deals of 10 hands and 5,000 of 3 take about a second. A longer trip with many hands a "
           "deal is \"not worked out\", and a shorter one, or fewer hands, can be. It also gives "
           "the least bankroll that comes through the trip 90%, 95% and 99% of the time.</p>\n"
           "<h3>Reading the plot</h3>\n"
           "<p>Beside or under the figures, the plot shows the risk of ruin (up the side, 0% to 100%) against the "
           "bankroll in dollars (along the bottom). The blue line is the lifetime risk, the orange one the "
           "trip's, and beside a chart a dashed grey line is the lifetime risk of perfect play. The dashed "
           "upright line is your bankroll: where it crosses a curve, read across to that curve's risk from your "
           "bankroll. Each curve falls as the bankroll grows; the further right a curve reaches a low risk, the "
           "more money that risk takes. The bottom runs from $0 to three times the larger of your bankroll and "
           "the trip's 99% bankroll, so that both stand out. <b>Money axis</b> (Alt+X), <b>Logarithmic</b>, "
           "puts the bottom in powers of ten ($100, $1,000, $10,000): then the lifetime curve shows whole, "
           "however far right its small risks lie.</p>\n"
           "<h3>Cashback</h3>\n"
           "<p>Many casinos give back a share of every bet, as points or cash: 0.25% to 1% is common, and some "
           "clubs pay more. Cashback "
           "is added to the machine's return for the lifetime figures, and it can turn a machine returning a "
           "little under 100% into one returning more, where ruin is no longer certain. It is paid after the "
           "trip, so it does not count in a trip's figures.</p>\n"
           "<h3>Multi-play</h3>\n"
           "<p>On a multi-play machine one deal is played on 3, 5, 10, 50 or 100 hands: each hand starts from the "
           "same cards you keep and draws on its own. The hands of a deal win and lose together, so the swings, "
           "and the bankroll you need, grow faster than the stake. The window gives the standard deviation (SD) "
           "per deal and per hand; the trip counts deals, each played on all its hands.</p>\n"
           "<h3>Strategy</h3>\n"
           "<p>The figures are for perfect play, or for following a strategy chart exactly: the chart returns "
           "a little less, and the window shows what that costs in bankroll at each level. A chart that is not "
           "made yet is shown greyed out.</p>\n"
           "<h3>An example</h3>\n"
           "<p>9/6 Jacks or better with five quarters a hand: a bet is $1.25. With perfect play it returns " +
           formatted("%.2f%%", single.returnFraction * 100) + ", so without cashback ruin is certain. With " +
           formatted("%g%%", exampleCashback * 100) + " cashback it returns " +
           formatted("%.2f%%", (single.returnFraction + exampleCashback) * 100) + ", and the lifetime risk of ruin "
           "is 50% from " + betsText(single.lifetimeBankroll[0]) + " (" + dollarsText(single.lifetimeBankroll[0]) +
           ") and 1% from " + betsText(single.lifetimeBankroll[3]) + " (" + dollarsText(single.lifetimeBankroll[3]) +
           "). A bankroll of " + dollarsText(exampleBankrollBets) + " (" + betsText(exampleBankrollBets) +
           ") is lost in the end " + percent(*single.lifetimeRisk) + " of the time.</p>\n"
           "<p>A trip of " + withThousands(exampleTripDeals) + " deals with " + dollarsText(exampleTripBets) + " (" +
           betsText(exampleTripBets) + ") is lost " + percent(*trip.tripRisk) + " of the time; to come "
           "through it 99% of the time takes " + betsText(static_cast<double>(trip.tripBankroll[2])) + " (" +
           dollarsText(static_cast<double>(trip.tripBankroll[2])) + "). On the plot of this trip, the dashed "
           "line of your " + dollarsText(exampleTripBets) + " meets the orange curve at " + percent(*trip.tripRisk) +
           ", and the orange curve comes down to 1% at " + dollarsText(static_cast<double>(trip.tripBankroll[2])) +
           "; the blue lifetime curve stays at 100% all the way, as ruin is certain without cashback.</p>\n"
           "<p>Played on " + std::to_string(examplePlays) + " hands a deal, the SD of a hand grows from " +
           formatted("%.2f", single.handDeviation(1)) + " to " + formatted("%.2f", multi.handDeviation(examplePlays)) +
           " bets, and a 1% lifetime risk takes " + betsText(multi.lifetimeBankroll[3]) + " (" +
           dollarsText(multi.lifetimeBankroll[3]) + ") instead of " + betsText(single.lifetimeBankroll[3]) +
           ", while " + dollarsText(exampleBankrollBets) + " is lost " + percent(*multi.lifetimeRisk) +
           " of the time.</p>\n"
           "<h3>The window's keys</h3>\n"
           "<p>The window opens with the bankroll ready to be typed over; the figures follow as you type.</p>\n"
           "<p>The bankroll takes $0.00 to $10,000,000.00, the trip 1 to 1,000,000 deals and the cashback 0% to "
           "20%, in hundredths. While a field holds anything else, it says beside itself what it takes, and "
           "the figures and the plot are gone until it holds a number it takes again; leaving the field puts "
           "back its last good number.</p>\n"
           "<ul>\n"
           "<li><b>Alt+B</b>, <b>Alt+T</b> and <b>Alt+C</b>: the bankroll in dollars, the trip in deals and the "
           "cashback in percent. <b>Up</b> and <b>Down</b> change the number by $100, 100 deals or 0.05%; "
           "<b>Page Up</b> and <b>Page Down</b> by ten times as much.</li>\n"
           "<li><b>Alt+D</b>: the hands a deal, <b>Alt+S</b>: the strategy, and <b>Alt+X</b>: the plot's money "
           "axis; then the arrow keys choose among them. <b>Alt+P</b>, <b>Alt+A</b> and the other underlined letters choose a strategy at "
           "once.</li>\n"
           "<li><b>Tab</b> and <b>Shift+Tab</b> go from one to the next.</li>\n"
           "<li><b>Escape</b> closes the window, and the keyboard goes back to the table. What you typed is "
           "kept for the next time.</li>\n"
           "</ul>\n"
           "<p>The command-line tool zarvik-odds gives the same figures for any pay table: zarvik-odds bankroll "
           "(see its --help).</p>\n";
}

}  // namespace zarvik::help
