// Hold patterns and the discard conditions on them: as written, as read, as said, and as matched on hand-picked deals.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/card_text.h"
#include "strategy/chart_entry.h"
#include "strategy/hold_pattern.h"
#include "strategy/pattern_catalog.h"
#include "tests/chart_replay.h"
#include "tests/strategy_test_helpers.h"

namespace zarvik::strategy {
namespace {

using test::cardsOf;

// Bit i keeps card i: "xx-x-" keeps cards 0, 1 and 3.
HoldMask maskOf(const std::string& kept) {
    HoldMask mask = 0;
    for (std::uint32_t i = 0; i < handSize; ++i) mask |= (kept[i] == 'x' ? 1u : 0u) << i;
    return mask;
}

TEST(ChartPatterns, HandPickedHolds) {
    struct Case {
        std::uint32_t variation;
        const char* cards;
        const char* kept;
        const char* pattern;
        const char* readable;
    };
    const Case cases[] = {
        {JacksOrBetter, "Jh Ah 9s Kh Qh", "xx-xx", "AKQJs", "A K Q J suited"},
        {JacksOrBetter, "Ks Qh Jc 9d 2s", "xxx--", "KQJu", "K Q J unsuited"},
        {JacksOrBetter, "Jh 5c Js 7d 9h", "x-x--", "JJ", "J J"},
        {JacksOrBetter, "Ks Qs Kh 5s 9s", "xxx--", "KKQ", "K K Q"},  // a pair: no suit mark
        {JacksOrBetter, "Kh Ks Qc Qd 2s", "xxxx-", "KKQQ", "K K Q Q"},
        {JacksOrBetter, "2h 2s Ah Kh 7c", "xx---", "22", "2 2"},  // Twos are natural here
        {JacksOrBetter, "Ts 9s 8s 7s 6s", "xxxxx", "T9876s", "10 9 8 7 6 suited"},
        {JacksOrBetter, "As 9d 8c 7h 3s", "x----", "A", "A"},
        {JacksOrBetter, "As 9d 8c 7h 3s", "-----", "-", "nothing"},
        {TensOrBetter, "Td 4s Tc 8h 6c", "x-x--", "TT", "10 10"},
        {DeucesWild, "2h 2s Ah Kh 7c", "xx---", "WW", "two deuces"},
        {DeucesWild, "2h 7c Ah Kh 2s", "x-xx-", "WAKs", "deuce + A K suited"},
        {DeucesWild, "2h 7c Ah Kh 2s", "x-xxx", "WWAKs", "two deuces + A K suited"},
        {DeucesWild, "2h 7c 7d Kh 2s", "xxx-x", "WW77", "two deuces + 7 7"},
        {JokerTwoPair, "JK Ah Kh 2c 2s", "xxx--", "WAKs", "joker + A K suited"},
        {JokerTwoPair, "JK Ah Kh 2c 2s", "x--xx", "W22", "joker + 2 2"},  // Twos are natural here
        {JokerAceKing, "5c JK 9d Qh 3s", "-x---", "W", "joker"},
        {JokerDeuces, "JK 2h 9s 9d 5c", "xx---", "WW", "two wild cards"},
        {JokerDeuces, "JK 2h 9s 8s 5c", "xxxx-", "WW98s", "two wild cards + 9 8 suited"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " " + c.kept);
        const HoldPattern pattern = patternOf(c.variation, cardsOf(c.cards), maskOf(c.kept));
        EXPECT_EQ(pattern.text(), c.pattern);
        EXPECT_EQ(readableText(pattern, c.variation), c.readable);
        EXPECT_EQ(parsePattern(c.pattern), pattern);
        EXPECT_EQ(parseReadable(c.readable, c.variation), pattern);
    }
    for (const char* text : {"", "AAs", "KQ", "KQs2", "AKQJT9s", "QKs", "AAAAA", "WWWWWW", "x", "A-"}) {
        EXPECT_FALSE(parsePattern(text).has_value()) << text;
    }
    // Words read back only as written for the variation: a deuce is no card of Jacks or better.
    for (const char* words : {"Q K suited", "A K", "deuce + A K suited", "10 10 suited", "joker", "two jokers", "K  Q suited"}) {
        EXPECT_FALSE(parseReadable(words, JacksOrBetter).has_value()) << words;
    }
}

// The tables give every hold of every deal the pattern its cards have, in every variation.
TEST(ChartPatterns, TheSubsetClassesNameEachHoldAsItsCardsDo) {
    for (std::uint32_t variation = 0; variation < variationCount; ++variation) {
        SCOPED_TRACE(variation);
        const PreparedGame& game = test::sharedPreparedGame(variation);
        const HoldValues holds(game, payAmounts(variation, maxCoins, 0));
        const PatternCatalog catalog(game);
        const auto deals = canonicalDeals(game.deckSize());
        std::uint32_t wrong = 0;
        for (std::size_t d = variation; d < deals.size(); d += 5) {
            const DealCards& cards = deals[d].cards;
            const auto ids = catalog.patternsOf(cards, holds.subsetsOf(cards));
            for (HoldMask m = 0; m < holdCount; ++m) {
                if (catalog.pattern(ids[m]).text() != test::patternText(variation, cards, m) && ++wrong <= 3) {
                    ADD_FAILURE() << cardText(cards[0]) << " " << cardText(cards[1]) << " " << cardText(cards[2]) << " "
                                  << cardText(cards[3]) << " " << cardText(cards[4]) << " mask " << m;
                }
            }
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(DiscardConditions, WrittenAndReadBackOrRefused) {
    for (const char* text : {"-9", "+Q", "-*s", "-2:*s", "+KQo", "+T9", "+4:*", "-A", "+2:9o", "-3:*o"}) {
        const auto c = parseCondition(text);
        ASSERT_TRUE(c.has_value()) << text;
        EXPECT_EQ(conditionText(*c), text);
    }
    for (const char* text : {"", "9", "+", "+1", "-0:9", "-5:9", "+9T", "+99", "+9x", "+AKQJT98765432", "+:9", "+2:",
                             "-*q", "+s", "*"}) {
        EXPECT_FALSE(parseCondition(text).has_value()) << text;
    }
    for (const char* text : {"QTs[-9,-*s]", "WK[+Q]", "AKs[-2:*s]", "-[+A]", "AKQJs"}) {
        const auto entry = parseEntry(text);
        ASSERT_TRUE(entry.has_value()) << text;
        EXPECT_EQ(entry->text(), text);
    }
    for (const char* text : {"QTs[]", "QTs[-9", "QTs-9]", "QTs[-9,]", "QT[-9]", "[-9]", "QTs[-9][+8]"}) {
        EXPECT_FALSE(parseEntry(text).has_value()) << text;
    }
}

// Each condition on a deal whose discards are known by heart, and the same answer from the
// tests' own count of the cards.
TEST(DiscardConditions, MatchedOnHandPickedDeals) {
    struct Case {
        std::uint32_t variation;
        const char* cards;
        const char* kept;
        const char* condition;
        bool holds;
    };
    const Case cases[] = {
        // Q 10 of hearts kept; 9c, 5h and 2d thrown away.
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "-9", false},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+9", true},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "-*s", false},  // the 5 of hearts
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "-2:*s", true},  // only one heart goes
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+2:*o", true},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+3:*o", false},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+9s", false},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+9o", true},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+AK", false},
        {JacksOrBetter, "Qh Th 9c 5h 2d", "xx---", "+95", true},
        // The joker with a king: one natural held, so its suit is the held suit.
        {JokerAceKing, "JK Kh Qs 7c 2d", "xx---", "+Q", true},
        {JokerAceKing, "JK Kh Qs 7c 2d", "xx---", "-*s", true},
        {JokerAceKing, "JK Kh Qs 7c 2d", "xx---", "+3:*o", true},
        // Deuces thrown away are wild cards: they match no rank, no suit.
        {DeucesWild, "2h 2c Ah Kh 9h", "--xx-", "+2", false},
        {DeucesWild, "2h 2c Ah Kh 9h", "--xx-", "-2:*s", true},
        {DeucesWild, "2h 2c Ah Kh 9h", "--xx-", "+*s", true},  // the 9 of hearts
        {JokerTwoPair, "JK Ah Kh 5c 3h", "-xx--", "-*s", false},  // the joker goes, the 3 of hearts counts
        {JokerTwoPair, "JK Ah Kh 5c 3d", "-xx--", "-*s", true},
        // A pair is of two suits: no held suit, so a condition naming one fails either way.
        {JacksOrBetter, "Kh Ks 9h 5c 2d", "xx---", "+*s", false},
        {JacksOrBetter, "Kh Ks 9h 5c 2d", "xx---", "-*s", false},
        {JacksOrBetter, "Kh Ks 9h 5c 2d", "xx---", "+9", true},
        // Nothing held: no held suit either; ranks still count.
        {JacksOrBetter, "Ah 9c 7d 5s 3h", "-----", "+*s", false},
        {JacksOrBetter, "Ah 9c 7d 5s 3h", "-----", "+A", true},
        {JacksOrBetter, "Ah 9c 7d 5s 3h", "-----", "+4:*", true},
        {DeucesWild, "2s 9c 7d 5s 3h", "x----", "+*s", false},  // a deuce alone holds no natural
        // A K of spades with two spades or one thrown away.
        {JacksOrBetter, "As Ks 8s 4s 3d", "xx---", "-2:*s", false},
        {JacksOrBetter, "As Ks 8s 4d 3d", "xx---", "-2:*s", true},
        // Two nines thrown away, of other suits than the king's, or one of its suit.
        {JacksOrBetter, "Kh 9c 9d 5s 2h", "x----", "+2:9", true},
        {JacksOrBetter, "Kh 9c 9d 5s 2h", "x----", "+2:9o", true},
        {JacksOrBetter, "Kh 9c 9d 5s 2h", "x----", "+9s", false},
        {JacksOrBetter, "Kh 9h 9c 5s 2d", "x----", "+9o", true},
        {JacksOrBetter, "Kh 9h 9c 5s 2d", "x----", "+9s", true},
        {JacksOrBetter, "Kh 9h 9c 5s 2d", "x----", "+2:9o", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cards) + " " + c.kept + " " + c.condition);
        const auto cards = cardsOf(c.cards);
        const DiscardCondition condition = parseCondition(c.condition).value();
        const HeldCards held = heldCardsOf(c.variation, cards, maskOf(c.kept));
        EXPECT_EQ(conditionHolds(condition, held.discards), c.holds);
        EXPECT_EQ(test::meets(c.variation, cards, maskOf(c.kept), condition), c.holds);
        // An entry matches when its pattern is the hold's and every condition holds.
        ChartEntry entry{held.pattern, {condition}};
        EXPECT_EQ(entryMatches(entry, held), c.holds);
        entry.pattern.wilds ^= 1;
        EXPECT_FALSE(entryMatches(entry, held));
    }
}

// Every condition the search may write agrees with the tests' own count on every hold of a
// sample of deals, so that the fast path for one card and the general count never part.
TEST(DiscardConditions, TheBitMasksCountAsTheCardsDo) {
    std::vector<DiscardCondition> conditions;
    for (const bool atLeast : {true, false}) {
        for (std::uint8_t count = 1; count <= 3; ++count) {
            for (const SuitRelation suit : {SuitRelation::Any, SuitRelation::Held, SuitRelation::Other}) {
                for (const std::uint16_t ranks : {std::uint16_t{1u << 8}, std::uint16_t{(1u << 8) | (1u << 9)}, everyRank}) {
                    conditions.push_back({atLeast, count, ranks, suit});
                }
            }
        }
    }
    for (const std::uint32_t variation : {JacksOrBetter, JokerDeuces}) {
        const auto deals = canonicalDeals(variations[variation].deckSize);
        std::uint32_t wrong = 0;
        for (std::size_t d = 0; d < deals.size(); d += 997) {
            for (HoldMask m = 0; m < holdCount; ++m) {
                const Discards discards = heldCardsOf(variation, deals[d].cards, m).discards;
                for (const DiscardCondition& c : conditions) {
                    wrong += conditionHolds(c, discards) != test::meets(variation, deals[d].cards, m, c) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(wrong, 0u) << variation;
    }
}

TEST(DiscardConditions, SaidAsPlayersSayThemAndReadBack) {
    struct Case {
        std::uint32_t variation;
        const char* entry;
        const char* words;
    };
    const Case cases[] = {
        {JacksOrBetter, "QTs[-9,-*s]", "Q 10 suited unless you discard a 9 or a card of their suit"},
        {JokerAceKing, "WK[+Q]", "joker + K with a queen discarded"},
        {JacksOrBetter, "AKs[-2:*s]", "A K suited unless you discard 2 cards of their suit"},
        {JacksOrBetter, "K[+Q,-*s]", "K with a queen discarded but not a card of its suit"},
        {JacksOrBetter, "QTs[+KJ,-9]", "Q 10 suited with a king or a jack discarded but not a 9"},
        {JacksOrBetter, "JTs[+Q9]", "J 10 suited with a queen or a 9 discarded"},
        {JacksOrBetter, "JTs[+Q,+9]", "J 10 suited with a queen and a 9 discarded"},
        {DeucesWild, "WJTs[-A]", "deuce + J 10 suited unless you discard an ace"},
        {JacksOrBetter, "K[+2:9]", "K with 2 9s discarded"},
        {JacksOrBetter, "AKs[-2:*o]", "A K suited unless you discard 2 cards of another suit"},
        {JacksOrBetter, "K[+8o]", "K with an 8 of another suit than its own discarded"},
        {JacksOrBetter, "K[+2:98]", "K with 2 cards among the 9s 8s discarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const ChartEntry entry = parseEntry(c.entry).value();
        const std::string words = readableEntry(entry, c.variation);
        EXPECT_EQ(words, c.words);
        // The condition words read back say the same again.
        const std::string said = words.substr(readableText(entry.pattern, c.variation).size() + 1);
        const auto read = parseConditionWords(said, entry.pattern.naturalCount());
        ASSERT_TRUE(read.has_value()) << said;
        EXPECT_EQ(conditionWords(*read, entry.pattern.naturalCount()), said);
    }
    for (const char* words : {"with a 9", "unless you throw a 9", "with a knight discarded", "unless you discard", ""}) {
        EXPECT_FALSE(parseConditionWords(words, 2).has_value()) << words;
    }
}

// Two entries of a pattern that keep it unless two discards meet read as one item, in one
// plain condition, and read back as the same two; others stay an item each.
TEST(ChartEntries, APairOfEntriesReadsAsOneConditionAndBack) {
    struct Case {
        std::uint32_t variation;
        std::vector<const char*> entries;
        std::vector<const char*> items;
    };
    const Case cases[] = {
        {JacksOrBetter, {"KTs[-9]", "KTs[+9,-*s]"}, {"K 10 suited unless you discard both a 9 and a card of their suit"}},
        {JacksOrBetter, {"KTs[+9,-*s]", "QJs", "KTs[-9]"}, {"K 10 suited unless you discard both a 9 and a card of their suit", "Q J suited"}},
        {JacksOrBetter, {"JTs[-A,-*s]", "JTs[+A]"}, {"J 10 suited unless you discard a card of their suit but not an ace"}},
        {JokerDeuces, {"WKTs[-QJ]", "WKTs[+QJ,-*s]"}, {"wild card + K 10 suited unless you discard both a queen or a jack and a card of their suit"}},
        // Not of that form: each entry its own item.
        {JacksOrBetter, {"QTs[-9]", "QTs[+9]"}, {"Q 10 suited unless you discard a 9", "Q 10 suited with a 9 discarded"}},
        {TensOrBetter, {"ATu[-9,+7]", "ATu[+9]"}, {"A 10 unsuited with a 7 discarded but not a 9", "A 10 unsuited with a 9 discarded"}},
        // A suit named on a pattern that may hold no suit does not flip cleanly.
        {JacksOrBetter, {"KTu[-*s]", "KTu[+*s,-9]"}, {"K 10 unsuited unless you discard a card of their suit", "K 10 unsuited with a card of their suit discarded but not a 9"}},
    };
    for (const Case& c : cases) {
        std::vector<ChartEntry> entries;
        for (const char* text : c.entries) entries.push_back(parseEntry(text).value());
        SCOPED_TRACE(c.entries.front());
        const std::vector<std::string> items = entryItems(entries, c.variation);
        EXPECT_EQ(items, std::vector<std::string>(c.items.begin(), c.items.end()));
        std::set<std::string> read;
        for (const std::string& item : items) {
            const auto back = parseEntryItem(item, c.variation);
            ASSERT_TRUE(back.has_value()) << item;
            for (const ChartEntry& e : *back) read.insert(e.text());
        }
        std::set<std::string> given;
        for (ChartEntry e : entries) {
            std::sort(e.conditions.begin(), e.conditions.end());
            given.insert(e.text());
        }
        std::set<std::string> readSorted;
        for (const std::string& text : read) {
            ChartEntry e = parseEntry(text).value();
            std::sort(e.conditions.begin(), e.conditions.end());
            readSorted.insert(e.text());
        }
        EXPECT_EQ(readSorted, given);
    }
    for (const char* words : {"K 10 suited unless you discard both a 9", "K 10 suited unless you discard both a 9 and a knight",
                              "J 10 suited unless you discard a card of their suit but not", "K 10 suited with a 9 discarded, unless you discard a 3"}) {
        EXPECT_FALSE(parseEntryItem(words, JacksOrBetter).has_value()) << words;
    }
}

TEST(ChartEntries, ListedHighToLowNeverByHowOftenTheyCome) {
    std::vector<std::string> texts = {"KQJTs", "A", "AKQTs", "KK", "AKQJs", "AA", "QTs[-9]", "QTs", "WAKs", "QTs[+9]"};
    std::vector<ChartEntry> entries;
    for (const std::string& t : texts) entries.push_back(parseEntry(t).value());
    std::sort(entries.begin(), entries.end(), listedBefore);
    std::vector<std::string> listed;
    for (const ChartEntry& e : entries) listed.push_back(e.text());
    // Card by card from the highest: A A before A K Q J; a bare entry before its conditioned ones.
    EXPECT_EQ(listed, (std::vector<std::string>{"WAKs", "AA", "AKQJs", "AKQTs", "A", "KK", "KQJTs", "QTs", "QTs[-9]", "QTs[+9]"}));
}

}  // namespace
}  // namespace zarvik::strategy
