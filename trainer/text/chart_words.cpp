// Defines the words of a chart from the variation's rules and the chart's sections.
#include "trainer/text/chart_words.h"

#include <algorithm>
#include <cctype>

#include "engine/machines.h"
#include "strategy/chart_sections.h"
#include "strategy/wild_words.h"

namespace zarvik::trainer {

namespace {

// A rank index as the evaluator counts it (1 Two .. 13 Ace), written as a card shows it.
std::string rankWord(std::int32_t index) {
    static constexpr std::string_view words[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return std::string(words[std::clamp(index, 1, 13) - 1]);
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Whether a line's name or its patterns use the word.
bool usesWord(const strategy::StrategyChart& chart, std::string_view word) {
    for (std::uint32_t l = 0; l < chart.lines().size(); ++l) {
        if (lowered(chart.lines()[l].name).find(word) != std::string::npos) return true;
        if (lowered(chart.summary(l)).find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

ChartWordList chartWords(const strategy::StrategyChart& chart) {
    const std::uint32_t variation = chart.variation();
    ChartWordList words;
    const std::int32_t lowestPair = variation < variationCount ? variations[variation].minPairRank : minPairUnchanged;
    if (lowestPair != minPairUnchanged && usesWord(chart, "high card")) {
        std::string ranks;
        for (std::int32_t index = lowestPair; index <= 13; ++index)
            ranks += (ranks.empty() ? "" : index == 13 ? " or " : ", ") + rankWord(index);
        words.emplace_back("High card", ranks + ": a card whose pair pays");
    }
    if (strategy::hasWildCards(variation)) {
        const std::string noun(strategy::wildNoun(variation));
        std::string meaning = strategy::deucesAreWild(variation) && strategy::jokerIsWild(variation)
                                  ? "every 2 and the joker"
                                  : strategy::deucesAreWild(variation) ? "every 2" : "the 53rd card";
        words.emplace_back(std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(noun[0])))) +
                               noun.substr(1),
                           meaning + ": it stands for any card you need");
    }
    for (std::uint32_t s = 0; s < chart.sections().size() && s < strategy::sectionCount(variation); ++s) {
        const strategy::ChartSection& section = chart.sections()[s];
        if (section.name.empty() || section.lines.empty()) continue;
        const std::uint32_t wilds = strategy::sectionWilds(variation, s);
        const bool counted = wilds != 0 && strategy::deucesAreWild(variation);
        words.emplace_back(section.name,
                           std::string("for a deal holding ") + (counted ? "exactly " : "") + strategy::wildCount(variation, wilds));
    }
    if (usesWord(chart, "suited")) words.emplace_back("Suited", "all of one suit");
    if (usesWord(chart, "gap")) words.emplace_back("Gap", "a rank missing inside a straight draw: 5 6 8 has one");
    if (usesWord(chart, "discard")) {
        words.emplace_back("Penalty card", "a card you throw away that changes the play: \"unless you discard a 9\"");
    }
    return words;
}

}  // namespace zarvik::trainer
