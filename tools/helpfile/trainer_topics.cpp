// The help topic on the strategy trainer: the Trainer menu, the advice beside the table,
// the Strategy check, the hint, the options and the session report.
#include <string>

#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"
#include "trainer/at_table/trainer_settings.h"
#include "trainer/text/advice_text.h"

namespace zarvik::help {

namespace {

// The Options dialog's choices, as their labels read without the mnemonic mark.
template <typename Choices>
std::string choiceList(const Choices& choices) {
    std::vector<std::string> labels;
    for (const auto& choice : choices) {
        std::string label(choice.label);
        std::erase(label, '&');
        labels.push_back("<b>" + escape(label) + "</b>");
    }
    return joinWithOr(labels);
}

}  // namespace

std::string trainerBody() {
    return "<p>Zarvik knows the exact value of every way to play a deal: for each choice of cards to keep, "
           "the coins it pays on average over every possible draw, at the pay table of the coins you bet and "
           "with the progressive meter on a five-coin Royal flush. The <b>Trainer</b> menu puts this at the "
           "table. With its check items off and the advice hidden, the game is played exactly as without "
           "it.</p>\n"
           "<h3>Advice window</h3>\n"
           "<p>Trainer, <b>Advice window</b> shows the advice in a panel right of the table, inside the "
           "game's window, which grows to the right to make room; choose it again to put it away. The "
           "table itself stays where it is and is never covered, and the keyboard stays with the table. "
           "On a screen too narrow for the panel at the text size chosen, its text is made smaller. After "
           "every step of play it shows:</p>\n"
           "<ul>\n"
           "<li><b>During a deal</b>: the best holds, at least " + std::to_string(trainer::listedHolds) +
           " and more while they are as good as the last one listed, each with its cards (\"--\" for a card "
           "thrown away, suits in the colours of the cards), its average pay in coins and its value in "
           "money. The cards you have marked now are shown with \"&gt;\", with how much they fall short of "
           "the best. A click on a hold in the list marks it on the table.</li>\n"
           "<li><b>After the draw</b>: what you held, the best hold, and what the difference cost you; 0 "
           "when you held right.</li>\n"
           "<li><b>When a win is offered for doubling</b>: the exact chances of winning, tying and losing a "
           "double-up, the money of each, and what doubling once is worth on average against stopping. Once "
           "the dealer's card shows, the chances are those against that card, compared as the game compares "
           "cards: the joker ranks with the aces, and a deuce is low even where it is wild (see " +
           link(DoubleUpTopic, "Double up") + ").</li>\n"
           "<li><b>Between games</b>: the return of the machine with perfect play, at your bet and with "
           "the meter as it stands, and at five coins.</li>\n"
           "</ul>\n"
           "<p>The figures are worked out beside the game, which never waits for them; they appear when "
           "ready, normally with the last card of the deal.</p>\n"
           "<h3>Warn before a mistake</h3>\n"
           "<p>With Trainer, <b>Warn before a mistake</b> checked, a draw (Draw cards, DEAL/DRAW, or "
           "Reject all, which keeps nothing) that keeps cards worth less than the best hold, by more than the "
           "threshold set in the options, asks first, in a box titled \"Strategy check\" that stands clear "
           "of the cards. It shows both holds, their values and the shortfall in coins and money, and the "
           "advice marks the hold asked about. <b>Draw anyway</b> (D) draws as if nothing had been asked; "
           "<b>Change hold</b> (Return or Escape) leaves everything as it was, so you can mark other "
           "cards.</p>\n"
           "<h3>Hint</h3>\n"
           "<p>During a deal, Trainer, <b>Hint</b> or the H key marks the best hold for you: the cards to "
           "throw away turn face down, the others face up, as if you had clicked them. At any other time it "
           "does nothing.</p>\n"
           "<h3>Session report</h3>\n"
           "<p>Trainer, <b>Session report...</b> sums up the games played since Zarvik started, in money so "
           "that machines of different coins add up: the money bet, what the final hands paid and, on a "
           "line of its own, what double-ups added or took away; your actual return; the expected return of "
           "the holds you played and of perfect play on the same deals; your luck (the actual return less "
           "the expected return of your holds); and the cost of your mistakes. Resetting the statistics "
           "does not change it.</p>\n"
           "<h3>Options</h3>\n"
           "<p>Trainer, <b>Options...</b> sets what counts as a mistake for the warning (" +
           choiceList(trainer::warningChoices) + "), the size of the advice's text (" +
           choiceList(trainer::textSizeChoices) + "; Normal is the size of your desktop's text), and whether "
           "holds that are exactly as good are listed as zarvik-odds lists them (the one with the smaller "
           "variance first, then the one keeping more cards) or in the order of their cards on the table. "
           "OK keeps them for the next start.</p>\n";
}

}  // namespace zarvik::help
