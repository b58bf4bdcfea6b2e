// Text in coloured runs: what a panel line, a question, a table cell or a printed page is made of.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace zarvik::platform {

// UTF-8 text in one colour.
struct TextRun {
    std::string text;
    Rgb colour{0, 0, 0};
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct StyledLine {
    std::vector<TextRun> runs;
    // Set in the fixed-pitch font, so that columns of cards line up.
    bool fixedPitch = false;

    StyledLine() = default;
    StyledLine(std::string_view text, bool fixed = false) : runs{TextRun{std::string(text)}}, fixedPitch(fixed) {}
    StyledLine& add(std::string_view text, Rgb colour = {0, 0, 0}, bool bold = false) {
        runs.push_back(TextRun{std::string(text), colour, bold});
        return *this;
    }
    StyledLine& add(const StyledLine& more) {
        runs.insert(runs.end(), more.runs.begin(), more.runs.end());
        return *this;
    }
    std::string plain() const {
        std::string text;
        for (const TextRun& run : runs) text += run.text;
        return text;
    }
    friend bool operator==(const StyledLine&, const StyledLine&) = default;
};

using StyledText = std::vector<StyledLine>;

// Adds the lines of `more` after those of `text`.
inline void append(StyledText& text, const StyledText& more) { text.insert(text.end(), more.begin(), more.end()); }

// The lines' plain text, each ended by a newline.
inline std::string plainText(const StyledText& lines) {
    std::string text;
    for (const StyledLine& line : lines) text += line.plain() + "\n";
    return text;
}

}  // namespace zarvik::platform
