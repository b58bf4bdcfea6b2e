// A chart's lines as a player reads them: a name, then a whole category or at most six patterns, and what each line is worth.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "strategy/chart_entry.h"
#include "strategy/hold_pattern.h"

namespace zarvik::strategy {

struct ChartLine {
    std::string name;                   // unique within each section it is printed in
    bool wholeCategory = false;         // it names a category and plays every pattern of it
    std::vector<ChartEntry> entries;    // what it plays, high to low: every pattern of its category, or those it lists
    std::vector<HoldPattern> patterns;  // the entries' patterns, in the same order
    std::vector<std::uint32_t> sections;  // the sections whose deals play it, top to bottom
    double share = 0;                   // of all deals, those that play it
    double costPer1000Games = 0;        // in coins at the bet: what forgetting it costs, the chart otherwise followed
    double lossShare = 0;               // of the chart's loss against perfect play, the part on deals it plays
};

// How a printed chart is read, in the words it prints above its lines: the rule of play, the
// sections of the games with wild cards, and its columns.
inline constexpr std::string_view chartReadingRule =
    "Keep the cards of the first line that the deal holds; of two holds on that line, the one that pays more; "
    "if the deal holds none of them, draw five.";
inline constexpr std::string_view chartSectionsRule =
    "Read only the section of your deal, by the wild cards it holds: it plays the same.";
inline constexpr std::string_view chartColumnsWords =
    "Share: of all deals, those that play the line. "
    "Forgotten: what the chart loses without the line, in coins per 1,000 games.";

// The words after a line's name: "any 4 to a flush" for a whole category, else its
// patterns with their conditions, high to low: "Q 10 suited unless you discard a 9, J 10 suited".
std::string lineWords(const ChartLine& line, std::uint32_t variation);

// A line named whole, as a player finds it on the printed chart: "One deuce, line 3: 4 to a
// royal flush", or "line 7: 4 to a flush" where the game has no sections (an empty name).
std::string namedLine(std::string_view section, std::uint32_t number, std::string_view name);

}  // namespace zarvik::strategy
