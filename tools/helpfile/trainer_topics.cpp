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
    // Holds the finished labels, markup included, in the order of the choices, because the joining
    // needs the whole list before it can tell which label is the last.
    std::vector<std::string> labels;
    // Works on any range whose elements have a label that a std::string can be built from. That is
    // why one template serves both warningChoices and textSizeChoices, and why a choice added to
    // either table appears in the help without a change here.
    for (const auto& choice : choices) {
        // A copy is needed because the next step removes characters: the tables are taken by const
        // reference, and the dialog's labels have to keep their marks.
        std::string label(choice.label);
        // This has to come before escape. Escaping first would turn the mark into an entity, and
        // removing its ampersand afterwards would leave the letters "amp;" in the text. In this
        // order "&Large" becomes "Large". Each ampersand goes, not just the first, so a doubled
        // one that stands for a real ampersand in a label would vanish as well.
        std::erase(label, '&');
        // Only the label is escaped; the bold tags are put around the result, since escaping the
        // whole piece would show the tags as text on the page. A label "&Large" ends up as the
        // word Large in bold.
        labels.push_back("<b>" + escape(label) + "</b>");
    }
    // The labels arrive here already escaped and tagged, so they must not be escaped a second
    // time. An empty table hands over an empty list, and trainerBody would still print its
    // brackets around whatever comes back.
    return joinWithOr(labels);
}

}  // namespace

// Three things come from the trainer's own headers: listedHolds, and the labels of warningChoices
// and textSizeChoices through choiceList. Those follow the code by themselves. The rest is typed,
// such as the menu names, the keys, the box title and the spoken example. One typed sentence leans
// on a table: "Normal is the size of your desktop's text" explains a label of textSizeChoices, so
// renaming that choice calls for a change here. The rule that a shortfall of any amount counts as
// a mistake, whatever the threshold, is also stated in reviewBody, and the two have to agree.
std::string trainerBody() {
    // These literals reach the page without passing through escape, so characters special to HTML
    // are written as entities by hand, as the marker for the cards marked now is. The sum runs
    // from left to right, and its first plus has the std::string from std::to_string on its right;
    // that makes each later plus a string join. Two bare literals with a plus between them would
    // not compile, which is why neighbouring pieces simply follow each other. The number brings no
    // spaces of its own: if listedHolds were 3, the pieces around it would give "at least 3 and
    // more".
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
           "thrown away, the ten written 10, and the suits in four colours as four-colour decks print them: "
           "spades black, hearts red, clubs green, diamonds blue), its average pay in coins and its value in "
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
           "<h3>Strategy chart</h3>\n"
           "<p>Trainer, <b>Strategy chart...</b> shows the strategy chart of the machine and bet on the "
           "table, worked out for its pay table while you play; it follows the table when you change the "
           "machine or the bet. The advice names the chart line of every hold it lists, and says when "
           "perfect play on a deal is an exception to the chart. On a screen with no room for the chart's "
           "window beside the table and the advice, the chart stands instead on a page of the advice's "
           "panel, behind the tab <b>Chart</b>, under the same choice of tier as the window's (<b>Alt+B</b> "
           "Beginner, <b>Alt+R</b> Recreational, <b>Alt+A</b> Basic, <b>Alt+D</b> Advanced, while the page "
           "is in front); its first line opens the window. During a deal, <b>Strategy chart...</b> opens "
           "the window instead, so that the advice stays in sight. See " +
           link(ChartTopic, "Reading a strategy chart") + ".</p>\n"
           "<h3>Bankroll</h3>\n"
           "<p>Trainer, <b>Bankroll...</b> works out how much money to bring to the machine and bet on the "
           "table: the exact risk of losing your bankroll for a lifetime of play and on a trip, with cashback, "
           "on one hand a deal or many. See " +
           link(BankrollTopic, "How much money to bring") + ".</p>\n"
           "<h3>Session report, Practise and Record mistakes</h3>\n"
           "<p>Trainer, <b>Session report...</b> opens the session review, <b>Practise...</b> the practice "
           "drill, and <b>Record mistakes</b> keeps your mistakes from one session to the next: see " +
           link(ReviewTopic, "Learning from your mistakes") + ".</p>\n"
           "<h3>With a screen reader</h3>\n"
           "<p>The trainer speaks through the desktop's screen reader (Orca on Linux) as the table does. "
           "With the advice shown, each deal's best hold is said after the deal: the cards it keeps and "
           "what it pays on average, such as \"Best: hold King of hearts and King of clubs, 1.54 "
           "coins\". The Strategy check is said as it appears, with both holds, their values and the "
           "shortfall, before you answer it. The advice, the chart, the session review, the practice "
           "drill and the bankroll window read as their text, line by line, with the suits said as "
           "words. The keys that read the hand and the wealth again are in " +
           link(KeyboardTopic, "Playing from the keyboard") + ".</p>\n"
           "<h3>Options</h3>\n"
           "<p>Every hold that falls short of the best hold, by any amount, is a mistake: the session's "
           "figures, the review, the record and the drill count them all. Trainer, <b>Options...</b> sets "
           "how costly a mistake must be for the Strategy check to ask before the draw (" +
           choiceList(trainer::warningChoices) + "), the size of the advice's text (" +
           choiceList(trainer::textSizeChoices) + "; Normal is the size of your desktop's text; on a screen "
           "too narrow for a size beside the table the dialog says which size the advice shows at), and, "
           "with <b>Of equal holds, list the steadier one first</b>, whether holds that are exactly as good "
           "are listed as zarvik-odds lists them (the one whose pay varies less first, then the one keeping "
           "more cards) or in the order of their cards on the table. OK keeps them for the next start.</p>\n";
}

}  // namespace zarvik::help

namespace zarvik::help {

std::string chartBody() {
    return "<p>A strategy chart is a list of kinds of holds, best first. To play a deal, read the chart from "
           "the top and keep the cards of the first line that your deal holds; of two holds on that line, "
           "keep the one that pays more; if the deal holds none of them, draw five new cards. Players learn "
           "a chart by heart: it plays almost as well as perfect play.</p>\n"
           "<p>Zarvik works out the chart for the pay table of the machine and the coins you bet, from the "
           "exact value of every hold of every deal, and scores it exactly. Trainer, <b>Strategy chart...</b> "
           "shows it.</p>\n"
           "<h3>Four tiers</h3>\n"
           "<p>Players learn in steps, so the chart comes in four tiers, chosen at the top of its window "
           "(<b>Beginner</b>, <b>Recreational</b>, <b>Basic</b>, <b>Advanced</b>, each with its key). The "
           "advice, the Strategy check and the session review then name the lines of the tier you chose, "
           "and Zarvik remembers it.</p>\n"
           "<ul>\n"
           "<li><b>Beginner</b>: every line names a whole kind of hold in words, such as \"4 to a flush\" or "
           "\"3 to a straight flush with no gaps\", and plays every hold of that kind; at most 27 lines. "
           "Easy to remember, and it loses little.</li>\n"
           "<li><b>Recreational</b>: a line may also list up to six holds, such as \"K Q J suited, Q J 10 "
           "suited\"; at most 35 lines.</li>\n"
           "<li><b>Basic</b>: up to 60 lines of whole kinds or listed holds.</li>\n"
           "<li><b>Advanced</b>: as Basic, with penalty cards: a hold that is played only when some cards are "
           "thrown away, or not, such as \"Q 10 suited unless you discard a 9 or a card of their suit\" or "
           "\"joker + K with a queen discarded\". This is where the last few coins of a machine lie.</li>\n"
           "</ul>\n"
           "<h3>Reading a line</h3>\n"
           "<ul>\n"
           "<li>Each line has its number, its name, how often it is the play (a share of all deals), what "
           "forgetting it costs per 1,000 games with the rest of the chart followed, and what it plays. No two "
           "lines of a section share a name: lines of one kind are told apart by what sets them apart, such "
           "as the number of high cards, inside or outside, the gaps, or a penalty card. \"any 4 to a "
           "flush\" plays every hold of that kind; a list of holds is written high to low, which is no order "
           "of preference: each is as good as the others on the line. \"K Q J suited\" means a king, a queen "
           "and a jack of one suit; \"unsuited\" means not all of one suit. A wild card held (the joker, or a "
           "deuce where deuces are wild) is written as such. Every word has one meaning: see " +
           link(ChartWordsTopic, "The words of a strategy chart") + ".</li>\n"
           "<li>In the games with wild cards the chart comes in sections, as the published cards do: Deuces "
           "wild by the deuces dealt (\"Four deuces\" down to \"No deuces\"), Joker/Deuces by the wild "
           "cards dealt, the joker counted, and the joker games \"With the joker\" and \"Without the "
           "joker\". Read only the section of your deal: it plays exactly as the whole chart does. Each "
           "section numbers its lines from 1, and the advice, the check and the review name a line whole, "
           "with its section: \"One deuce, line 3: 4 to a royal flush\".</li>\n"
           "<li>On a machine with Progressive, at five coins, the chart is made for the meter's band of 1,000 "
           "coins, named in its heading, and changes only when the meter crosses into the next band, so that "
           "its numbers stay put; the advice still values every hold at the meter itself. Elsewhere the "
           "meter pays nothing, and the chart is that of the pay table.</li>\n"
           "<li>Under the lines: the return of the machine when you follow the chart, the return with perfect "
           "play, and what following the chart alone costs you over 1,000 games, in coins and in money.</li>\n"
           "</ul>\n"
           "<p>A few deals are played better than the chart says: these are its exceptions, rare and worth "
           "little. When a deal is one, the advice, the Strategy check and the practice say so: \"The chart "
           "says line 41, keep 4\u2665 5\u2665 2\u2665. This deal is an exception: keeping 2\u2665 alone pays 0.0700 coins "
           "more.\" In the practice, a hold that follows the chart there is \"Right by the chart\".</p>\n"
           "<p><b>Save as PDF...</b> writes the chart as a card to take to the table, readable when printed on "
           "A4 or Letter paper: the game and its pays, the lines numbered within their sections with the holds "
           "they list, and a box of the words they use, in type of at least 9 points, on as many pages as it "
           "needs. <b>Save as index card...</b> writes a Beginner chart on 4 by 6 inch cards, in type of at "
           "least 8 points. The shares and costs are for study: they stay in the window.</p>\n"
           "<p>The command-line tool zarvik-odds gives the same charts for any pay table: zarvik-odds strategy "
           "with --tier (see its --help).</p>\n";
}

// Describes the review, the record of mistakes and the drill together, because each feeds the
// next: a game's mistake enters the review, is added to the record when that is switched on, and
// comes back as a deal under "My mistakes". trainerBody sends its readers here for all three
// commands. The figures are typed and have to follow the code that uses them: the newest 10,000
// mistakes kept, a tenth of a coin for a close call, two right answers before a mistake stops
// coming back, and a score counted per 100 deals. The two file names are typed as well.
std::string reviewBody() {
    // The whole body is one literal made of neighbouring pieces, turned into a std::string on
    // return, as in statisticsBody. Nothing is joined at run time, so putting in a link or a value
    // from a table means splitting the literal at that point and adding the new part with a plus
    // on either side. At least one side of the first plus must then be a std::string. Each piece
    // that ends in mid-sentence carries its own trailing space, and the list of deal sources has
    // to be closed before the paragraph on the score opens.
    return "<h3>The session review</h3>\n"
           "<p>Trainer, <b>Session report...</b> opens the review of the games played since Zarvik started. It "
           "follows the play as it goes on, and never takes the keyboard from the table. It shows, in money "
           "and as a share of the money bet: the money bet, what the draws paid, what double-ups added or "
           "took away, your actual return, the expected return of the holds you played, that of perfect "
           "play on the same deals, your luck, and the cost of your mistakes.</p>\n"
           "<p>Its picture follows your net money over the games: what you actually won or lost, what your "
           "holds were worth on average, and what perfect play would have been worth, with each mistake "
           "marked.</p>\n"
           "<p>The table lists every game whose hold fell short of the best hold, whatever the warning "
           "threshold of the options, with its cards, your hold, the best hold, their chart lines and the cost. Click a column's "
           "heading to sort by it, again to turn the order round; it opens with the costliest first. "
           "<b>This session</b> and <b>All sessions</b> choose between the games of today and the record "
           "of your mistakes. Under it stand your costliest habits: the kinds of holds you keep instead of "
           "the better ones, with how often and what it cost. Enter or a double click on a row practises "
           "that deal.</p>\n"
           "<h3>Record mistakes</h3>\n"
           "<p>With Trainer, <b>Record mistakes</b> checked, every mistake you make is added to the file "
           "zarvik-mistakes.tsv in the game's folder, as soon as the game is played. Only the newest "
           "10,000 are kept: the game reads no more, however long the file has grown, and a start with "
           "Record mistakes on drops the older ones and any damaged line, which is otherwise skipped. If the "
           "file cannot be kept, the game goes on and the review says so.</p>\n"
           "<h3>The practice drill</h3>\n"
           "<p>Trainer, <b>Practise...</b> deals five cards with the table's pictures and your card back. "
           "Mark the cards to throw away with a click or the keys 1 to 5, as at the table, then press "
           "Return: every card then shows its face, with HELD under the cards you kept and BEST under those "
           "the best hold keeps; it says whether you were right, shows the best holds with their values and "
           "chart lines, and Return again deals the next one. Choose where the deals come from:</p>\n"
           "<ul>\n"
           "<li><b>My mistakes</b>: your own mistakes, from the record and from this session, the costliest "
           "and the most recent first; each comes back until you have answered it right twice.</li>\n"
           "<li><b>This machine</b>: any deal of the machine and bet on the table.</li>\n"
           "<li><b>Close calls</b>: deals whose two best holds are worth almost the same, within a tenth "
           "of a coin, and deals where perfect play is an exception to the chart.</li>\n"
           "<li><b>My weak lines</b>: deals of the machine on the table that the chart plays on the lines "
           "where your mistakes have cost you the most (the lines of the best holds you missed), the costlier "
           "the more often; it says which line each deal drills.</li>\n"
           "</ul>\n"
           "<p>The score counts your right answers and the coins lost per 100 deals, for this practice and "
           "in total. From the first answer you check, your progress (which mistakes you answered right and "
           "how often, and the totals) is kept in zarvik-practice.tsv in the game's folder, so that a mistake "
           "you have learnt stays learnt after the game ends. Practice is never play: it takes nothing from "
           "your wealth, changes no statistics and no file of the game's, and the table's next deal is the "
           "one it would have been.</p>\n";
}

}  // namespace zarvik::help
