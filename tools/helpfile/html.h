// Small writers for the simple HTML that the help viewer shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvik::help {

// Escapes &, < and > so that any text reads as text.
std::string escape(std::string_view text);

// <a name="context-N"></a>: where the viewer jumps for context number N.
std::string anchor(int context);

// <a href="#context-N">text</a>
std::string link(int context, std::string_view text);

enum class RowKind { Header, Text, Numbers };

// One table row of markup cells (not escaped). A Numbers row keeps its first cell, the
// row's name, to the left and sets the amounts after it flush right.
std::string tableRow(const std::vector<std::string>& cells, RowKind kind = RowKind::Text);

// "a", "a or b", "a, b or c"
std::string joinWithOr(const std::vector<std::string>& items);

}  // namespace zarvik::help
