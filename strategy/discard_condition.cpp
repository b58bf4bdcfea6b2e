// Discard conditions on a chart's pattern: what must, or must not, be among the natural cards thrown away.
#include "strategy/discard_condition.h"

#include <array>
#include <algorithm>
#include <bit>

#include "strategy/card_text.h"

namespace zarvik::strategy {

namespace {

// Moves a discard condition between three forms: the DiscardCondition value, a short code such as
// "-2:*o", and the player's words, here "unless you discard 2 cards of another suit". Each written
// form has a writer and a reader that must change together. Writers and readers of the words share
// rankWords, and parseConditionWords accepts only what conditionWords would write back letter for
// letter. Apart from the texts, matchingDiscards counts the discards that fit a condition's ranks
// and suit; it reads neither the count asked for nor the sign.
constexpr char anyRank = '*';
// The upper limit in parseCondition. parseDiscarded has the same limit written out as the digits
// '2' to '4', so the two change together.
constexpr std::uint32_t maxCount = 4;

// A rank as words say it, by rank index: "an ace", "aces".
struct RankWords {
    std::string_view one;
    std::string_view many;
};
// The position is the rank index and so the bit in a rank mask: the ace is bit 0, the 2 is bit 1,
// the king bit 12. parseDiscarded turns a position found here back into that bit, so entries
// cannot be reordered freely.
constexpr std::array<RankWords, naturalRanks> rankWords = {{
    {"an ace", "aces"}, {"a 2", "2s"}, {"a 3", "3s"}, {"a 4", "4s"}, {"a 5", "5s"}, {"a 6", "6s"}, {"a 7", "7s"},
    {"an 8", "8s"}, {"a 9", "9s"}, {"a 10", "10s"}, {"a jack", "jacks"}, {"a queen", "queens"}, {"a king", "kings"},
}};

// "a 9 or a 10", "2 queens", "a card of their suit", "2 cards of another suit".
std::string discardedWords(const DiscardCondition& c, std::uint32_t heldNaturals) {
    const bool many = c.count > 1;
    std::string text;
    if (c.ranks == everyRank) {
        text = many ? std::to_string(c.count) + " cards" : "a card";
    } else if (many && std::popcount(c.ranks) > 1) {
        // Two or more cards drawn from a mix of ranks: "2 cards among the queens jacks". The ranks
        // are joined by spaces because " or " would make the reader split the phrase into separate
        // conditions.
        text = std::to_string(c.count) + " cards among the";
        for (const std::uint32_t rank : ranksHighToLow) {
            if (((c.ranks >> rank) & 1u) != 0) text += " " + std::string(rankWords[rank].many);
        }
    } else {
        // Either one card of any listed rank, "a queen or a jack", or several of a single rank, "2
        // queens". Several cards of several ranks were dealt with above, so with `many` set no "
        // or " is added.
        for (const std::uint32_t rank : ranksHighToLow) {
            if (((c.ranks >> rank) & 1u) == 0) continue;
            if (!text.empty()) text += " or ";
            text += many ? std::to_string(c.count) + " " + std::string(rankWords[rank].many) : std::string(rankWords[rank].one);
        }
    }
    if (c.suit == SuitRelation::Held) text += heldNaturals == 1 ? " of its suit" : " of their suit";
    if (c.suit == SuitRelation::Other) text += heldNaturals == 1 ? " of another suit than its own" : " of another suit";
    return text;
}

}  // namespace

namespace {

// Set bits of a rank mask, by halves: a portable build has no popcount instruction.
constexpr auto bitsInByte = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::uint32_t b = 0; b < bits.size(); ++b) bits[b] = static_cast<std::uint8_t>(std::popcount(b));
    return bits;
}();
// Two bytes hold the 13 ranks; bits above the 16th are ignored.
inline std::uint32_t bitsIn(std::uint32_t ranks) { return bitsInByte[ranks & 0xFF] + bitsInByte[(ranks >> 8) & 0xFF]; }

}  // namespace

// A rank counts once for every level it is set in, so two discarded 9s add 2. The held suit needs
// one mask only, as a suit has one card of each rank. With 9 9 4 discarded, one 9 in the held
// suit, and the 9 asked for: any is 2, held 1, other 1. The subtraction relies on the levels
// including the held suit's discards, as it is unsigned.
std::uint32_t matchingDiscards(const DiscardCondition& c, const Discards& discards) {
    const std::uint32_t held = bitsIn(c.ranks & discards.ofHeldSuit);
    if (c.suit == SuitRelation::Held) return held;
    std::uint32_t any = 0;
    for (const std::uint16_t level : discards.atLeast) any += bitsIn(c.ranks & level);
    return c.suit == SuitRelation::Any ? any : any - held;
}

// Flips only the sign: "with 2 queens discarded" becomes "unless you discard 2 queens". Applied
// twice it gives the first condition back.
DiscardCondition opposite(const DiscardCondition& c) {
    DiscardCondition flipped = c;
    flipped.atLeast = !c.atLeast;
    return flipped;
}

// A single natural card has one suit by itself, whatever the pattern's suitedness says; several
// cards share one only when the pattern is suited.
bool alwaysHasHeldSuit(const HoldPattern& pattern) {
    return pattern.naturalCount() == 1 || pattern.suitedness == Suitedness::Suited;
}

// Writes sign, count, ranks and suit in that order. The count appears only above 1, so one card of
// the held suit is "+*s" and two are "+2:*s".
std::string conditionText(const DiscardCondition& c) {
    std::string text(1, c.atLeast ? '+' : '-');
    if (c.count > 1) text += std::to_string(c.count) + ":";
    if (c.ranks == everyRank) {
        text += anyRank;
    } else {
        // High to low is the only order parseCondition accepts.
        for (const std::uint32_t rank : ranksHighToLow) {
            if (((c.ranks >> rank) & 1u) != 0) text += rankLetters[rank];
        }
    }
    if (c.suit == SuitRelation::Held) text += 's';
    if (c.suit == SuitRelation::Other) text += 'o';
    return text;
}

std::optional<DiscardCondition> parseCondition(std::string_view text) {
    DiscardCondition c;
    if (text.empty() || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    c.atLeast = text[0] == '+';
    text.remove_prefix(1);
    // Only a colon in second place makes the first character a count; otherwise it is read as a
    // rank. A count of 1 is accepted here, although conditionText leaves it out.
    if (text.size() >= 2 && text[1] == ':') {
        if (text[0] < '1' || text[0] > '0' + static_cast<char>(maxCount)) return std::nullopt;
        c.count = static_cast<std::uint8_t>(text[0] - '0');
        text.remove_prefix(2);
    }
    // Taken off before the ranks are read, since the loop below would look these letters up as
    // ranks.
    if (!text.empty() && (text.back() == 's' || text.back() == 'o')) {
        c.suit = text.back() == 's' ? SuitRelation::Held : SuitRelation::Other;
        text.remove_suffix(1);
    }
    if (text == std::string_view(&anyRank, 1)) {
        c.ranks = everyRank;
        return c;
    }
    std::size_t order = 0;  // ranks come high to low, each once
    for (const char letter : text) {
        const std::size_t rank = rankLetters.find(letter);
        if (rank == std::string_view::npos) return std::nullopt;
        while (order < naturalRanks && ranksHighToLow[order] != rank) ++order;
        // The cursor only moves forward, so a repeated rank, or a higher one after a lower one,
        // runs off the end and is refused.
        if (order == naturalRanks) return std::nullopt;
        ++order;
        c.ranks |= static_cast<std::uint16_t>(1u << rank);
    }
    if (c.ranks == 0 || c.ranks == everyRank) return std::nullopt;  // every rank is written `*`
    return c;
}

// Conditions that must be met are joined by "and", since all have to hold; forbidden ones by "or",
// since any one of them spoils the pattern. The met ones are written first wherever they stand in
// the list. An empty list gives an empty text.
std::string conditionWords(std::span<const DiscardCondition> conditions, std::uint32_t heldNaturals) {
    std::string with, unless;
    for (const DiscardCondition& c : conditions) {
        std::string& part = c.atLeast ? with : unless;
        if (!part.empty()) part += c.atLeast ? " and " : " or ";
        part += discardedWords(c, heldNaturals);
    }
    // One plain condition, never a chain of clauses: "with a 9 discarded but not a card of their suit".
    std::string text;
    if (!with.empty()) text = "with " + with + " discarded";
    if (!unless.empty()) text += (text.empty() ? "unless you discard " : " but not ") + unless;
    return text;
}

namespace {

// One thing discarded, as discardedWords says it.
std::optional<DiscardCondition> parseDiscarded(std::string_view words, bool atLeast) {
    DiscardCondition c;
    c.atLeast = atLeast;
    // The suit ends the phrase, so it is cut off first; what remains must match the rank words
    // exactly.
    for (const auto& [suffix, suit] : {std::pair{std::string_view(" of another suit than its own"), SuitRelation::Other},
                                       std::pair{std::string_view(" of another suit"), SuitRelation::Other},
                                       std::pair{std::string_view(" of their suit"), SuitRelation::Held},
                                       std::pair{std::string_view(" of its suit"), SuitRelation::Held}}) {
        if (words.ends_with(suffix)) {
            c.suit = suit;
            words.remove_suffix(suffix.size());
            break;
        }
    }
    if (words.size() >= 2 && words[0] >= '2' && words[0] <= '4' && words[1] == ' ') {
        c.count = static_cast<std::uint8_t>(words[0] - '0');
        words.remove_prefix(2);
        if (words == "cards") {
            c.ranks = everyRank;
            return c;
        }
        constexpr std::string_view among = "cards among the ";
        const bool several = words.starts_with(among);
        if (several) words.remove_prefix(among.size());
        // For "queens jacks" the first piece sets bit 11 and the second bit 10. Because of the <=,
        // a trailing space yields one last empty piece, which matches no rank and refuses the
        // text. Without "among" the whole rest is taken as one rank.
        for (std::size_t at = 0; at <= words.size();) {
            std::size_t end = several ? words.find(' ', at) : std::string_view::npos;
            if (end == std::string_view::npos) end = words.size();
            const std::string_view many = words.substr(at, end - at);
            const auto rank = std::find_if(rankWords.begin(), rankWords.end(), [&](const RankWords& w) { return w.many == many; });
            if (rank == rankWords.end()) return std::nullopt;
            c.ranks |= static_cast<std::uint16_t>(1u << (rank - rankWords.begin()));
            at = end + 1;
        }
        return c;
    }
    if (words == "a card") {
        c.ranks = everyRank;
        return c;
    }
    const auto rank = std::find_if(rankWords.begin(), rankWords.end(), [&](const RankWords& w) { return w.one == words; });
    if (rank == rankWords.end()) return std::nullopt;
    c.ranks = static_cast<std::uint16_t>(1u << (rank - rankWords.begin()));
    return c;
}

// The parts are views into the caller's text and must not outlive it. Without a separator the
// whole text is the one part, even when it is empty.
std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
        parts.push_back(text.substr(0, at));
        text.remove_prefix(at + separator.size());
    }
    parts.push_back(text);
    return parts;
}

}  // namespace

// heldNaturals matters only in the final comparison, where it chooses between "its" and "their":
// "of their suit" is refused when one natural card is held.
std::optional<std::vector<DiscardCondition>> parseConditionWords(std::string_view words, std::uint32_t heldNaturals) {
    std::vector<DiscardCondition> conditions;
    // Kept whole because `words` is cut down while it is read. The comparison at the end catches
    // what the steps let through: "with a jack or a queen discarded" is read, but would be written
    // with the queen first, so it is refused.
    const std::string written(words);
    constexpr std::string_view withWord = "with ", discarded = " discarded", unlessWord = "unless you discard ";
    if (words.starts_with(withWord)) {
        const std::size_t end = words.find(discarded);
        if (end == std::string_view::npos) return std::nullopt;
        // "with a 9 and a card of their suit discarded": each part a condition; "a 9 or a 10"
        // within a part is one, met by either.
        for (const std::string_view part : split(words.substr(withWord.size(), end - withWord.size()), " and ")) {
            DiscardCondition any;
            for (const std::string_view one : split(part, " or ")) {
                const auto c = parseDiscarded(one, true);
                if (!c) return std::nullopt;
                // Ranks add up, while count and suit come from the last alternative, because the
                // suit is written once at the end: "a queen or a jack of their suit" gives both
                // ranks in the held suit.
                any = DiscardCondition{true, c->count, static_cast<std::uint16_t>(any.ranks | c->ranks), c->suit};
            }
            conditions.push_back(any);
        }
        words.remove_prefix(end + discarded.size());
    }
    constexpr std::string_view butNot = " but not ";
    const bool after = !conditions.empty() && words.starts_with(butNot);
    if (after || (conditions.empty() && words.starts_with(unlessWord))) {
        // "unless you discard a 9 or a card of their suit", "... but not a 9 or ...": none of them.
        for (const std::string_view part : split(words.substr(after ? butNot.size() : unlessWord.size()), " or ")) {
            // Each alternative becomes a condition of its own, unlike in the "with" part: "unless
            // you discard a queen or a jack" gives two conditions of one rank each, which are
            // written with the same words.
            const auto c = parseDiscarded(part, false);
            if (!c) return std::nullopt;
            conditions.push_back(*c);
        }
        words = {};
    }
    // What reads must write the same words back.
    if (!words.empty() || conditions.empty() || conditionWords(conditions, heldNaturals) != written) return std::nullopt;
    return conditions;
}

}  // namespace zarvik::strategy
