// A chart's lines: runs of patterns under one name, and the short form of a line for a printed card.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "strategy/hold_pattern.h"
#include "strategy/pattern_names.h"

namespace zarvik::strategy {

struct ChartLine {
    std::string name;                   // "4 to a royal flush"
    std::vector<HoldPattern> patterns;  // in priority order
    double share = 0;                   // of all deals, weighted: those whose play is this line
};

// Consecutive patterns of one name make one line.
std::vector<ChartLine> groupIntoLines(const std::vector<HoldPattern>& order, const PatternNames& names);

// What a line's patterns allow a printed card to leave out.
struct LineFacts {
    bool orderFree = false;  // no deal that plays the line holds two of its patterns
    bool complete = false;   // the line has every pattern of its name that a deal can hold
};

// The line's patterns in readable form, or, for a long line, a shorter account of them:
// "any flush" for all flushes in any order, else the first few and how many more.
std::string summariseLine(const ChartLine& line, const LineFacts& facts, std::uint32_t variation);

}  // namespace zarvik::strategy
