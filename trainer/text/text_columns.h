// Rows of cells laid out in fixed-pitch columns, each as wide as its widest cell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/styled_text.h"

namespace zarvik::trainer {

enum class Align { Left, Right };

// Characters, not bytes: a suit symbol is one.
std::size_t characterCount(std::string_view utf8);

// The text cut at spaces into lines of at most `width` characters (a longer word stands
// alone); the lines after the first are led by `indent`.
std::vector<std::string> wrapped(std::string_view text, std::size_t width, std::string_view indent = "");

// Columns are one space apart; a row may have fewer cells than there are columns.
platform::StyledText laidOutInColumns(const std::vector<std::vector<platform::StyledLine>>& rows,
                                      const std::vector<Align>& aligns);

}  // namespace zarvik::trainer
