// Breaks a styled line into rows no wider than a view leaves it, at spaces only.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/styled_text.h"

namespace zarvik::trainer {

// One row of a line as drawn: its runs, and how far right of the line's left edge it starts.
struct StyledRow {
    platform::StyledLine line;
    int indent = 0;
    friend bool operator==(const StyledRow&, const StyledRow&) = default;
};

// The pixels a piece of one run takes; bold as the run is.
using RunWidth = std::function<int(std::string_view text, bool bold)>;

// The line in rows of at most `width` pixels, broken at spaces and never inside a word, even
// one whose characters lie in runs of different colours ("10" and a red "♥"); the spaces at a
// break are dropped. Rows after the first start `indent` pixels in. A word wider than a row
// stands alone on its row. A line that fits is its one row, as it is.
std::vector<StyledRow> rowsOf(const platform::StyledLine& line, int width, int indent, const RunWidth& runWidth);

}  // namespace zarvik::trainer
