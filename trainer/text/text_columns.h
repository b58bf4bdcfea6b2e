// Rows of cells laid out in fixed-pitch columns, each as wide as its widest cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/styled_text.h"
#include "strategy/text_forms.h"

namespace zarvik::trainer {

enum class Align { Left, Right };

using strategy::characterCount;
using strategy::wrapped;

// Columns are one space apart; a row may have fewer cells than there are columns.
platform::StyledText laidOutInColumns(const std::vector<std::vector<platform::StyledLine>>& rows,
                                      const std::vector<Align>& aligns);

}  // namespace zarvik::trainer
