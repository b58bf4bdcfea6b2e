// The help topics on playing: a game, the double-up, the casino buttons and the progressive meter.
#include <string>

#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {

// Supplies the bodies of four help topics as HTML strings: ordinary play, the double-up, the
// casino buttons and the progressive meter. Each function is independent, takes no input and
// returns fixed prose, joined only with the results of link, which lead the reader from one topic
// to another. The bodies carry no anchor or topic title of their own and start their headings at
// h3. Amounts, button names and rules are typed into the text, so a change in the game's behaviour
// has to be carried over by hand, often in more than one of these topics.
std::string howToPlayBody() {
    // The sections follow the order of a game: bet, deal, throw away, draw, pay. Links are made
    // from topic constants rather than typed numbers, so the references follow the constants. Each
    // link returns a string, which lets the literals on both sides be joined with +.
    return "<p>Your money is your <b>wealth</b>, shown at the top left of the table; a new player starts with "
           "$20.00. Every machine plays with coins of one value, shown at the top of the table (for example "
           "25c).</p>\n"
           "<h3>Bet</h3>\n"
           "<p>Press <b>Change bet</b> to choose how many coins to bet, from one to five; after five it "
           "starts again at one. The panel shows the bet as Coin amount, and the pay table below the cards "
           "shows what each hand pays for that bet.</p>\n"
           "<h3>Deal</h3>\n"
           "<p>Press <b>Deal cards</b>. The bet, the coins times the coin value, is taken from your wealth, "
           "and five cards are dealt from a freshly shuffled deck. When your wealth is less than the bet, "
           "nothing happens. If the dealt hand already pays, its name appears under the cards.</p>\n"
           "<h3>Throw away cards</h3>\n"
           "<p>Click each card that you want to throw away: it turns face down. Click it again to keep it "
           "after all.</p>\n"
           "<h3>Draw</h3>\n"
           "<p>Press <b>Draw cards</b>. Every face-down card is replaced by a new card from the same deck, "
           "and your final hand is scored. If you mark no card, you keep the hand as dealt. "
           "<b>Reject all</b> throws away all five cards at once and draws five new ones.</p>\n"
           "<h3>The pays</h3>\n"
           "<p>The final hand is paid in coins from the pay table, by its rank and the number of coins bet "
           "(see " + link(PayTablesTopic, "Pay tables") + "). The win, the coins times the coin value, is "
           "added to your wealth at once. On a machine with Double up you may first stake it in the "
           "double-up game (see " + link(DoubleUpTopic, "Double up") + "). A hand that pays nothing loses "
           "the bet.</p>\n"
           "<p>Between games the last hand stays on the table. The hands are described in " +
           link(HandsTopic, "Poker hands") + "; the casino's way of playing in " +
           link(CasinoTopic, "The casino presentation") + ".</p>\n";
}

// Describes the double-up for both presentations together, so the button names go in pairs: Double
// up with YES, Stop with NO. The casino topic describes the same YES and NO buttons and links
// here, so a renamed button touches both texts.
std::string doubleUpBody() {
    // The rules in the list decide the rest of the text. With a King showing, an Ace or the joker
    // wins, another King ties and anything lower loses. The whole win is staked each time, so 10
    // coins doubled twice become 40, and a loss at the second step loses all 20. Check for loss
    // must speak of cards that tie or beat the dealer's, because a tie keeps the win and so is no
    // certain loss.
    return "<p>On a machine with the <b>Double up</b> switch on (File, Choose machine...), a win is not "
           "paid at once. The buttons read <b>Double up</b> and <b>Stop</b>; in the casino presentation the "
           "first and the last DISCARD buttons read <b>YES</b> and <b>NO</b> instead. Stop (or NO) collects "
           "the win. Double up (or YES) stakes the whole win on one card.</p>\n"
           "<p>A new deck is shuffled and five cards are dealt: the dealer's card face up on the left and "
           "four cards face down. Pick one of the four by clicking it. Your card against the dealer's:</p>\n"
           "<ul>\n"
           "<li>higher: the win is doubled;</li>\n"
           "<li>equal: a tie, and you keep the win as it was;</li>\n"
           "<li>lower: the win is lost and the game is over.</li>\n"
           "</ul>\n"
           "<p>Only the rank counts, never the suit. The Two is the lowest card and the Ace the highest; "
           "the joker counts as an Ace.</p>\n"
           "<p>After a win or a tie the double-up is offered again, as often as you like: double again, or "
           "collect with Stop (or NO).</p>\n"
           "<h3>Random pick and Check for loss</h3>\n"
           "<p>While you pick, in the standard presentation, the buttons read:</p>\n"
           "<ul>\n"
           "<li><b>Random pick</b>: picks one of the four cards for you at random.</li>\n"
           "<li><b>Check for loss</b>: looks at the four hidden cards without showing them. If none of "
           "them can tie or beat the dealer's card, the loss is certain: it picks at random at once, and "
           "the game ends. Otherwise it does nothing, and you pick.</li>\n"
           "</ul>\n"
           "<p>In the casino presentation you pick by clicking a card.</p>\n"
           "<p>The panel shows what the win would become if doubled, and counts the double-ups won, lost and "
           "tied (see " + link(StatisticsTopic, "Statistics on the panels") + ").</p>\n";
}

// Covers what differs from ordinary play: money moves from wealth to coins or credits, and back
// only by CASH OUT. Double-up and the panel's counts are left to their own topics through links,
// so their rules are not repeated here.
std::string casinoBody() {
    // The button entries depend on one another through the five-coin limit: with four coins bet,
    // one more Insert or BET ONE deals by itself, whereas with three bet DEAL/DRAW has to be
    // pressed. The same limit appears in the ordinary Bet section and in the progressive topic.
    return "<p>Turn on <b>Casino</b> in File, Preferences... to play the machine as a coin-operated one. The "
           "game and the pays stay the same; the money is handled differently. You bet by putting coins "
           "in, and wins are paid as <b>credits</b> that the machine holds, which you bet again or cash out "
           "into your wealth. Each machine keeps its own credits, also when you choose another machine or "
           "leave the program.</p>\n"
           "<h3>The buttons</h3>\n"
           "<ul>\n"
           "<li><b>Insert</b>: puts one coin from your wealth into the machine as a bet. Your wealth must "
           "hold at least one coin's value.</li>\n"
           "<li><b>BET ONE</b>: bets one of your credits.</li>\n"
           "<li><b>PLAY MAX</b>: bets five credits and deals. It needs at least five credits; coins you had "
           "already put in go back to the credits.</li>\n"
           "<li><b>DEAL/DRAW</b>: deals with the coins bet so far, and after the deal draws new cards for "
           "the ones you threw away. The fifth coin bet, by Insert or BET ONE, deals by itself.</li>\n"
           "<li><b>DISCARD</b>: one under each card; marks the card above it to be thrown away, or keeps "
           "it again. Clicking the card does the same.</li>\n"
           "<li><b>YES</b> and <b>NO</b>: on a machine with Double up, after a win, the first and the last "
           "DISCARD buttons ask whether to double up: YES starts the double-up game, NO takes the win into "
           "the credits (see " + link(DoubleUpTopic, "Double up") + ").</li>\n"
           "<li><b>CASH OUT</b>: moves all your credits back into your wealth, as money.</li>\n"
           "</ul>\n"
           "<p>The casino panel counts in coins; see " + link(StatisticsTopic, "Statistics on the panels") +
           ".</p>\n";
}

// Explains the meter in terms of buttons from both presentations, so the names here have to match
// those in the other topics.
std::string progressiveBody() {
    // Separates three things that are easily confused: growing, paying and resetting. Growth
    // follows the coins bet on every machine, so two PLAY MAX games and one three-coin deal add 5
    // + 5 + 3 = 13. Payment needs the switch and a five-coin Royal flush. The reset comes with
    // collecting that win, not with the hand itself, which is why a win lost in the double-up
    // leaves the meter standing.
    return "<p>Every machine has a progressive meter, counted in coins. It grows with every coin bet on the "
           "machine: Deal cards adds the coins bet, and in the casino presentation Insert and BET ONE add "
           "one each and PLAY MAX adds five.</p>\n"
           "<p>On a machine with the <b>Progressive</b> switch on (File, Choose machine...), a <b>Royal flush "
           "with five coins bet</b> pays the pay table's amount plus the whole meter. When that win is "
           "collected, the meter starts again from zero. If you lose such a win in the double-up game, the "
           "meter keeps its value for the next five-coin Royal flush. A Royal flush with fewer than five coins "
           "pays the pay table's amount only and leaves the meter alone. The panel shows the meter added to "
           "the Royal flush pay: on the standard table when five coins are bet, on the casino table always in "
           "the five-coin column.</p>\n"
           "<p>A machine without Progressive shows no meter and pays none: its meter still grows with the "
           "bets, but a Royal flush there pays the pay table's amount only and leaves the meter as it is. "
           "Progressive is a switch of the machine: a machine with it is a machine of its own, with its own "
           "meter and statistics.</p>\n"
           "<p>Reset stats and Reset machine set the meter back to zero (see " +
           link(MenuTopic, "Menu commands") + ").</p>\n";
}

}  // namespace zarvik::help
