// The help topics drawn from the engine's tables: the hands, the variations and the pay tables.
#include <array>
#include <string>
#include <vector>

#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {
namespace {

// By the evaluator's rank index: 0 Ace .. 12 King, and 13 the Ace counted high.
constexpr std::array<std::string_view, 14> pairNames = {
    "Aces", "Twos", "Threes", "Fours", "Fives", "Sixes", "Sevens", "Eights", "Nines", "Tens",
    "Jacks", "Queens", "Kings", "Aces",
};

// Indexed by the engine's rank number, so the order here must follow the ranks. Entry 0 stays
// empty because the list in handsBody starts at HighPair. The entries are plain text: handsBody
// escapes them, so markup written here would show as literal tags. A missing entry still compiles
// and leaves an empty description at the end.
constexpr std::array<std::string_view, handRankCount> handDescriptions = {
    "",
    "two cards of the same rank, high enough for the variation.",
    "two pairs.",
    "three cards of the same rank.",
    "five cards in sequence, of any suits. The Ace counts low (Ace, 2, 3, 4, 5) or high (10, Jack, Queen, "
    "King, Ace); a straight never runs on from King to Two.",
    "five cards of the same suit.",
    "three of a kind and a pair.",
    "four cards of the same rank.",
    "a straight whose five cards are all of the same suit.",
    "five cards of the same rank; this takes at least one wild card.",
    "10, Jack, Queen, King and Ace of one suit, made with the help of wild cards.",
    "the four Twos with any fifth card but the joker.",
    "10, Jack, Queen, King and Ace of one suit, without any wild card.",
    "the four Twos and the joker.",
};

// The switch has no default, so a compiler can warn when a new WildCards value lacks its text. The
// empty string after it is reached only by a value outside the cases.
std::string wildCardsText(WildCards wild) {
    switch (wild) {
        case WildCards::None: return "none";
        case WildCards::Joker: return "the joker";
        case WildCards::Deuces: return "the four Twos (deuces)";
        case WildCards::DeucesAndJoker: return "the four Twos and the joker";
    }
    return "";
}

// The joker is told from the size alone: 53 gives "53 (with a joker)", 52 gives "52".
std::string deckText(std::uint32_t deckSize) {
    return deckSize > 52 ? std::to_string(deckSize) + " (with a joker)" : std::to_string(deckSize);
}

// Relies on ranks being numbered from the lowest hand up, so the first one that pays is the
// answer. The search skips 0 and falls back to NullHand when no rank pays.
std::uint32_t lowestPayingRank(std::uint32_t variation) {
    for (std::uint32_t rank = 1; rank < handRankCount; ++rank) {
        if (variationPays(variation, rank)) return rank;
    }
    return NullHand;
}

std::string lowestPayingHandText(std::uint32_t variation) {
    const std::uint32_t rank = lowestPayingRank(variation);
    const std::int32_t lowestPair = variations[variation].minPairRank;
    // Only the high pair needs its card ranks spelled out; other hands go by name. The range test
    // comes before the cast below, where a negative rank would turn into a huge index.
    if (rank != HighPair || lowestPair < 0 || lowestPair >= static_cast<std::int32_t>(pairNames.size())) {
        return std::string(handRankName(rank));
    }
    std::vector<std::string> names;
    // Runs to the end of pairNames, where the Ace stands again as 13. A minimum of 10 gives "a
    // pair of Jacks, Queens, Kings or Aces", and 13 gives "a pair of Aces".
    for (std::size_t index = static_cast<std::size_t>(lowestPair); index < pairNames.size(); ++index) {
        names.emplace_back(pairNames[index]);
    }
    return "a pair of " + joinWithOr(names);
}

// The result is ready for the page, with the names already escaped, so callers must not escape it
// again.
std::string payingVariationsText(std::uint32_t rank) {
    std::vector<std::string> names;
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        if (variationPays(v, rank)) names.emplace_back(variations[v].name);
    }
    // The loop adds a variation at most once, so equal counts mean that all of them pay.
    if (names.size() == variationCount) return "every variation";
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before a name: with three names, index 1 gets a comma and index 2,
        // the last, gets "and".
        if (i > 0) out += (i + 1 == names.size()) ? " and " : ", ";
        out += escape(names[i]);
    }
    return out;
}

}  // namespace

std::string handsBody() {
    std::string out =
        "<p>The hands from the lowest to the highest. A hand is paid only if the pay table of the "
        "variation lists it; each hand counts once, as the highest rank it makes. Suits never rank "
        "above one another.</p>\n<ul>\n";
    for (std::uint32_t rank = HighPair; rank < handRankCount; ++rank) {
        out += "<li><b>" + escape(handRankName(rank)) + "</b>: " + escape(handDescriptions[rank]) +
               " Paid in " + payingVariationsText(rank) + ".</li>\n";
    }
    out += "</ul>\n"
           "<p>A <b>wild card</b> stands for whatever card makes the best hand. Which cards are wild depends "
           "on the variation; see " + link(VariationsTopic, "The six variations") + ".</p>\n"
           "<p>A hand below the lowest paying hand is a <b>Null hand</b> and pays nothing.</p>\n";
    return out;
}

std::string variationsBody() {
    std::string out =
        "<p>Choose the variation in File, Choose machine... The game is the same in all of them; they differ "
        "in the deck, the wild cards and the pays.</p>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n" +
        tableRow({"Variation", "Cards in the deck", "Wild cards", "Lowest paying hand"}, RowKind::Header);
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        const VariationInfo& info = variations[v];
        // tableRow takes its cells as markup, so the names and descriptions are escaped here.
        // deckText yields just digits and fixed words and needs no escaping.
        out += tableRow({"<b>" + escape(info.name) + "</b>", deckText(info.deckSize),
                         escape(wildCardsText(info.wildCards)), escape(lowestPayingHandText(v))});
    }
    out += "</table>\n"
           "<p>In the variations with the joker the deck has 53 cards: the joker is added to the usual 52. "
           "What each variation pays is listed in " + link(PayTablesTopic, "Pay tables") + ".</p>\n";
    return out;
}

std::string payTablesBody() {
    std::string out =
        "<p>The pays are in coins of the machine, for one to five coins bet; a coin is worth the "
        "machine's coin value, from 5 cents to 100 dollars. Only the hands that a variation pays are "
        "listed. Compare the five-coin column with the others: the top hands pay a bonus when all five "
        "coins are bet.</p>\n"
        "<p>A Royal flush on five coins also collects the machine's progressive meter; see " +
        link(ProgressiveTopic, "The progressive meter") + ".</p>\n";
    // One header serves all the tables. Its coin columns and those of the pay rows both run to
    // maxCoins, so they line up; the prose above says five in words and must be changed along with
    // that limit.
    std::vector<std::string> header = {"Hand"};
    for (std::uint32_t coins = 1; coins <= maxCoins; ++coins) {
        header.push_back(std::to_string(coins) + (coins == 1 ? " coin" : " coins"));
    }
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        out += "<h3>" + escape(variations[v].name) + "</h3>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n" +
               tableRow(header, RowKind::Header);
        for (std::uint32_t rank = HighPair; rank < handRankCount; ++rank) {
            // The same test as in payingVariationsText, so this topic and the list of hands agree
            // on what is paid where.
            if (!variationPays(v, rank)) continue;
            std::vector<std::string> row = {escape(handRankName(rank))};
            for (std::uint32_t coins = 1; coins <= maxCoins; ++coins) {
                row.push_back(std::to_string(payFor(v, coins, rank)));
            }
            out += tableRow(row, RowKind::Numbers);
        }
        out += "</table>\n";
    }
    return out;
}

}  // namespace zarvik::help
