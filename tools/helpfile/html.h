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

// One table row; `header` writes th cells instead of td. Cells are markup, not escaped.
std::string tableRow(const std::vector<std::string>& cells, bool header = false);

// "a", "a or b", "a, b or c"
std::string joinWithOr(const std::vector<std::string>& items);

}  // namespace zarvik::help
