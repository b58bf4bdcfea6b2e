// The words of a chart: the kinds of holds and their qualities, the categories, the names of lines and their sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/chart_categories.h"
#include "strategy/chart_lines.h"
#include "strategy/chart_sections.h"
#include "strategy/chart_vocabulary.h"
#include "strategy/deal_loop.h"
#include "strategy/line_names.h"
#include "strategy/pattern_catalog.h"
#include "strategy/pattern_names.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::strategy {
namespace {

// The tests here compare the words a chart prints with literals: names of holds, of categories, of
// lines and of sections, and the definitions of the vocabulary. Tests that need categories build a
// Words, which prepares one variation, marks the patterns its deals can hold and builds the
// category table from them. They then look categories up by name and wild count and compare
// patterns by their text, since ids mean something only within one catalog. The small parsing
// helpers unwrap with value(), so a literal that does not parse stops its test at once.
HoldPattern pattern(const char* text) { return parsePattern(text).value(); }

// The categories of a variation at its five-coin pays, over the patterns some deal holds.
struct Words {
    // The initializer of categories calls occurring(), which reads game and catalog. Members are
    // built in the order they are declared, so those two must stay declared above categories.
    explicit Words(std::uint32_t variation)
        : game(test::sharedPreparedGame(variation)), catalog(game), names(game.scorer, payAmounts(variation, maxCoins, 0)),
          categories(catalog, names, occurring()) {}

    std::vector<bool> occurring() const {
        std::vector<bool> occurs(catalog.size(), false);
        WorkerPool pool(2);
        const HoldValues holds(game, payAmounts(game.variation(), maxCoins, 0));
        forEveryDeal(holds, canonicalDeals(game.deckSize()), pool, {}, [&](const DealVisit& v) {
            for (const PatternId id : catalog.patternsOf(v.deal.cards, v.subsets)) occurs[id] = true;  // only ever set
        });
        return occurs;
    }
    // A name alone is not a key: in Deuces Wild "4 to a royal flush" exists with 1 wild and again
    // with 0, each with its own patterns. A pair of name and count that is not in the table throws
    // from value() and ends the test.
    CategoryId category(const std::string& name, std::int8_t wilds) const { return categories.find(name, wilds).value(); }
    // Turns ids into texts, so a test can ask for "KKQQ" without knowing its id. In the returned
    // set, count() gives 1 for a member and 0 otherwise.
    std::set<std::string> texts(CategoryId id) const {
        std::set<std::string> out;
        for (const PatternId p : categories[id].patterns) out.insert(catalog.pattern(p).text());
        return out;
    }

    // Only a reference: the prepared game is shared, while the catalog, names and categories
    // belong to each Words.
    const PreparedGame& game;
    PatternCatalog catalog;
    PatternNames names;
    ChartCategories categories;
};

// Each kind told apart from its neighbours: a mutant that swapped inside and outside
// straights, or merged the joker's high and low cards, fails here.
TEST(PatternKinds, NamedAsPlayersNameThem) {
    // The variation is part of every row because the same cards change name with the pays: 55 is
    // "Low pair" in Jacks or better but plain "Pair" where no pair pays.
    struct Case {
        std::uint32_t variation;
        const char* pattern;
        const char* name;
    };
    // A straight draw is outside when two ranks complete it and inside when one does: JT98u takes
    // a 7 or a queen, JT97u only an 8. AKQJu and A432u have no hole, yet they count as inside
    // because the ace closes one end.
    const Case cases[] = {
        {JacksOrBetter, "JT98u", "4 to an outside straight"},
        {JacksOrBetter, "JT97u", "4 to an inside straight"},
        {JacksOrBetter, "AKQJu", "4 to an inside straight"},  // only a 10 makes it
        {JacksOrBetter, "5432u", "4 to an outside straight"},
        {JacksOrBetter, "A432u", "4 to an inside straight"},  // only a 5
        {JokerTwoPair, "WT86u", "4 to an outside straight"},  // a 7 or a 9, the joker the other
        {JokerAceKing, "WK", "Joker with a high card"},
        {JokerAceKing, "W7", "Joker with a low card"},
        {JokerTwoPair, "WK", "Joker with one card"},  // no pair pays
        {DeucesWild, "W", "One deuce"},
        {DeucesWild, "WW", "Two deuces"},
        {DeucesWild, "WWWW", "Four deuces"},
        {DeucesWild, "WWWW7", "Four deuces"},
        {JokerDeuces, "WWWWW", "Five wilds"},
        {JokerDeuces, "WW", "Two wild cards"},
        {JokerTwoPair, "W", "Joker"},
        {JacksOrBetter, "AKs", "2 suited high cards"},
        {JacksOrBetter, "KQu", "2 unsuited high cards"},
        {JacksOrBetter, "JTs", "2 to a royal flush"},
        {TensOrBetter, "JTs", "2 suited high cards"},  // a 10 is high here
        {JacksOrBetter, "KQJu", "3 high cards"},
        {JacksOrBetter, "T9u", "2 to a straight"},
        {JacksOrBetter, "T3u", "Unrelated cards"},
        {JacksOrBetter, "KKQ", "High pair with a kicker"},
        {JacksOrBetter, "55", "Low pair"},
        {JokerTwoPair, "55", "Pair"},
        {JacksOrBetter, "KKQQ5", "Two pair with a kicker"},
        {JacksOrBetter, "KKK32", "Three of a kind with 2 kickers"},
        {JacksOrBetter, "AKQJTs", "Royal flush"},
        {JacksOrBetter, "KQJT9s", "Straight flush"},
        {JacksOrBetter, "KQJT9u", "Straight"},
        {JacksOrBetter, "AK972s", "Flush"},
        {JacksOrBetter, "AK972u", "No paying hand"},
        {JacksOrBetter, "JT9s", "3 to a straight flush"},
        {JacksOrBetter, "K84s", "3 to a flush"},
        {DeucesWild, "W876s", "4 to a straight flush"},
        {DeucesWild, "WAKQs", "4 to a royal flush"},
        {DeucesWild, "W5", "Pair"},
        {JacksOrBetter, "-", "Nothing: draw five"},
    };
    for (const Case& c : cases) {
        // Built anew for each row, from that variation's scorer and pays, because the pays decide
        // which cards and pairs are called high.
        const PatternNames names(test::sharedPreparedGame(c.variation).scorer, payAmounts(c.variation, maxCoins, 0));
        EXPECT_EQ(names.nameOf(pattern(c.pattern)), c.name) << c.variation << " " << c.pattern;
    }
}

// Checks the numbers behind the quality words. A quality that does not apply to a pattern is
// notTold, which differs from 0: JT9s has 0 gaps, while a flush draw has no gap count at all.
TEST(PatternKinds, QualitiesOfStraightDraws) {
    // Gaps are the ranks missing between the lowest and highest natural card: Q98s spans 8 to 12,
    // five ranks for three cards, so 2 gaps. JT9s spans three ranks for three cards, so 0.
    struct Case {
        std::uint32_t variation;
        const char* pattern;
        int highCards, gaps, lowest, highest;
    };
    // An ace used low has rank 1, so A32s runs from 1 to 3 and its highest card is 3, yet the ace
    // still counts as its one high card. WT86u counts only 10, 8 and 6: five ranks less three
    // cards gives 2 gaps.
    const Case cases[] = {
        {JacksOrBetter, "JT9s", 1, 0, 9, 11},
        {JacksOrBetter, "Q98s", 1, 2, 8, 12},
        {JacksOrBetter, "A32s", 1, 0, 1, 3},   // the ace low
        {JacksOrBetter, "A432u", 1, 0, 1, 4},
        {DeucesWild, "W876s", notTold, 0, 6, 8},  // no pair pays: high cards are not told
        {JokerTwoPair, "WT86u", notTold, 2, 6, 10},  // the gaps of the naturals
        {JacksOrBetter, "K84s", 1, notTold, notTold, 13},  // a flush draw has no gaps
    };
    for (const Case& c : cases) {
        const PatternNames names(test::sharedPreparedGame(c.variation).scorer, payAmounts(c.variation, maxCoins, 0));
        const PatternTraits t = names.traitsOf(pattern(c.pattern));
        EXPECT_EQ(t.highCards, c.highCards) << c.pattern;
        EXPECT_EQ(t.gaps, c.gaps) << c.pattern;
        EXPECT_EQ(t.lowest, c.lowest) << c.pattern;
        EXPECT_EQ(t.highest, c.highest) << c.pattern;
    }
}

// The order in which qualities are listed must not change the name. Counts such as high cards,
// gaps and the ace follow "with" and are joined by "and"; lowest and highest card come last, after
// a comma.
TEST(CategoryNames, QualitiesSaidInOneOrder) {
    using Q = Quality;
    // Each quality is given as what is measured, how it is compared and the number. Some rows list
    // them in another order than the name says them, as with the ace ahead of the high cards.
    struct Case {
        std::uint32_t variation;
        const char* kind;
        std::vector<Quality> qualities;
        const char* name;
    };
    // The number 0 is said as "no", and a highest card by its name: 12 is queen, 13 king, 14 ace.
    // The wild count takes the word of the variation, so 1 is "one deuce" in one game and "the
    // joker" in another.
    const Case cases[] = {
        {JacksOrBetter, "3 to a straight flush", {{Q::Gaps, Q::Equal, 0}}, "3 to a straight flush with no gaps"},
        {JacksOrBetter, "3 to a straight flush", {{Q::Gaps, Q::Equal, 1}, {Q::HighCards, Q::AtLeast, 2}},
         "3 to a straight flush with at least 2 high cards and one gap"},
        {JacksOrBetter, "3 to a straight flush", {{Q::Lowest, Q::AtLeast, 5}, {Q::Gaps, Q::Equal, 0}},
         "3 to a straight flush with no gaps, lowest card 5 or higher"},
        {JacksOrBetter, "4 to an inside straight", {{Q::Ace, Q::Equal, 1}, {Q::HighCards, Q::Equal, 3}},
         "4 to an inside straight with 3 high cards and an ace"},
        {JacksOrBetter, "2 to a royal flush", {{Q::Ace, Q::Equal, 0}, {Q::Highest, Q::AtMost, 12}},
         "2 to a royal flush with no ace, queen high or lower"},
        {JacksOrBetter, "2 to a royal flush", {{Q::Highest, Q::Equal, 13}}, "2 to a royal flush, king high"},
        {JacksOrBetter, "Three of a kind", {{Q::Kickers, Q::Equal, 0}}, "Three of a kind with no kicker"},
        {JacksOrBetter, "3 to a straight flush", {{Q::Gaps, Q::AtMost, 1}}, "3 to a straight flush with at most one gap"},
        {DeucesWild, "4 to a royal flush", {{Q::Wilds, Q::Equal, 1}}, "4 to a royal flush with one deuce"},
        {DeucesWild, "Flush or better", {{Q::Wilds, Q::Equal, 0}}, "Flush or better with no deuces"},
        {JokerTwoPair, "4 to a flush", {{Q::Wilds, Q::Equal, 0}}, "4 to a flush with no joker"},
        {JokerTwoPair, "4 to a flush", {{Q::Wilds, Q::Equal, 1}, {Q::Highest, Q::Equal, 14}}, "4 to a flush with the joker, ace high"},
        {JokerDeuces, "3 to a royal flush", {{Q::Wilds, Q::Equal, 2}}, "3 to a royal flush with two wild cards"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameWithQualities(c.kind, c.qualities, c.variation), c.name);
}

TEST(ChartCategoryTable, UnionsAndNarrowingsHoldWhatTheyName) {
    const Words words(JacksOrBetter);
    const ChartCategories& all = words.categories;
    // From a paying rank up: two pair and every hand that pays more, never a high pair, and
    // never a group kept with a kicker, which is another hold.
    const auto twoPairUp = words.texts(words.category("Two pair or better", 0));
    // The kept cards climb the pays from two pair to the royal flush. A group is held alone, so
    // KKK stands for three of a kind without the two other cards.
    for (const char* held : {"KKQQ", "KKK", "KQJT9u", "AK972s", "KKKQQ", "KKKK", "KQJT9s", "AKQJTs"}) {
        EXPECT_EQ(twoPairUp.count(held), 1u) << held;
    }
    // AKQJs is out as well: it is a draw, and only hands already made count towards "or better".
    for (const char* held : {"KK", "55", "KKQ", "AKQJs", "KKQQ5", "KKK2", "KKKK5"}) EXPECT_EQ(twoPairUp.count(held), 0u) << held;
    // Only a name that says its kickers holds them.
    EXPECT_EQ(words.texts(words.category("Low pair", 0)), (std::set<std::string>{"TT", "99", "88", "77", "66", "55", "44", "33", "22"}));
    // Texts run from the highest card down, so a king kept with a pair of fives is written K55,
    // while a queen kept with kings is KKQ.
    const auto kicked = words.texts(words.category("Low pair with a kicker", 0));
    EXPECT_EQ(kicked.count("K55"), 1u);
    EXPECT_EQ(kicked.count("55"), 0u);
    // The boundary follows the pays: jacks are the lowest pair that pays here, so JJ is in and TT
    // is out.
    const auto highPairUp = words.texts(words.category("High pair or better", 0));
    EXPECT_EQ(highPairUp.count("JJ"), 1u);
    EXPECT_EQ(highPairUp.count("TT"), 0u);
    // A union of two kinds holds both, a narrowing only what its quality says.
    const auto straights = words.texts(words.category("4 to a straight", 0));
    EXPECT_EQ(straights.count("JT98u"), 1u);
    EXPECT_EQ(straights.count("JT97u"), 1u);
    // JT9s fills three ranks with three cards. JT8s spans 8 to 11, four ranks for three cards, so
    // it has one gap and must stay out.
    const auto noGaps = words.texts(words.category("3 to a straight flush with no gaps", 0));
    EXPECT_EQ(noGaps.count("JT9s"), 1u);
    EXPECT_EQ(noGaps.count("JT8s"), 0u);
    // The key is name and wild count together, since the same name may stand once for each count.
    // insert() reports false in second when the key was already there.
    std::set<std::pair<std::string, std::int8_t>> named;
    // The same list of patterns under two names would leave a chart line with two possible names,
    // so a repeated list fails too.
    std::set<std::vector<PatternId>> sets;
    for (CategoryId c = 0; c < all.size(); ++c) {
        const ChartCategory& category = all[c];
        EXPECT_TRUE(named.insert({category.name, category.wilds}).second) << category.name;
        EXPECT_TRUE(sets.insert(category.patterns).second) << category.name;
        // The stored name must equal the one rebuilt from the kind and the qualities, so the three
        // cannot drift apart. The variation passed here has to be the one that words was built
        // with.
        EXPECT_EQ(category.name, nameWithQualities(category.kindName, category.qualityList, JacksOrBetter));
        for (const PatternId p : category.patterns) {
            // Qualities combine by "and": each pattern of a category must satisfy every quality in
            // its list.
            for (const Quality& q : category.qualityList) EXPECT_TRUE(qualityHolds(q, all.traits(p))) << category.name;
        }
        // A narrower category must be a proper subset: all its patterns lie in the wider one, and
        // the size check below rules out an equal set or the category itself.
        for (const CategoryId narrower : all.narrower(c)) {
            for (const PatternId p : all[narrower].patterns) EXPECT_TRUE(all.contains(c, p));
            EXPECT_LT(all[narrower].patterns.size(), category.patterns.size());
        }
    }
}

TEST(ChartCategoryTable, DrawsOfWildGamesKeepTheirWildCards) {
    const Words words(DeucesWild);
    // A draw names its deuces by its section; a made hand may hold any number of them.
    EXPECT_EQ(words.texts(words.category("4 to a royal flush", 1)).count("WAKQs"), 1u);
    // AKQJs keeps no deuce, so it belongs to the category of the same name with 0 wilds.
    EXPECT_EQ(words.texts(words.category("4 to a royal flush", 1)).count("AKQJs"), 0u);
    // Draws are stored under an exact wild count, so a lookup with anyWilds finds nothing for
    // them; made hands such as four of a kind are found that way.
    EXPECT_FALSE(words.categories.find("4 to a royal flush", anyWilds).has_value());
    const auto fours = words.texts(words.category("Four of a kind", anyWilds));
    EXPECT_EQ(fours.count("KKKK"), 1u);
    // Both deuces stand in for kings, so WWKK is four of a kind just as KKKK is.
    EXPECT_EQ(fours.count("WWKK"), 1u);
}

// Keeps the order of the texts, which matters where a line's words list its entries one after
// another.
std::vector<ChartEntry> entries(std::initializer_list<const char*> texts) {
    std::vector<ChartEntry> out;
    for (const char* t : texts) out.push_back(parseEntry(t).value());
    return out;
}

TEST(LineNames, ToldApartWithinASectionByWhatTellsThemApart) {
    const Words jacks(JacksOrBetter);
    // The id belongs to the table in jacks, so the lines that use it must be named against that
    // same table.
    const auto lowPairs = jacks.category("Low pair", 0);
    // A line to name is an optional category, a list of entries and a bit mask of the sections it
    // appears in. Jacks or better has a single section, so every mask here is 1. Names are
    // expected in the order of the lines.
    struct Case {
        std::vector<LineToName> lines;
        std::vector<std::string> names;
        std::size_t clashes;
    };
    // Gap counts decide the names: JT9s and T98s have none and QJ9s has one. When the first line
    // holds JT9s with 0 gaps and T87s with 1, no exact count fits it, but "at most one" does, and
    // it still excludes Q98s with 2.
    const Case cases[] = {
        // Alone, a list is named by its kind.
        {{{std::nullopt, entries({"JT9s", "T98s"}), 1}}, {"3 to a straight flush"}, 0},
        // Two of one kind say what tells them apart, in a quality that both have.
        {{{std::nullopt, entries({"JT9s", "T98s"}), 1}, {std::nullopt, entries({"QJ9s"}), 1}},
         {"3 to a straight flush with no gaps", "3 to a straight flush with one gap"}, 0},
        // Where a line's patterns differ in a quality, a ceiling on it can still tell.
        {{{std::nullopt, entries({"JT9s", "T87s"}), 1}, {std::nullopt, entries({"Q98s"}), 1}},
         {"3 to a straight flush with at most one gap", "3 to a straight flush with 2 gaps"}, 0},
        // A category keeps its name; the list beside it says more.
        {{{lowPairs, {}, 1}, {std::nullopt, entries({"55"}), 1}}, {"Low pair", "Low pair with no kicker"}, 0},
        // Two lists of the same patterns cannot be told apart.
        {{{std::nullopt, entries({"KQJu"}), 1}, {std::nullopt, entries({"KQJu"}), 1}}, {"3 high cards", "3 high cards"}, 1},
        // Conditions are said as a penalty card, where all entries have them alike.
        {{{std::nullopt, entries({"QTs[-9,-*s]"}), 1}, {std::nullopt, entries({"QTs[+9]"}), 1}},
         {"2 to a royal flush, with no penalty card", "2 to a royal flush, with a penalty card"}, 0},
    };
    for (const Case& c : cases) {
        const LineNames named = nameLines(c.lines, jacks.categories, jacks.catalog, JacksOrBetter);
        EXPECT_EQ(named.names, c.names);
        // Two lines that end up with the same name count as one clash, and both names are still
        // returned.
        EXPECT_EQ(named.clashes.size(), c.clashes);
    }
}

TEST(LineNames, SectionsApartNeverClashAndAForeignSectionHearsTheWildCards) {
    const Words deuces(DeucesWild);
    // Bit s stands for section s, and Deuces Wild numbers its sections from four deuces at 0 down
    // to none at 4. Two deuces is therefore bit 2 and one deuce bit 3.
    const std::uint32_t twoDeuces = 1u << 2, oneDeuce = 1u << 3, noDeuces = 1u << 4;
    const auto oneDeuceRoyal = deuces.category("4 to a royal flush", 1);
    const auto naturalRoyal = deuces.category("4 to a royal flush", 0);
    // The two masks share no bit, so the lines never stand in one section. The section heading
    // tells them apart, and equal names are no clash.
    const LineNames apart = nameLines({{oneDeuceRoyal, {}, oneDeuce}, {naturalRoyal, {}, noDeuces}}, deuces.categories,
                                      deuces.catalog, DeucesWild);
    EXPECT_EQ(apart.names, (std::vector<std::string>{"4 to a royal flush", "4 to a royal flush"}));
    EXPECT_TRUE(apart.clashes.empty());
    // Here the line also stands under two deuces, where a hold may keep just one of them. The
    // heading no longer gives the number kept, so the name has to say it.
    const LineNames foreign = nameLines({{oneDeuceRoyal, {}, oneDeuce | twoDeuces}}, deuces.categories, deuces.catalog, DeucesWild);
    EXPECT_EQ(foreign.names, (std::vector<std::string>{"4 to a royal flush with one deuce"}));
}

TEST(LineWords, ACategoryOrItsPatternsWithTheirConditions) {
    // The true flag makes the line stand for its whole category, so the words are "any" and the
    // name, and the entry AKQ2s is not spelled out.
    ChartLine flush{"4 to a flush", true, entries({"AKQ2s"}), {}, {}, 0, 0, 0};
    EXPECT_EQ(lineWords(flush, JacksOrBetter), "any 4 to a flush");
    // The empty hold is the exception to the flag: it reads "nothing", not "any" followed by the
    // name.
    ChartLine nothing{"Nothing: draw five", true, entries({"-"}), {pattern("-")}, {}, 0, 0, 0};
    EXPECT_EQ(lineWords(nothing, JacksOrBetter), "nothing");
    // With the flag false, the entries are spelled out in their given order with commas between
    // them, each followed by its own conditions. The T of a pattern is read as 10.
    ChartLine listed{"2 to a royal flush", false, entries({"QTs[-9]", "JTs"}), {}, {}, 0, 0, 0};
    EXPECT_EQ(lineWords(listed, JacksOrBetter), "Q 10 suited unless you discard a 9, J 10 suited");
    // The variation chooses the word for W: "deuce" in Deuces Wild.
    ChartLine deuces{"3 to a straight flush", false, entries({"W76s"}), {}, {}, 0, 0, 0};
    EXPECT_EQ(lineWords(deuces, DeucesWild), "deuce + 7 6 suited");
}

TEST(ChartSectionsTable, ByTheWildCardsADealHolds) {
    struct Case {
        std::uint32_t variation;
        std::vector<std::string> names;
        const char* deal;
        std::uint32_t section;
    };
    // The same deal lands in different sections by what is wild: 2h 2s is two wild cards in Deuces
    // Wild but none in Jacks or better. With the joker and deuces both wild, JK 2s holds two of
    // five, which is section 5 - 2 = 3.
    const Case cases[] = {
        {JacksOrBetter, {""}, "2h 2s 9c 8d 3h", 0},
        {DeucesWild, {"Four deuces", "Three deuces", "Two deuces", "One deuce", "No deuces"}, "2h 2s 9c 8d 3h", 2},
        {DeucesWild, {"Four deuces", "Three deuces", "Two deuces", "One deuce", "No deuces"}, "Ah Ks 9c 8d 3h", 4},
        {JokerDeuces,
         {"Five wild cards", "Four wild cards", "Three wild cards", "Two wild cards", "One wild card", "No wild cards"},
         "JK 2s 9c 8d 3h", 3},
        {JokerAceKing, {"With the joker", "Without the joker"}, "JK 2s 9c 8d 3h", 0},
        {JokerAceKing, {"With the joker", "Without the joker"}, "2h 2s 9c 8d 3h", 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (std::uint32_t s = 0; s < sectionCount(c.variation); ++s) names.push_back(sectionName(c.variation, s));
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(sectionOf(c.variation, test::cardsOf(c.deal)), c.section) << c.deal;
        // Sections run from the most wild cards down to none, so wilds and section index add up to
        // the last index: 2 + 2 = 4 in Deuces Wild, 2 + 3 = 5 with the joker and deuces.
        EXPECT_EQ(sectionWilds(c.variation, c.section) + c.section, sectionCount(c.variation) - 1);
    }
}

// Each word has one meaning in a game: which cards are high follows its pays, which are wild
// its rules, and a word a game has no use for is not in its vocabulary.
TEST(ChartVocabulary, EachGameDefinesItsOwnWords) {
    struct Case {
        std::uint32_t variation;
        const char* term;
        const char* meaningHas;  // nullptr: the game has no such word
    };
    // The expected text need only occur somewhere in the meaning, so a row can give just the
    // phrase that depends on the game. For the gap, 9 7 6 spans four ranks with three cards, which
    // leaves the 8.
    const Case cases[] = {
        {JacksOrBetter, "high card", "a card whose pair pays: J, Q, K or A."},
        {TensOrBetter, "high card", "a card whose pair pays: 10, J, Q, K or A."},
        {JokerAceKing, "high card", "a card whose pair pays: K or A. A wild card is not one."},
        {JokerAceKing, "low card", "2, 3, 4, 5, 6, 7, 8, 9, 10, J or Q."},
        {JokerTwoPair, "high card", nullptr},
        {JokerTwoPair, "High pair", nullptr},
        {JokerTwoPair, "joker", "the 53rd card, wild"},
        {JokerTwoPair, "With the joker", "the deals that hold the joker."},
        {JokerTwoPair, "Without the joker", "the deals that hold no joker."},
        {JokerTwoPair, "deuce", nullptr},
        {DeucesWild, "Two deuces", "the deals that hold exactly two deuces."},
        {DeucesWild, "deuce", "Every deuce is wild"},
        {DeucesWild, "joker", nullptr},
        {DeucesWild, "gap", "highest natural card"},
        {JokerDeuces, "wild card", "a deuce or the joker"},
        {JokerDeuces, "Five wild cards", "exactly five wild cards"},
        {JacksOrBetter, "natural card", nullptr},
        {JacksOrBetter, "gap", "highest card kept toward a straight: 9 7 6 has one gap (the 8)"},
        {JacksOrBetter, "Four deuces", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(variations[c.variation].name) + ": " + c.term);
        const auto words = variationVocabulary(c.variation, payAmounts(c.variation, maxCoins, 0));
        // Terms are compared whole and with case, so "joker" does not match "With the joker".
        const auto found = std::find_if(words.begin(), words.end(), [&](const ChartWord& w) { return w.term == c.term; });
        if (c.meaningHas == nullptr) {
            EXPECT_EQ(found, words.end());
            continue;
        }
        // ASSERT rather than EXPECT, because the next line dereferences found, which must not
        // happen at end(). A missing word therefore ends the whole test, and later rows do not
        // run.
        ASSERT_NE(found, words.end());
        EXPECT_NE(found->meaning.find(c.meaningHas), std::string::npos) << found->meaning;
    }
    // Pays of one's own: where no pair pays, no card is high.
    const PerCoinPays noPair = {0, 0, 2, 3, 4, 6, 9, 25, 50, 0, 0, 0, 800, 0};
    // The variation is still Jacks or better; only the pays differ. That shows the words follow
    // the pays passed in, and "Low pair" goes too, since it has a meaning only beside a high one.
    for (const ChartWord& w : variationVocabulary(JacksOrBetter, payAmounts(noPair, maxCoins, 0))) {
        EXPECT_NE(w.term, "high card");
        EXPECT_NE(w.term, "Low pair");
    }
}

}  // namespace
}  // namespace zarvik::strategy
