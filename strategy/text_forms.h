// Small forms of text for people: thousands separated by commas, names inside a sentence,
// text wrapped into lines.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvik::strategy {

// "40,391".
inline std::string withThousands(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// A name as it reads after other words: "Four of a kind" becomes "four of a kind".
inline std::string lowerFirst(std::string text) {
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

// A name as it starts a line: "two deuces" becomes "Two deuces".
inline std::string upperFirst(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// Characters, not bytes: a suit symbol is one.
inline std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The text cut at spaces into lines of at most `width` characters, the indent included (a
// longer word stands alone); the lines after the first are led by `indent`.
inline std::vector<std::string> wrapped(std::string_view text, std::size_t width, std::string_view indent = "") {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string_view word = text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        if (word.empty()) continue;
        if (!line.empty() && characterCount(line) + 1 + characterCount(word) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (line.empty() && !lines.empty()) line = std::string(indent);
        if (!line.empty() && line != indent) line += ' ';
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace zarvik::strategy
