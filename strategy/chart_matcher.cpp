// A chart's entries indexed by pattern: the lines a hold matches, in a lookup, its discards read only where a condition asks.
#include "strategy/chart_matcher.h"

#include <algorithm>

namespace zarvik::strategy {

ChartMatcher::ChartMatcher(const PatternCatalog& catalog, const std::vector<std::vector<ChartEntry>>& lines) {
    struct Found {
        PatternId pattern;
        Listing listing;
    };
    std::vector<Found> found;
    std::size_t withConditions = 0;
    for (const auto& entries : lines) {
        for (const ChartEntry& e : entries) withConditions += e.conditions.empty() ? 0 : 1;
    }
    conditioned_.reserve(withConditions);  // listings point into it: it must not move
    for (std::uint32_t line = 0; line < lines.size(); ++line) {
        for (const ChartEntry& entry : lines[line]) {
            const std::uint32_t index = entryCount_++;
            const auto id = catalog.find(entry.pattern);
            if (!id) continue;
            const ChartEntry* conditions = nullptr;
            if (!entry.conditions.empty()) {
                conditioned_.push_back(entry);
                conditions = &conditioned_.back();
            }
            found.push_back(Found{*id, Listing{line, index, conditions}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.pattern < b.pattern; });
    start_.assign(catalog.size() + 1, 0);
    for (const Found& f : found) ++start_[f.pattern + 1];
    for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    listings_.reserve(found.size());
    for (const Found& f : found) listings_.push_back(f.listing);
}

}  // namespace zarvik::strategy
