// One entry of a chart: a hold pattern and the discard conditions that must all hold with it.
#include "strategy/chart_entry.h"

#include <algorithm>

namespace zarvik::strategy {

// Conditions are joined in stored order with no spaces and a bare pattern gets no brackets at all,
// which is the exact form parseEntry takes apart again.
std::string ChartEntry::text() const {
    std::string written = pattern.text();
    if (conditions.empty()) return written;
    written += '[';
    for (std::size_t i = 0; i < conditions.size(); ++i) written += (i == 0 ? "" : ",") + conditionText(conditions[i]);
    return written + ']';
}

// The pattern is compared first, so the discards are looked at only for a hold of the same
// pattern. An entry without conditions then matches at once, since all_of over an empty list is
// true.
bool entryMatches(const ChartEntry& entry, const HeldCards& held) {
    if (entry.pattern != held.pattern) return false;
    return std::all_of(entry.conditions.begin(), entry.conditions.end(),
                       [&](const DiscardCondition& c) { return conditionHolds(c, held.discards); });
}

std::optional<ChartEntry> parseEntry(std::string_view text) {
    ChartEntry entry;
    const std::size_t open = text.find('[');
    // Without a bracket, open is npos and substr hands the whole text to parsePattern.
    const auto pattern = parsePattern(text.substr(0, open));
    if (!pattern) return std::nullopt;
    entry.pattern = *pattern;
    if (open == std::string_view::npos) return entry;
    // The text cannot be empty here because a '[' was found in it, so back() is valid. The size
    // test turns away an empty list: "WK[]" has open 2 and size 4, and 2 + 2 >= 4.
    if (text.back() != ']' || open + 2 >= text.size()) return std::nullopt;
    // Drops both brackets: for "WK[+Q]", open is 2 and size is 6, so two characters from position
    // 3 give "+Q".
    std::string_view list = text.substr(open + 1, text.size() - open - 2);
    while (true) {
        const std::size_t comma = list.find(',');
        const auto condition = parseCondition(list.substr(0, comma));
        if (!condition) return std::nullopt;
        entry.conditions.push_back(*condition);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return entry;
}

std::string readableEntry(const ChartEntry& entry, std::uint32_t variation) {
    std::string text = readableText(entry.pattern, variation);
    // The joining space is added only when conditions follow; parseEntryItem finds the end of the
    // pattern by " with " or " unless ", leading space included.
    if (!entry.conditions.empty()) text += " " + conditionWords(entry.conditions, entry.pattern.naturalCount());
    return text;
}

namespace {

// These phrases are shared by mergedItem, which writes them, and parseEntryItem, which cuts by
// their lengths, so their spaces matter. This one has no leading space, unlike the three below,
// and the writer adds it.
constexpr std::string_view unlessWords = "unless you discard ";
constexpr std::string_view bothWords = " unless you discard both ";
constexpr std::string_view andWords = " and ";
constexpr std::string_view butNotWords = " but not ";

// What one condition says after "with ... discarded" or "unless you discard ...".
std::string withPart(const DiscardCondition& atLeast, std::uint32_t heldNaturals) {
    const std::string words = conditionWords(std::span(&atLeast, 1), heldNaturals);
    // Cuts the five characters of "with " and the ending " discarded": "with a 9 discarded"
    // becomes "a 9". This fits only an at-least condition, whose words have that frame.
    return words.substr(5, words.size() - 5 - std::string_view(" discarded").size());
}
std::string unlessPart(std::span<const DiscardCondition> none, std::uint32_t heldNaturals) {
    // Every condition passed must be a none condition and the list must not be empty, since the
    // cut assumes the words begin with unlessWords.
    return conditionWords(none, heldNaturals).substr(unlessWords.size());
}

// Whether `c` and its opposite together hold on every hold of the pattern.
bool flipsCleanly(const DiscardCondition& c, const HoldPattern& pattern) {
    // Merging treats A and its opposite as splitting all holds of the pattern in two. A condition
    // on a held suit does so only if the pattern always has such a suit; otherwise the merged
    // words could say more than the two entries do.
    return c.suit == SuitRelation::Any || alwaysHasHeldSuit(pattern);
}

// The one item two entries make, if they make one.
std::optional<std::string> mergedItem(const ChartEntry& a, const ChartEntry& b, std::uint32_t variation) {
    if (a.pattern != b.pattern) return std::nullopt;
    const std::uint32_t naturals = a.pattern.naturalCount();
    const std::string cards = readableText(a.pattern, variation);
    // Both orders are tried, so the caller need not know which entry carries which half.
    for (const auto& [one, two] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        // [-A] with [+A, -B...]: unless both A and B.
        if (one->conditions.size() == 1 && !one->conditions[0].atLeast && flipsCleanly(one->conditions[0], a.pattern)) {
            const DiscardCondition plus = opposite(one->conditions[0]);
            std::vector<DiscardCondition> rest;
            for (const DiscardCondition& c : two->conditions) {
                if (c != plus) rest.push_back(c);
            }
            const bool allNone = std::none_of(rest.begin(), rest.end(), [](const DiscardCondition& c) { return c.atLeast; });
            // Two conditions with one left over prove that +A was present. "Not A, or A without B"
            // equals "not both A and B": K10s[-9] with K10s[+9,-*s] leaves only -*s. Just one B is
            // allowed in this form.
            if (rest.size() == 1 && two->conditions.size() == 2 && allNone) {
                return cards + std::string(bothWords) + withPart(plus, naturals) + std::string(andWords) + unlessPart(rest, naturals);
            }
        }
        // [-A, -B...] with [+A]: unless B without A.
        if (two->conditions.size() == 1 && two->conditions[0].atLeast && flipsCleanly(two->conditions[0], a.pattern)) {
            const DiscardCondition minus = opposite(two->conditions[0]);
            std::vector<DiscardCondition> rest;
            for (const DiscardCondition& c : one->conditions) {
                if (c != minus) rest.push_back(c);
            }
            const bool allNone = std::none_of(rest.begin(), rest.end(), [](const DiscardCondition& c) { return c.atLeast; });
            // The size check proves that exactly one -A was removed. Several B conditions are fine
            // here, and an empty rest is refused, so plain [-A] with [+A] stays two items.
            if (!rest.empty() && rest.size() + 1 == one->conditions.size() && allNone) {
                return cards + " " + std::string(unlessWords) + unlessPart(rest, naturals) + std::string(butNotWords) +
                       withPart(two->conditions[0], naturals);
            }
        }
    }
    return std::nullopt;
}

// The pattern's cards from the highest: wild cards first, then naturals A K Q ... 2.
std::array<std::uint8_t, naturalRanks + 1> highToLow(const HoldPattern& p) {
    std::array<std::uint8_t, naturalRanks + 1> counts{};
    counts[0] = p.wilds;
    // Index 0 belongs to the wild cards, so each natural rank sits one place later.
    for (std::uint32_t i = 0; i < naturalRanks; ++i) counts[i + 1] = p.naturals[ranksHighToLow[i]];
    return counts;
}

}  // namespace

bool listedBefore(const ChartEntry& a, const ChartEntry& b) {
    const auto x = highToLow(a.pattern), y = highToLow(b.pattern);
    // The arguments are swapped so that the larger counts come first. A lone ace is listed before
    // a pair of kings, as the ace count 1 against 0 decides before kings are compared.
    if (x != y) return std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end());
    if (a.pattern.suitedness != b.pattern.suitedness) return a.pattern.suitedness == Suitedness::Suited;
    return a.conditions < b.conditions;
}

}  // namespace zarvik::strategy

namespace zarvik::strategy {

std::vector<std::string> entryItems(std::span<const ChartEntry> entries, std::uint32_t variation) {
    std::vector<std::string> items;
    // Marks entries already covered by an item, so that one absorbed by an earlier partner is not
    // written again.
    std::vector<bool> said(entries.size(), false);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (said[i]) continue;
        said[i] = true;
        std::optional<std::string> item;
        // Takes the first later entry that merges and then stops, so an item covers at most two
        // entries and stands at the place of the earlier one.
        for (std::size_t j = i + 1; j < entries.size() && !item; ++j) {
            if (said[j]) continue;
            item = mergedItem(entries[i], entries[j], variation);
            if (item) said[j] = true;
        }
        items.push_back(item ? *item : readableEntry(entries[i], variation));
    }
    return items;
}

std::optional<std::vector<ChartEntry>> parseEntryItem(std::string_view item, std::uint32_t variation) {
    std::size_t cut = std::string_view::npos;
    // The earliest of the two words ends the pattern; if neither occurs, cut stays npos and the
    // whole item is read as a bare pattern.
    for (const std::string_view word : {" with ", " unless "}) cut = std::min(cut, item.find(word));
    const auto pattern = parseReadable(item.substr(0, cut), variation);
    if (!pattern) return std::nullopt;
    if (cut == std::string_view::npos) return std::vector<ChartEntry>{ChartEntry{*pattern, {}}};
    const std::uint32_t naturals = pattern->naturalCount();
    const std::string_view words = item.substr(cut + 1);
    // The two forms of a pair of entries, read as their parts: "both A and B", "B but not A".
    auto single = [&](std::string_view part) -> std::optional<DiscardCondition> {
        // Puts back the frame that withPart cut off, and accepts the result only if it is exactly
        // one condition.
        const auto read = parseConditionWords("with " + std::string(part) + " discarded", naturals);
        if (!read || read->size() != 1) return std::nullopt;
        return read->front();
    };
    auto none = [&](std::string_view part) {
        return parseConditionWords(std::string(unlessWords) + std::string(part), naturals);
    };
    std::optional<std::vector<ChartEntry>> read;
    // Tested before the other forms because these words also begin with unlessWords once the
    // leading space is dropped.
    if (item.substr(cut).starts_with(bothWords)) {
        const std::string_view parts = item.substr(cut + bothWords.size());
        const std::size_t at = parts.find(andWords);
        if (at == std::string_view::npos) return std::nullopt;
        const auto plus = single(parts.substr(0, at));
        const auto rest = none(parts.substr(at + andWords.size()));
        if (!plus || !rest) return std::nullopt;
        std::vector<DiscardCondition> second = {*plus};
        second.insert(second.end(), rest->begin(), rest->end());
        // For "K 10 suited unless you discard both a 9 and a card of their suit", plus is +9 and
        // rest is -*s, giving K10s[-9] and K10s[+9,-*s].
        read = std::vector<ChartEntry>{ChartEntry{*pattern, {opposite(*plus)}}, ChartEntry{*pattern, second}};
    } else if (words.starts_with(unlessWords) && words.find(butNotWords) != std::string_view::npos) {
        const std::size_t at = words.find(butNotWords);
        const auto rest = none(words.substr(unlessWords.size(), at - unlessWords.size()));
        const auto plus = single(words.substr(at + butNotWords.size()));
        if (!plus || !rest) return std::nullopt;
        // The opposite goes first, then the rest: "a card of their suit but not an ace" gives
        // [-A,-*s] here and [+A] as the second entry.
        std::vector<DiscardCondition> first = {opposite(*plus)};
        first.insert(first.end(), rest->begin(), rest->end());
        read = std::vector<ChartEntry>{ChartEntry{*pattern, first}, ChartEntry{*pattern, {*plus}}};
    } else {
        const auto conditions = parseConditionWords(words, naturals);
        if (!conditions) return std::nullopt;
        // An ordinary item returns directly; the write-back check below is for pairs, and both
        // branches that reach it have set exactly two entries.
        return std::vector<ChartEntry>{ChartEntry{*pattern, *conditions}};
    }
    // What reads must write the same item back.
    const auto again = mergedItem(read->at(0), read->at(1), variation);
    // Refuses pairs that mergedItem would not write this way, such as "both" with more than one
    // condition after "and", or a suit condition that does not flip cleanly for the pattern.
    if (!again || *again != item) return std::nullopt;
    return read;
}

}  // namespace zarvik::strategy
