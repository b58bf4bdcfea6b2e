// Small forms of text for people: thousands separated by commas, names inside a sentence.
#pragma once

#include <cstdint>
#include <string>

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

}  // namespace zarvik::strategy
