// One entry of a chart: a hold pattern and the discard conditions that must all hold with it.
#include "strategy/chart_entry.h"

#include <algorithm>

namespace zarvik::strategy {

std::string ChartEntry::text() const {
    std::string written = pattern.text();
    if (conditions.empty()) return written;
    written += '[';
    for (std::size_t i = 0; i < conditions.size(); ++i) written += (i == 0 ? "" : ",") + conditionText(conditions[i]);
    return written + ']';
}

// An entry without conditions matches on its pattern alone, since all_of is true for an empty
// list.
bool entryMatches(const ChartEntry& entry, const HeldCards& held) {
    if (entry.pattern != held.pattern) return false;
    return std::all_of(entry.conditions.begin(), entry.conditions.end(),
                       [&](const DiscardCondition& c) { return conditionHolds(c, held.discards); });
}

std::optional<ChartEntry> parseEntry(std::string_view text) {
    ChartEntry entry;
    const std::size_t open = text.find('[');
    // Without a bracket, open is npos and substr takes the whole text as the pattern.
    const auto pattern = parsePattern(text.substr(0, open));
    if (!pattern) return std::nullopt;
    entry.pattern = *pattern;
    if (open == std::string_view::npos) return entry;
    // The bracket must close at the very end with something inside: "AK[]" has open 2 and size 4,
    // and 2 + 2 >= 4 turns it down.
    if (text.back() != ']' || open + 2 >= text.size()) return std::nullopt;
    std::string_view list = text.substr(open + 1, text.size() - open - 2);
    while (true) {
        // Each piece between commas must parse, and one bad piece rejects the whole entry. The
        // piece without a comma after it is the last.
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
    if (!entry.conditions.empty()) text += " " + conditionWords(entry.conditions, entry.pattern.naturalCount());
    return text;
}

namespace {

// The pattern's cards from the highest: wild cards first, then naturals A K Q ... 2.
std::array<std::uint8_t, naturalRanks + 1> highToLow(const HoldPattern& p) {
    // Slot 0 holds the wild cards and the naturals follow from the highest, so comparing two
    // arrays slot by slot compares the most important cards first.
    std::array<std::uint8_t, naturalRanks + 1> counts{};
    counts[0] = p.wilds;
    for (std::uint32_t i = 0; i < naturalRanks; ++i) counts[i + 1] = p.naturals[ranksHighToLow[i]];
    return counts;
}

}  // namespace

bool listedBefore(const ChartEntry& a, const ChartEntry& b) {
    const auto x = highToLow(a.pattern), y = highToLow(b.pattern);
    // The arguments are swapped so that larger counts come first. A K and A Q tie on the ace, then
    // 1 king against 0 puts A K ahead.
    if (x != y) return std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end());
    if (a.pattern.suitedness != b.pattern.suitedness) return a.pattern.suitedness == Suitedness::Suited;
    // For the same cards and suitedness, an entry without conditions comes first, because an empty
    // list is less than any other.
    return a.conditions < b.conditions;
}

}  // namespace zarvik::strategy
