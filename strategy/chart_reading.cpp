// Reads a printed chart back, line by line and section by section, into the chart it prints.
#include "strategy/chart_reading.h"

#include <algorithm>
#include <map>
#include <set>

#include "strategy/canonical_deals.h"
#include "strategy/chart_categories.h"
#include "strategy/chart_sections.h"
#include "strategy/deal_loop.h"
#include "strategy/pattern_names.h"
#include "strategy/text_forms.h"

namespace zarvik::strategy {

namespace {

// The entries a list line's words give, high to low as written: items separated by ", ".
std::optional<std::vector<ChartEntry>> readEntries(const std::string& words, std::uint32_t variation) {
    std::vector<ChartEntry> entries;
    for (std::size_t start = 0;;) {
        const std::size_t comma = words.find(", ", start);
        const auto read = parseEntryItem(std::string_view(words).substr(start, comma == std::string::npos ? std::string::npos : comma - start), variation);
        if (!read) return std::nullopt;
        entries.insert(entries.end(), read->begin(), read->end());
        if (comma == std::string::npos) break;
        start = comma + 2;
    }
    return entries;
}

// The category a whole-category line names in a section: of the same name, as printed there
// (with its wild cards said where they may be), its own section's first.
std::optional<CategoryId> readCategory(const ChartCategories& categories, const std::string& name, std::uint32_t section,
                                       std::uint32_t variation) {
    const auto sectionWildCount = static_cast<std::int8_t>(sectionWilds(variation, section));
    std::optional<CategoryId> found;
    // Above the worst rank, 2, so the first match is taken whatever its rank.
    int foundRank = 99;
    for (CategoryId c = 0; c < categories.size(); ++c) {
        const ChartCategory& category = categories[c];
        const bool plain = category.name == name;
        bool withWilds = false;
        // A category tied to a wild count may be printed with that count said, so its name is
        // built again with the count as a last quality. Either form of the name is a match.
        if (category.wilds != anyWilds) {
            std::vector<Quality> said = category.qualityList;
            said.push_back(Quality{Quality::Wilds, Quality::Equal, category.wilds});
            withWilds = nameWithQualities(category.kindName, said, variation) == name;
        }
        if (!plain && !withWilds) continue;
        // The section's own wild count ranks 0, a category for any count 1, another count 2. The
        // strict comparison below keeps the lowest id among equals: matches ranked 2, 0, 0 in id
        // order give the second.
        const int rank = category.wilds == sectionWildCount ? 0 : (category.wilds == anyWilds ? 1 : 2);
        if (rank < foundRank) {
            found = c;
            foundRank = rank;
        }
    }
    return found;
}

}  // namespace

std::optional<std::vector<PrintedSection>> readPrintedChart(const PreparedGame& game, const PayAmounts& pays,
                                                       const std::vector<PrintedLine>& printed) {
    const std::uint32_t variation = game.variation();
    const HoldValues holds(game, pays);
    const PatternCatalog catalog(game);
    WorkerPool alone(1);
    std::vector<bool> occurs(catalog.size(), false);
    forEveryDeal(holds, canonicalDeals(game.deckSize()), alone, {}, [&](const DealVisit& v) {
        for (const PatternId id : catalog.patternsOf(v.deal.cards, v.subsets)) occurs[id] = true;
    });
    const PatternNames names(game.scorer, pays);
    const ChartCategories categories(catalog, names, occurs);

    // A row is found by its section and number. Sections are read apart, as the player does:
    // one name may be two lines of the chart in two sections, in orders that differ.
    std::vector<PrintedSection> chart;
    for (std::uint32_t s = 0; s < sectionCount(variation); ++s) chart.push_back(PrintedSection{sectionName(variation, s), {}});
    std::vector<std::map<std::uint32_t, const PrintedLine*>> rows(chart.size());
    for (const PrintedLine& row : printed) {
        const auto section = std::find_if(chart.begin(), chart.end(), [&](const PrintedSection& c) { return c.name == row.section; });
        if (section == chart.end()) return std::nullopt;
        if (!rows[section - chart.begin()].emplace(row.number, &row).second) return std::nullopt;
    }
    for (std::uint32_t s = 0; s < chart.size(); ++s) {
        std::set<std::string> names;
        for (const auto& [number, row] : rows[s]) {
            // Numbered 1, 2, 3... within the section, each name once.
            if (number != chart[s].lines.size() + 1 || !names.insert(row->name).second) return std::nullopt;
            GivenLine line;
            line.name = row->name;
            std::set<ChartEntry> entries;
            if (row->words == "nothing" || row->words == "any " + lowerFirst(row->name)) {
                const auto category = row->words == "nothing" ? categories.find("Nothing: draw five", 0)
                                                              : readCategory(categories, row->name, s, variation);
                if (!category) return std::nullopt;
                line.wholeCategory = true;
                for (const PatternId p : categories[*category].patterns) entries.insert(ChartEntry{catalog.pattern(p), {}});
            } else {
                const auto read = readEntries(row->words, variation);
                if (!read) return std::nullopt;
                entries.insert(read->begin(), read->end());
            }
            line.entries.assign(entries.begin(), entries.end());
            chart[s].lines.push_back(std::move(line));
        }
    }
    return chart;
}

}  // namespace zarvik::strategy
