// A chart's entries indexed by pattern: the lines a hold matches, in a lookup, its discards read only where a condition asks.
#pragma once

#include <cstdint>
#include <vector>

#include "strategy/chart_entry.h"
#include "strategy/chart_rule.h"
#include "strategy/pattern_catalog.h"

namespace zarvik::strategy {

class ChartMatcher {
public:
    // `lines`: each line's entries; an entry of a pattern no deal can hold is left out.
    ChartMatcher(const PatternCatalog& catalog, const std::vector<std::vector<ChartEntry>>& lines);

    // The first two lines a hold matches, and which entry of the first one it matches (its
    // index counted over every line's entries in order).
    struct Match {
        std::uint32_t first = offTheChart;
        std::uint32_t second = offTheChart;
        std::uint32_t entry = offTheChart;
    };
    // `held()` gives the hold's HeldCards; it is called only for a pattern with conditions.
    template <typename Held>
    Match match(PatternId pattern, Held&& held) const {
        Match found;
        const HeldCards* cards = nullptr;
        for (std::uint32_t i = start_[pattern]; i < start_[pattern + 1]; ++i) {
            const Listing& listing = listings_[i];
            if (listing.line == found.first) continue;
            if (listing.conditions != nullptr) {
                if (cards == nullptr) cards = &held();
                if (!entryMatches(*listing.conditions, *cards)) continue;
            }
            if (found.first == offTheChart) {
                found.first = listing.line;
                found.entry = listing.entry;
            } else {
                found.second = listing.line;
                break;
            }
        }
        return found;
    }
    std::uint32_t entryCount() const { return entryCount_; }

private:
    struct Listing {
        std::uint32_t line;
        std::uint32_t entry;
        const ChartEntry* conditions;  // the entry, where it has conditions; else null
    };
    std::vector<ChartEntry> conditioned_;  // the entries with conditions, kept for their listings
    std::vector<std::uint32_t> start_;     // by pattern, into listings_, one past the end last
    std::vector<Listing> listings_;        // each pattern's, in line order
    std::uint32_t entryCount_ = 0;
};

}  // namespace zarvik::strategy
