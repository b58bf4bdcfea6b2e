// The closed vocabulary of a chart's names: every word and qualifier a line may use, with its one meaning.
#include "strategy/chart_vocabulary.h"

#include <algorithm>
#include <array>
#include <regex>
#include <string_view>

#include "strategy/card_text.h"
#include "strategy/chart_sections.h"
#include "strategy/hand_scorer.h"
#include "strategy/pattern_names.h"
#include "strategy/wild_words.h"

namespace zarvik::strategy {

namespace {

// What a meaning depends on: the wild cards and which pairs pay.
struct Game {
    // Kept beside `wild` because some meanings must ask whether it is the joker, the deuces or
    // both that are wild.
    std::uint32_t variation = 0;
    bool wild = false;
    std::string highCards;  // "J, Q, K or A"; empty where no pair pays
    std::string lowCards;   // "2, 3, 4, 5, 6, 7, 8, 9 or 10"
    // Puts "natural " in front only where the game has wild cards: natural("cards") gives "natural
    // cards" there and plain "cards" elsewhere. Singulars are passed in as well. addNaturalCards
    // searches the finished meanings for this wording, so the prefix and that search have to
    // change together.
    std::string natural(std::string_view plural) const { return (wild ? "natural " : "") + std::string(plural); }
};

std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // For J, Q, K, A the separators come out as ", ", ", " and " or ", giving "J, Q, K or A".
        // Two items get only " or ", one item gets none, and an empty list gives an empty string.
        if (i > 0) text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

Game gameOf(std::uint32_t variation, const PayAmounts& pays) {
    const HandScorer scorer(variation);
    const PatternNames names(scorer, pays);
    // Filled by position, so reordering the fields of Game would change what these values land in.
    // The two card lists start empty and may stay so.
    Game game{variation, hasWildCards(variation), {}, {}};
    std::vector<std::string> high, low;
    for (std::uint32_t i = naturalRanks; i-- > 0;) {  // 2 up to A, as a player counts them
        // Each rank goes into exactly one of the two lists. The scorer and the pays together
        // decide which, so the same variation can give other lists under another pay table.
        const std::uint32_t rank = ranksHighToLow[i];
        (names.isHighRank(rank) ? high : low).emplace_back(cardRankTexts[rank]);
    }
    // Where no pair pays, both texts stay empty, although every rank was sorted into `low`. An
    // empty highCards is what the meanings below test to drop the words about high and low cards.
    if (!high.empty()) {
        game.highCards = listed(high);
        game.lowCards = listed(low);
    }
    return game;
}

// The lambdas in the table read this when they are called, not when the table is built. It is a
// namespace variable, so they need no capture and still convert to the plain function pointer that
// Term holds.
const std::string wildMeaning = "it counts as whatever card makes the best hand.";

// One word: how a name or a printed pattern says it, and its meaning in a game, empty where
// the game has no use for it. The table's order is the order --words lists them in.
struct Term {
    // Shown to the player, and also the key by which addTermsOf recognizes a word already met and
    // addNaturalCards finds its entry.
    std::string_view term;
    std::string_view said;  // a regular expression, matched without regard to case
    bool namesOnly;         // not read in the patterns' words, where it would mean something else
    std::string (*meaning)(const Game&);
};

// The size has to follow the entries. Too small a number does not compile; too large a one fills
// the rest with empty Terms whose meaning is a null pointer, and variationVocabulary calls every
// meaning.
const std::array<Term, 27> terms = {{
    {"wild card", R"(\bwild cards?\b)", false,
     [](const Game& g) -> std::string {
         if (!g.wild) return {};
         // Both kinds have to be tested first, since the line below names just one of them and
         // would leave out the deuces.
         if (jokerIsWild(g.variation) && deucesAreWild(g.variation)) return "a deuce or the joker: " + wildMeaning;
         return (jokerIsWild(g.variation) ? "the joker: " : "a deuce: ") + wildMeaning;
     }},
    {"deuce", R"(\bdeuces?\b)", false,
     [](const Game& g) -> std::string {
         if (!deucesAreWild(g.variation)) return {};
         // With both kinds wild, the deuce and the joker each point to the other in a short text,
         // and the full rule stands under "wild card" alone. With only deuces wild, the rule is
         // spelled out here too.
         return jokerIsWild(g.variation) ? "a Two, wild like the joker." : "a Two. Every deuce is wild: " + wildMeaning;
     }},
    {"joker", R"(\bjoker\b)", false,
     [](const Game& g) -> std::string {
         if (!jokerIsWild(g.variation)) return {};
         return deucesAreWild(g.variation) ? "the 53rd card, wild like the deuces." : "the 53rd card, wild: " + wildMeaning;
     }},
    {"natural card", R"(\bnatural cards?\b)", false,
     [](const Game& g) -> std::string { return g.wild ? "a card that is not wild." : std::string(); }},
    {"high card", R"(\bhigh cards?\b)", false,
     [](const Game& g) -> std::string {
         if (g.highCards.empty()) return {};
         // Where only kings and aces pay, this reads "a card whose pair pays: K or A." The added
         // sentence is needed in wild games, because a wild card can make a paying pair without
         // being a high card itself.
         return "a card whose pair pays: " + g.highCards + "." + (g.wild ? " A wild card is not one." : "");
     }},
    {"low card", R"(\blow cards?\b)", false,
     [](const Game& g) -> std::string {
         // Tests highCards and not lowCards, because gameOf fills the two together. The entries
         // for the pairs use the same flag, so the four words appear or vanish as one.
         return g.highCards.empty() ? std::string() : "a card whose pair pays nothing: " + g.lowCards + ".";
     }},
    {"High pair", R"(\bhigh pair\b)", false,
     [](const Game& g) -> std::string {
         return g.highCards.empty() ? std::string() : "a pair of high cards, which pays as it stands.";
     }},
    {"Low pair", R"(\blow pair\b)", false,
     [](const Game& g) -> std::string {
         return g.highCards.empty() ? std::string() : "a pair of low cards, which pays nothing as it stands.";
     }},
    {"kicker", R"(\bkickers?\b)", false,
     [](const Game&) -> std::string {
         return "a card kept beside a pair, three or four of a kind that is not part of it. Only a line whose name "
                "says so keeps one: a kicker kept otherwise is not on the chart.";
     }},
    {"suited", R"(\bsuited\b)", false,
     [](const Game& g) -> std::string { return "the " + g.natural("cards") + " kept are all of one suit."; }},
    {"unsuited", R"(\bunsuited\b)", false,
     [](const Game& g) -> std::string { return "the " + g.natural("cards") + " kept are not all of one suit."; }},
    {"N to a", R"(\b[1-4] to an? )", false,
     [](const Game& g) -> std::string {
         // The explicit std::string is needed for the sum: without it the first + would add two
         // char pointers, which does not compile. The entries for straights below begin the same
         // way.
         return std::string("so many cards kept toward a five-card hand") + (g.wild ? ", wild cards among them" : "") +
                ": 3 to a royal flush is three cards of one suit among 10, J, Q, K and A; 4 to a flush, four cards "
                "of one suit.";
     }},
    {"outside straight", R"(\boutside straight\b)", false,
     [](const Game& g) -> std::string {
         return std::string("four cards") + (g.wild ? ", wild cards among them," : "") +
                " that either of two ranks completes to a straight, such as 9 8 7 6 (a 10 or a 5).";
     }},
    {"inside straight", R"(\binside straight\b)", false,
     [](const Game& g) -> std::string {
         // A K Q J and A 2 3 4 have no hole in the middle, yet they count as inside straights,
         // because the ace ends the run on one side and leaves a single rank that completes them.
         return std::string("four cards") + (g.wild ? ", wild cards among them," : "") +
                " that only one rank completes to a straight, such as 9 8 6 5 (a 7), A K Q J (a 10) or A 2 3 4 (a 5).";
     }},
    {"gap", R"(\bgaps?\b)", false,
     [](const Game& g) -> std::string {
         // Measured between natural cards only, so a wild card kept with them neither makes nor
         // fills a gap. In 9 6 5 the missing ranks are 8 and 7, hence two.
         return "a rank missing between the lowest and the highest " + g.natural("card") +
                " kept toward a straight: 9 7 6 has one gap (the 8), 9 6 5 has two.";
     }},
    {"lowest card", R"(\blowest card\b)", false,
     [](const Game& g) -> std::string {
         return "the lowest " + g.natural("card") +
                " kept toward a straight: \"lowest card 5 or higher\" keeps 8 7 5 but not 8 5 4. An ace is the "
                "lowest card (A) only where the cards fit nothing but an ace-low straight, as A 3 4 does.";
     }},
    {"ace low", R"(\bace low\b)", false,
     [](const Game& g) -> std::string {
         return "an ace kept with one or more " + g.natural("cards") + " of 5 or lower, so that it counts low: A 3 4, A 5 2.";
     }},
    {"X high", R"(\b(ace|king|queen|jack|10|[2-9]) high\b(?! cards?\b))", false,
     [](const Game& g) -> std::string {
         // The lookahead in this entry's pattern keeps "2 high cards" from being read as a height:
         // there the digit counts cards, and only "high card" should match.
         return "the highest " + g.natural("card") +
                " kept is X: \"king high\" keeps K Q 9 but not A K Q; \"king high or lower\" keeps a king or any "
                "lower card at the top. An ace is high unless the cards fit nothing but an ace-low straight.";
     }},
    {"ace", R"(\b(with|and) (an|no) ace\b)", true,
     [](const Game&) -> std::string { return "\"with an ace\": an ace is among the cards kept; \"with no ace\": none is."; }},
    {"penalty card", R"(\bpenalty cards?\b)", false,
     [](const Game&) -> std::string {
         return "a card you discard that changes the play of the cards you keep. \"With no penalty card\": each "
                "pattern of the line names the discards it must not have (\"unless you discard ...\"); \"with a "
                "penalty card\": those it needs (\"with ... discarded\"); \"with penalty cards as listed\": some "
                "of each.";
     }},
    {"discard", R"(\bdiscard(ed)?\b)", false,
     [](const Game&) -> std::string {
         // The quoted phrases are those conditionWords builds. If its wording changes, the texts
         // and the patterns of this entry and the next two have to follow.
         return "\"unless you discard a 9\": the pattern is the line's only when no 9 is among the cards you throw "
                "away; \"with a 9 discarded\": only when one is.";
     }},
    {"both", R"(\bdiscard both\b)", false,
     [](const Game&) -> std::string {
         return "\"unless you discard both a 9 and a card of their suit\": the pattern is the line's unless a 9 and "
                "a card of their suit are both among the cards you throw away.";
     }},
    {"but not", R"(\bbut not\b)", false,
     [](const Game&) -> std::string {
         return "\"with a 9 discarded but not a 3\": a 9 is among the cards you throw away and no 3 is; \"unless "
                "you discard a 3 but not a 9\": unless a 3 is among them and no 9 is.";
     }},
    {"of their suit", R"(\bof (their|its) suit\b)", false,
     [](const Game&) -> std::string { return "of the suit of the cards kept."; }},
    {"of another suit", R"(\bof another suit\b)", false,
     [](const Game&) -> std::string { return "of a suit other than that of the cards kept."; }},
    {"or better", R"(\bor better\b)", false,
     [](const Game&) -> std::string {
         return "that hand or any hand paying at least as much, as the cards kept make it now.";
     }},
    {"Nothing: draw five", R"(\bdraw five\b)", false,
     [](const Game&) -> std::string { return "no line above holds: throw all five cards away."; }},
}};

std::string sectionMeaning(std::uint32_t variation, std::uint32_t section) {
    const std::uint32_t wilds = sectionWilds(variation, section);
    // "Exactly" is said only where deuces are wild and the section holds at least one wild card,
    // since a deal can then hold several. With the joker alone there is no second wild card to
    // rule out.
    const bool exactly = wilds > 0 && deucesAreWild(variation);
    return "the deals that hold " + std::string(exactly ? "exactly " : "") + wildCount(variation, wilds) +
           ". Read only your deal's section: it plays the same.";
}

// Compiled on the first call and kept, since building a regex costs far more than this lookup.
// Entry t belongs to terms[t], so the two must stay in the same order. Initialization of a local
// static is thread-safe.
const std::vector<std::regex>& termPatterns() {
    static const std::vector<std::regex> patterns = [] {
        std::vector<std::regex> made;
        for (const Term& t : terms) made.emplace_back(std::string(t.said), std::regex::icase | std::regex::ECMAScript);
        return made;
    }();
    return patterns;
}

// Adds the terms a text uses, in the order it says them, to those met already.
void addTermsOf(std::string_view text, bool isName, const Game& game, std::vector<ChartWord>& met) {
    // Sorted as pairs, by position and then by table index. In "unless you discard both ..." the
    // words "discard" and "both" match at the same place, 11, and "discard" comes first because
    // its entry stands earlier in the table.
    std::vector<std::pair<std::ptrdiff_t, std::size_t>> found;  // where, which
    for (std::size_t t = 0; t < terms.size(); ++t) {
        // In a name, "with an ace" speaks of a card kept. A pattern may say "with an ace
        // discarded", which the same expression would match although the ace is thrown away.
        if (terms[t].namesOnly && !isName) continue;
        std::match_results<std::string_view::const_iterator> m;
        // Only the first occurrence is found, which is enough for ordering. The match type is
        // spelled out because std::smatch works on std::string iterators, not on those of a
        // string_view.
        if (std::regex_search(text.begin(), text.end(), m, termPatterns()[t])) found.emplace_back(m.position(0), t);
    }
    std::stable_sort(found.begin(), found.end());
    for (const auto& [at, t] : found) {
        const std::string meaning = terms[t].meaning(game);
        // The text can use a word that has no meaning in this game; it is then left out instead of
        // being listed with an empty explanation.
        if (meaning.empty()) continue;
        const std::string_view term = terms[t].term;
        const auto seen = [term](const ChartWord& w) { return w.term == term; };
        // `met` runs through the whole chart, so a word keeps the place of its first use and later
        // lines add nothing for it.
        if (std::none_of(met.begin(), met.end(), seen)) met.push_back(ChartWord{std::string(terms[t].term), meaning});
    }
}

// A meaning that speaks of natural cards brings that word in just before it.
void addNaturalCards(const Game& game, std::vector<ChartWord>& words) {
    if (!game.wild) return;
    const auto natural = [](const ChartWord& w) { return w.term == "natural card"; };
    // If the chart's own text says "natural card", the entry stays where it was met, even when a
    // meaning above it already uses the word.
    if (std::any_of(words.begin(), words.end(), natural)) return;
    const auto first = std::find_if(words.begin(), words.end(),
                                    [](const ChartWord& w) { return w.meaning.find("natural card") != std::string::npos; });
    if (first == words.end()) return;
    // The result is used without a check, so the table must keep an entry with exactly this term.
    const auto term = std::find_if(terms.begin(), terms.end(), [](const Term& t) { return t.term == "natural card"; });
    words.insert(first, ChartWord{"natural card", term->meaning(game)});
}

}  // namespace

std::vector<ChartWord> chartVocabulary(const StrategyChart& chart) {
    const std::uint32_t variation = chart.variation();
    const Game game = gameOf(variation, chart.pays());
    std::vector<ChartWord> words;
    for (std::uint32_t s = 0; s < chart.sections().size(); ++s) {
        const ChartSection& section = chart.sections()[s];
        // A section without lines gets no heading either, so the list explains only what the
        // player sees.
        if (section.lines.empty()) continue;
        // The heading is added whole and is not searched for terms. The index s goes on to
        // sectionMeaning, so the chart's sections have to stand in the variation's own order.
        if (!section.name.empty()) words.push_back(ChartWord{section.name, sectionMeaning(variation, s)});
        for (const std::uint32_t l : section.lines) {
            // The name is read before the printed patterns, as on the page. A line that stands in
            // several sections is read again in each, since its patterns depend on the section;
            // words already met are not added twice.
            addTermsOf(chart.lines()[l].name, true, game, words);
            for (const std::string& played : chart.playedWords(l, s)) addTermsOf(played, false, game, words);
        }
    }
    // Has to wait until all sections are read: only then is it known whether the chart says the
    // word itself and which meaning speaks of it first.
    addNaturalCards(game, words);
    return words;
}

std::vector<ChartWord> variationVocabulary(std::uint32_t variation, const PayAmounts& pays) {
    const Game game = gameOf(variation, pays);
    std::vector<ChartWord> words;
    for (std::uint32_t s = 0; s < sectionCount(variation); ++s) {
        // Without wild cards no heading is listed, whatever sectionCount returns.
        if (hasWildCards(variation)) words.push_back(ChartWord{sectionName(variation, s), sectionMeaning(variation, s)});
    }
    // Goes through the table itself and not a chart's text, so "natural card" comes up in its own
    // turn and addNaturalCards is not needed.
    for (const Term& t : terms) {
        std::string meaning = t.meaning(game);
        if (!meaning.empty()) words.push_back(ChartWord{std::string(t.term), std::move(meaning)});
    }
    return words;
}

}  // namespace zarvik::strategy
