// A chart's lines as a player reads them: a name, then a whole category or at most six patterns, and what each line is worth.
#include "strategy/chart_lines.h"

#include "strategy/text_forms.h"

namespace zarvik::strategy {

std::string lineWords(const ChartLine& line, std::uint32_t variation) {
    if (line.wholeCategory) {
        if (line.patterns.size() == 1 && line.patterns[0].cardCount() == 0) return "nothing";
        return "any " + lowerFirst(line.name);
    }
    std::string text;
    for (const std::string& item : entryItems(line.entries, variation)) text += (text.empty() ? "" : ", ") + item;
    return text;
}

}  // namespace zarvik::strategy
