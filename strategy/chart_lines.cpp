// A chart's lines: runs of patterns under one name, and the short form of a line for a printed card.
#include "strategy/chart_lines.h"

#include "strategy/text_forms.h"

namespace zarvik::strategy {

namespace {

// More than this many patterns make a line too long to print in full.
constexpr std::size_t printedPatterns = 8;
constexpr std::size_t shownOfLongLine = 4;

}  // namespace

std::vector<ChartLine> groupIntoLines(const std::vector<HoldPattern>& order, const PatternNames& names) {
    std::vector<ChartLine> lines;
    for (const HoldPattern& pattern : order) {
        std::string name = names.nameOf(pattern);
        if (lines.empty() || lines.back().name != name) lines.push_back(ChartLine{std::move(name), {}, 0});
        lines.back().patterns.push_back(pattern);
    }
    return lines;
}

std::string summariseLine(const ChartLine& line, const LineFacts& facts, std::uint32_t variation) {
    const std::size_t count = line.patterns.size();
    std::string text;
    if (count > printedPatterns && facts.orderFree && facts.complete) {
        text = "any ";
        text += lowerFirst(line.name);
        return text;
    }
    const std::size_t shown = count > printedPatterns ? shownOfLongLine : count;
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) text += ", ";
        text += readableText(line.patterns[i], variation);
    }
    if (shown < count) {
        text += ", and ";
        text += withThousands(count - shown);
        text += facts.orderFree ? " more in any order" : " more";
    }
    return text;
}

}  // namespace zarvik::strategy
