// Small writers for the simple HTML that the help viewer shows.
#include "tools/helpfile/html.h"

namespace zarvik::help {

// Works in one pass over the input, so the ampersand of a new entity is not escaped again. A
// second call on the result would do that and show the entity as text. Quotes stay as they are, so
// the result suits element text, not attribute values.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string anchor(int context) { return "<a name=\"context-" + std::to_string(context) + "\"></a>"; }

// Takes plain text and escapes it here; callers must not do so first.
std::string link(int context, std::string_view text) {
    return "<a href=\"#context-" + std::to_string(context) + "\">" + escape(text) + "</a>";
}

std::string tableRow(const std::vector<std::string>& cells, RowKind kind) {
    std::string row = "<tr>";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (kind == RowKind::Header) {
            row += "<th>" + cells[i] + "</th>";
        } else if (kind == RowKind::Numbers && i > 0) {
            // Index 0 is the row's name and falls through to the plain cell.
            row += "<td align=\"right\">" + cells[i] + "</td>";
        } else {
            row += "<td>" + cells[i] + "</td>";
        }
    }
    return row + "</tr>\n";
}

std::string joinWithOr(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += (i + 1 == items.size()) ? " or " : ", ";
        out += items[i];
    }
    return out;
}

}  // namespace zarvik::help
