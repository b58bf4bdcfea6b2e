// The help topic on playing from the keyboard: every key of the tables, the menus and the trainer.
#include <string>

#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {

// The text is one expression: neighbouring literals are joined by the compiler, while each link is
// a string made at run time and needs a + on both sides. Nothing escapes the result later, so an
// ampersand or angle bracket meant as text must be written as an entity. The keys are fixed prose,
// not read from a key table, and have to be changed here when a binding changes. The sections stay
// separate because keys are reused: Alt+T opens the Trainer menu, but means This machine in the
// drill, the trip in the bankroll window and This session in the review.
std::string keyboardBody() {
    return "<p>Both tables can be played from the keyboard alone. A key does exactly what its button, or a "
           "click on its card, does at that moment, with the same sounds. Where its button is not shown, or "
           "has nothing to do, the key does nothing either. A key held down counts once, and keys do "
           "nothing while a dialog or a message box is open.</p>\n"
           "<h3>On both tables</h3>\n"
           "<ul>\n"
           "<li><b>1</b>, <b>2</b>, <b>3</b>, <b>4</b> and <b>5</b>: the card in that place, counted from "
           "the left, as if you clicked it. After the deal it turns the card face down to throw it away, or "
           "face up again to keep it. In the double-up game it picks the card (see " +
           link(DoubleUpTopic, "Double up") + "); 1 is the dealer's card and picks nothing.</li>\n"
           "</ul>\n"
           "<h3>On the standard table</h3>\n"
           "<ul>\n"
           "<li><b>Return</b> or <b>Space</b>: the left button: Deal cards, Draw cards or Random pick. "
           "While a win is offered for doubling they take the win, as Stop does, so that pressing Return "
           "to deal never gambles a win.</li>\n"
           "<li><b>Backspace</b>: the right button: Change bet, Reject all, Stop or Check for loss.</li>\n"
           "<li><b>Y</b>: Double up, and <b>N</b>: Stop, while a win is offered for doubling.</li>\n"
           "</ul>\n"
           "<h3>On the casino table</h3>\n"
           "<ul>\n"
           "<li><b>Return</b> or <b>Space</b>: DEAL/DRAW.</li>\n"
           "<li><b>I</b>: Insert.</li>\n"
           "<li><b>B</b>: BET ONE.</li>\n"
           "<li><b>M</b>: PLAY MAX.</li>\n"
           "<li><b>C</b>: CASH OUT.</li>\n"
           "<li><b>Y</b> and <b>N</b>: YES and NO, while a win is offered for doubling.</li>\n"
           "</ul>\n"
           "<h3>The menus</h3>\n"
           "<ul>\n"
           "<li><b>Alt+F</b>, <b>Alt+T</b> and <b>Alt+H</b> open the File, Trainer and Help menus; in an open "
           "menu the underlined letter chooses an item, and the arrow keys move between the menus.</li>\n"
           "<li><b>H</b>: Trainer, Hint, during a deal.</li>\n"
           "</ul>\n"
           "<h3>The Strategy check</h3>\n"
           "<ul>\n"
           "<li><b>D</b> (or Alt+D): Draw anyway.</li>\n"
           "<li><b>Return</b>, <b>Space</b> or <b>Escape</b>: Change hold.</li>\n"
           "</ul>\n"
           "<h3>The practice drill</h3>\n"
           "<ul>\n"
           "<li><b>1</b> to <b>5</b>: throw away or keep the card in that place.</li>\n"
           "<li><b>Return</b> or <b>Space</b>: check the hold, then deal the next one.</li>\n"
           "<li><b>Alt+M</b>, <b>Alt+T</b> and <b>Alt+A</b>: My mistakes, This machine and Close calls; "
           "<b>Alt+K</b>: Check, <b>Alt+N</b>: Next; <b>Escape</b> closes it.</li>\n"
           "</ul>\n"
           "<h3>The bankroll window</h3>\n"
           "<ul>\n"
           "<li>It opens with the bankroll ready to be typed over. <b>Alt+B</b>, <b>Alt+T</b> and <b>Alt+C</b>: "
           "the bankroll, the trip and the cashback; <b>Up</b> and <b>Down</b> step the number.</li>\n"
           "<li><b>Alt+D</b>: the hands a deal, <b>Alt+S</b>: the strategy, then the arrow keys; <b>Tab</b> "
           "goes from one to the next.</li>\n"
           "<li><b>Escape</b> closes it, and the keyboard goes back to the table (see " +
           link(BankrollTopic, "How much money to bring") + ").</li>\n"
           "</ul>\n"
           "<h3>The review and the chart</h3>\n"
           "<ul>\n"
           "<li>In the review's table, the arrow keys choose a row and <b>Return</b> practises it; "
           "<b>Alt+T</b> and <b>Alt+A</b> choose This session and All sessions, <b>Alt+P</b> practises "
           "the costliest.</li>\n"
           "<li>In the chart, <b>Alt+P</b>: Save as PDF.</li>\n"
           "<li><b>Escape</b> closes either.</li>\n"
           "</ul>\n"
           "<p>The buttons are explained in " + link(HowToPlayTopic, "How to play") + " and " +
           link(CasinoTopic, "The casino presentation") + ", the trainer in " +
           link(TrainerTopic, "The strategy trainer") + ".</p>\n";
}

}  // namespace zarvik::help
