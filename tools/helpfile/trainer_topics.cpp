// The help topic on the strategy trainer: the Trainer menu, the advice window, the
// warning, the hint and the session report.
#include <string>

#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"
#include "trainer/text/advice_text.h"

namespace zarvik::help {

std::string trainerBody() {
    return "<p>Zarvik knows the exact value of every way to play a deal: for each choice of cards to keep, "
           "the coins it pays on average over every possible draw, at the pay table of the coins you bet and "
           "with the progressive meter on a five-coin Royal flush. The <b>Trainer</b> menu puts this at the "
           "table. With its two check items off and the advice window closed, the game is played exactly as "
           "without it.</p>\n"
           "<h3>Advice window</h3>\n"
           "<p>Trainer, <b>Advice window</b> opens a small window beside the table, titled \"Zarvik "
           "trainer\"; choose it again, or close the window, to put it away. The keyboard stays with the "
           "table. After every step of play it shows:</p>\n"
           "<ul>\n"
           "<li><b>During a deal</b>: the best holds, at least " + std::to_string(trainer::listedHolds) +
           " and more while they are as good as the last one listed, each with its cards (\"--\" for a card "
           "thrown away), its average pay in coins and its value in money. The cards you have marked now are "
           "shown with \"&gt;\", with how much they fall short of the best.</li>\n"
           "<li><b>After the draw</b>: what you held, the best hold, and what the difference cost you; 0 "
           "when you held right.</li>\n"
           "<li><b>When a win is offered for doubling</b>: the exact chances of winning, tying and losing a "
           "double-up, and what doubling once is worth on average against stopping (see " +
           link(DoubleUpTopic, "Double up") + ").</li>\n"
           "<li><b>Between games</b>: the return of the machine with perfect play, at your bet and with "
           "the meter as it stands, and at five coins.</li>\n"
           "</ul>\n"
           "<p>The figures are worked out beside the game, which never waits for them; they appear when "
           "ready. Where the window stands is kept for the next start.</p>\n"
           "<h3>Warn before a mistake</h3>\n"
           "<p>With Trainer, <b>Warn before a mistake</b> checked, a draw (Draw cards, DEAL/DRAW, or "
           "Reject all, which keeps nothing) that keeps cards worth less than the best hold asks first, in "
           "a box titled \"Strategy check\" that names both holds and their values. <b>Draw anyway</b> "
           "draws as if nothing had been asked; <b>Change hold</b> (or Escape) leaves everything as it "
           "was, so you can mark other cards.</p>\n"
           "<h3>Hint</h3>\n"
           "<p>During a deal, Trainer, <b>Hint</b> or the H key marks the best hold for you: the cards to "
           "throw away turn face down, the others face up, as if you had clicked them. Where several holds "
           "are equally good, it keeps the most cards. At any other time it does nothing.</p>\n"
           "<h3>Session report</h3>\n"
           "<p>Trainer, <b>Session report...</b> sums up the games played since Zarvik started: the games, "
           "the coins bet and the coins won by the final hands (a double-up does not change them), your "
           "return in percent, the return that perfect play would have had on the same deals, and the "
           "number of mistakes with their cost in coins and money. Resetting the statistics does not "
           "change it.</p>\n";
}

}  // namespace zarvik::help
