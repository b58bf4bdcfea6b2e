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
    int foundRank = 99;
    for (CategoryId c = 0; c < categories.size(); ++c) {
        const ChartCategory& category = categories[c];
        const bool plain = category.name == name;
        bool withWilds = false;
        if (category.wilds != anyWilds) {
            std::vector<Quality> said = category.qualityList;
            said.push_back(Quality{Quality::Wilds, Quality::Equal, category.wilds});
            withWilds = nameWithQualities(category.kindName, said, variation) == name;
        }
        if (!plain && !withWilds) continue;
        const int rank = category.wilds == sectionWildCount ? 0 : (category.wilds == anyWilds ? 1 : 2);
        if (rank < foundRank) {
            found = c;
            foundRank = rank;
        }
    }
    return found;
}

}  // namespace

std::optional<std::vector<GivenLine>> readPrintedChart(const PreparedGame& game, const PayAmounts& pays,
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

    std::map<std::uint32_t, GivenLine> lines;
    std::map<std::uint32_t, std::set<ChartEntry>> entries;
    for (const PrintedLine& row : printed) {
        std::optional<std::uint32_t> section;
        for (std::uint32_t s = 0; s < sectionCount(variation); ++s) {
            if (sectionName(variation, s) == row.section) section = s;
        }
        if (!section) return std::nullopt;
        GivenLine& line = lines[row.number];
        line.name = row.name;
        if (row.words == "nothing" || row.words == "any " + lowerFirst(row.name)) {
            const auto category = row.words == "nothing" ? categories.find("Nothing: draw five", 0)
                                                         : readCategory(categories, row.name, *section, variation);
            if (!category) return std::nullopt;
            line.wholeCategory = true;
            for (const PatternId p : categories[*category].patterns) entries[row.number].insert(ChartEntry{catalog.pattern(p), {}});
        } else {
            const auto read = readEntries(row.words, variation);
            if (!read) return std::nullopt;
            entries[row.number].insert(read->begin(), read->end());
        }
    }
    std::vector<GivenLine> chart;
    for (auto& [number, line] : lines) {
        line.entries.assign(entries[number].begin(), entries[number].end());
        chart.push_back(std::move(line));
    }
    return chart;
}

}  // namespace zarvik::strategy
