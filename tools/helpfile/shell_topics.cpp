// The help topics on the window around the game: the panels, the menu commands and Get more cash.
#include <string>
#include <vector>

#include "engine/cash_prizes.h"
#include "engine/machines.h"
#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {
namespace {

// Builds the HTML text of three help topics: the statistics tables, the menu commands and the cash
// prizes. The three bodies share no state, and each call returns a new string, a fragment of
// paragraphs, subheadings and lists that stands below the topic's own heading. Coin values and
// prizes are read from the engine's tables, so the text follows a change there. The other numbers,
// labels and messages are typed in and have to be changed by hand. denominationList feeds
// menuBody, and prizeList feeds moreCashBody.
std::string denominationList() {
    std::string out;
    for (std::size_t i = 0; i < denominations.size(); ++i) {
        // The separator goes in front of an item, so a single entry gets none and an empty table
        // gives an empty string. With three entries, i = 1 adds ", " and i = 2 adds " and ",
        // because 2 + 1 equals the size.
        if (i > 0) out += i + 1 == denominations.size() ? " and " : ", ";
        // Both labels go through escape before they join the markup, since a raw ampersand or
        // less-than sign in a label would be read as HTML.
        out += escape(denominations[i].dialogLabel) + " (" + escape(denominations[i].panelLabel) + ")";
    }
    return out;
}

// "$5, $10 ... and $1000", from the prize table.
std::string prizeList() {
    std::string out;
    for (std::size_t i = 0; i < cashPrizes.size(); ++i) {
        // Joined as in denominationList: nothing before the first prize, and " and " only before
        // the last.
        if (i > 0) out += i + 1 == cashPrizes.size() ? " and " : ", ";
        // The table holds cents, and the integer division keeps whole dollars only: 500 gives
        // "$5", and 550 would give "$5" as well.
        out += "$" + std::to_string(cashPrizes[i] / 100);
    }
    return out;
}

}  // namespace

// Reads no table: the labels, the one to five coins, the file name and the rules on what is kept
// or cleared are all typed here, so a change to a panel or to the counting has to be repeated in
// this text.
std::string statisticsBody() {
    // The compiler joins neighbouring literals with nothing between them, so the space that ends a
    // piece is part of the text: without it "They " and "are kept" would run together.
    return "<p>Every machine keeps its own statistics; choosing another machine shows that machine's. They "
           "are kept in the file ZARVIK.DAT beside the program, with the machine's credits and progressive "
           "meter.</p>\n"
           "<h3>The standard table</h3>\n"
           "<ul>\n"
           "<li><b>Wealth</b>: your money.</li>\n"
           "<li><b>Winnings</b>: the last win, in money.</li>\n"
           "<li><b>Coin amount</b>: the coins you bet, one to five.</li>\n"
           "<li><b>Losing Streak</b>: the games lost in a row on this machine.</li>\n"
           "<li><b>Game number</b>: the number of the game in play, or of the next one, on this "
           "machine.</li>\n"
           "<li><b>Double Wins</b>, <b>Double Loss</b> and <b>Double Ties</b>: the double-up games won, "
           "lost and tied on this machine.</li>\n"
           "<li>At the top, the coin value and the variation; under the cards, the name of the hand.</li>\n"
           "<li><b>Double for</b>: on a machine with Double up, what the win would become if doubled.</li>\n"
           "<li>Below, the pay table for the current bet: what each hand pays in money (<b>Pays</b>), and "
           "how often it was the final hand at this bet (<b>Total</b>). The row of the last hand is "
           "white.</li>\n"
           "<li><b>Total</b> counts final hands, in both presentations. For one to four coins it counts them on "
           "this machine and is kept with the machine's statistics. The five-coin totals, and the four-coin "
           "Royal flush and Five wilds, are counted only in memory: over every machine together, whichever is "
           "chosen, they are not cleared by Reset stats or Reset machine, and they start again from 0 each time "
           "Zarvik starts.</li>\n"
           "<li>On the right, on a machine with Double up: for each card rank from 2 to A, how often the "
           "dealer's card (<b>COM</b>) and your card (<b>PLA</b>) had that rank in the double-up game. "
           "These two columns count over all machines and start again from zero each time Zarvik "
           "starts.</li>\n"
           "</ul>\n"
           "<h3>The casino table</h3>\n"
           "<ul>\n"
           "<li><b>Coins</b>: how many coins of this machine your wealth would buy.</li>\n"
           "<li><b>Coins in</b>: the coins bet on the coming or current game.</li>\n"
           "<li><b>Credits</b>: the coins the machine holds for you.</li>\n"
           "<li><b>Winner paid</b>: the last win, in coins.</li>\n"
           "<li><b>Double for</b>: on a machine with Double up, what the win would become if doubled, in "
           "coins.</li>\n"
           "<li>At the top, the coin value and the variation, and the pay table in coins for one to five "
           "coins, with the column of the coins bet marked in red; the row of the last hand is white. Under "
           "the cards, the name of the hand.</li>\n"
           "</ul>\n";
}

// The closing paragraph names again the File commands that are refused during a game, so a command
// added to or renamed in the list above it may need the same change there.
std::string menuBody() {
    // The second argument of link is the wording shown, typed here to match the titles in topics;
    // a renamed title does not reach it by itself.
    return "<h3>The File menu</h3>\n"
           "<ul>\n"
           "<li><b>Choose machine...</b>: choose the variation (see " + link(VariationsTopic, "The six variations") +
           "), the coin value and the two switches <b>Double up</b> (see " + link(DoubleUpTopic, "Double up") +
           ") and <b>Progressive</b> (see " + link(ProgressiveTopic, "The progressive meter") +
           "). The coin values are " + denominationList() + ". Each choice takes effect at once: the table "
           "behind the dialog shows the chosen machine with its own statistics, credits and meter. OK closes "
           "the dialog and stores the choice.</li>\n"
           "<li><b>Get more cash...</b>: for a player with less than one dollar left; see " +
           link(MoreCashTopic, "Get more cash") + ".</li>\n"
           "<li><b>Reset stats</b>: sets the statistics of every machine back to zero, together with its "
           "credits, its coins in and its progressive meter. Your wealth is kept.</li>\n"
           "<li><b>Reset machine</b>: the same for the current machine only.</li>\n"
           "<li><b>Preferences...</b>: <b>General sounds</b> turns the game's sounds on or off; "
           "<b>Flip card sounds</b> adds a click when you mark a card, or pick a card in the double-up, by "
           "clicking it with the mouse; <b>Casino</b> switches to the casino presentation (see " +
           link(CasinoTopic, "The casino presentation") + "). Each change takes effect at once; OK stores "
           "them.</li>\n"
           "<li><b>Card Backs...</b>: choose one of eight card backs; face-down cards show it at once. OK "
           "stores the choice.</li>\n"
           "<li><b>Exit</b>: leaves Zarvik. Your wealth, your options and the statistics are saved.</li>\n"
           "</ul>\n"
           "<h3>The Trainer menu</h3>\n"
           "<p>Advice window, Warn before a mistake, Hint, Session report... and Options...: see " +
           link(TrainerTopic, "The strategy trainer") + ". They work at any time, also during a game.</p>\n"
           "<h3>The Help menu</h3>\n"
           "<ul>\n"
           "<li><b>Contents...</b>: opens this help.</li>\n"
           "<li><b>About...</b>: shows the program's name, Zarvik, and its version.</li>\n"
           "</ul>\n"
           "<p>During a game, from the deal until the game is over, Choose machine..., Get more cash..., "
           "Reset stats, Reset machine, Preferences..., Card Backs... and Exit answer \"Please complete this game first.\" "
           "and do nothing; so does closing the window. Finish the game, then try again.</p>\n";
}

// Only the prize amounts come from a table; the twenty buttons and the one-dollar limit are typed,
// and menuBody states that limit too.
std::string moreCashBody() {
    // prizeList() lands in mid-sentence, so the literal before it ends with a space and the one
    // after it starts with the comma.
    return "<p>When you are nearly broke, with less than one dollar of wealth, File, Get more cash... lets "
           "you win more money. With a dollar or more it answers \"You must have less than one dollar left "
           "to go for more cash.\" Casino credits do not count.</p>\n"
           "<p>The dialog <b>Pick a number</b> shows twenty buttons, numbered 1 to 20. Click one: it shows "
           "your prize, one of " + prizeList() + ", which is added to your wealth. Then "
           "the other buttons turn over one by one and show amounts they might have held. You get one pick "
           "each time the dialog opens; press <b>Done</b> to close it.</p>\n";
}

}  // namespace zarvik::help
