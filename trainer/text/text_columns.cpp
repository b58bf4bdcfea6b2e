// Pads each cell to its column's widest, counting characters rather than bytes.
#include "trainer/text/text_columns.h"

#include <algorithm>
#include <string>

namespace zarvik::trainer {

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> wrapped(std::string_view text, std::size_t width, std::string_view indent) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string_view word = text.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at);
        at = space == std::string_view::npos ? text.size() : space + 1;
        if (word.empty()) continue;
        const std::size_t lead = lines.empty() ? 0 : characterCount(indent);
        if (!line.empty() && lead + characterCount(line) + 1 + characterCount(word) > width) {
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

platform::StyledText laidOutInColumns(const std::vector<std::vector<platform::StyledLine>>& rows,
                                      const std::vector<Align>& aligns) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], characterCount(row[c].plain()));
    }
    platform::StyledText lines;
    for (const auto& row : rows) {
        platform::StyledLine line;
        line.fixedPitch = true;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const std::string padding(widths[c] - characterCount(row[c].plain()), ' ');
            const bool right = c < aligns.size() && aligns[c] == Align::Right;
            if (c != 0) line.add(" ");
            if (right && !padding.empty()) line.add(padding);
            line.add(row[c]);
            // The last cell needs no padding after it.
            if (!right && !padding.empty() && c + 1 < row.size()) line.add(padding);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace zarvik::trainer
