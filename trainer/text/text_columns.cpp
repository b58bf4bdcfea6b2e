// Pads each cell to its column's widest, counting characters rather than bytes.
#include "trainer/text/text_columns.h"

#include <algorithm>
#include <string>

namespace zarvik::trainer {

// Lines up rows of styled cells in two passes: the first finds each column's widest cell, the
// second pads the cells and joins them with one space. Widths count characters, since a suit
// symbol takes three bytes but one place. Rows may be of unequal length, and no rows give no
// lines.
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
            // A column beyond the end of aligns is set to the left, so a short list is allowed.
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
