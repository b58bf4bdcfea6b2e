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

std::string namedLine(std::string_view section, std::uint32_t number, std::string_view name) {
    std::string text = section.empty() ? "line " : std::string(section) + ", line ";
    return text + std::to_string(number) + ": " + std::string(name);
}

}  // namespace zarvik::strategy
