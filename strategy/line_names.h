// The names of a chart's lines, unique within each section: a category's own name, or a list's kind with what its patterns share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "strategy/chart_categories.h"
#include "strategy/chart_entry.h"

namespace zarvik::strategy {

struct LineToName {
    std::optional<CategoryId> category;  // a whole category's line
    std::vector<ChartEntry> entries;     // a list line's
    std::uint32_t sections = 0;          // a bit for each section whose deals play it
};

struct LineNames {
    std::vector<std::string> names;  // by line
    // Lines whose names are the same in some section and have nothing more to tell them
    // apart by, in pairs: the later one second.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> clashes;
};

// A category line is named by its category, and by the wild cards it holds where a
// section it is printed in deals another count of them. A list line is named by its kind;
// where that is not enough, each line of a clash adds the next quality all its patterns
// share, in the order qualities are said, until the names differ.
LineNames nameLines(const std::vector<LineToName>& lines, const ChartCategories& categories, const PatternCatalog& catalog,
                    std::uint32_t variation);

}  // namespace zarvik::strategy
