// Splits the runs into words and spaces and fills rows greedily, word by word.
#include "trainer/views/styled_rows.h"

#include <cstddef>

namespace zarvik::trainer {

namespace {

// A stretch of one run that is all spaces or has none.
struct Piece {
    std::string_view text;
    std::size_t run = 0;
    bool spaces = false;
};

std::vector<Piece> piecesOf(const platform::StyledLine& line) {
    std::vector<Piece> pieces;
    for (std::size_t run = 0; run < line.runs.size(); ++run) {
        const std::string_view text = line.runs[run].text;
        std::size_t at = 0;
        while (at < text.size()) {
            const bool spaces = text[at] == ' ';
            std::size_t end = at;
            while (end < text.size() && (text[end] == ' ') == spaces) ++end;
            pieces.push_back({text.substr(at, end - at), run, spaces});
            at = end;
        }
    }
    return pieces;
}

// A row being filled: pieces of one run that follow each other join into one run again.
class RowBuilder {
public:
    RowBuilder(const platform::StyledLine& line, int indent) : source_(&line) {
        row_.line.fixedPitch = line.fixedPitch;
        row_.indent = indent;
    }
    void add(const Piece& piece) {
        if (!row_.line.runs.empty() && lastRun_ == piece.run) {
            row_.line.runs.back().text += piece.text;
            return;
        }
        const platform::TextRun& run = source_->runs[piece.run];
        row_.line.add(piece.text, run.colour, run.bold);
        lastRun_ = piece.run;
    }
    StyledRow take() { return std::move(row_); }

private:
    const platform::StyledLine* source_;
    StyledRow row_;
    std::size_t lastRun_ = 0;
};

}  // namespace

std::vector<StyledRow> rowsOf(const platform::StyledLine& line, int width, int indent, const RunWidth& runWidth) {
    const std::vector<Piece> pieces = piecesOf(line);
    const auto widthOf = [&](const Piece& piece) { return runWidth(piece.text, line.runs[piece.run].bold); };
    int whole = 0;
    for (const Piece& piece : pieces) whole += widthOf(piece);
    if (whole <= width) return {StyledRow{line, 0}};

    std::vector<StyledRow> rows;
    RowBuilder row(line, 0);
    int rowWidth = 0;
    bool rowHasWord = false;
    std::vector<Piece> spaces;  // between the row's last word and the next
    int spacesWidth = 0;
    for (std::size_t at = 0; at < pieces.size();) {
        if (pieces[at].spaces) {
            spaces.push_back(pieces[at]);
            spacesWidth += widthOf(pieces[at]);
            ++at;
            continue;
        }
        std::size_t end = at;
        int wordWidth = 0;
        for (; end < pieces.size() && !pieces[end].spaces; ++end) wordWidth += widthOf(pieces[end]);
        const int room = rows.empty() ? width : width - indent;
        if (rowHasWord && rowWidth + spacesWidth + wordWidth > room) {
            rows.push_back(row.take());
            row = RowBuilder(line, indent);
            rowWidth = 0;
        } else {
            // Spaces that lead the line stay, as they line it up with the lines around it.
            for (const Piece& space : spaces) row.add(space);
            rowWidth += spacesWidth;
        }
        spaces.clear();
        spacesWidth = 0;
        for (; at < end; ++at) row.add(pieces[at]);
        rowWidth += wordWidth;
        rowHasWord = true;
    }
    rows.push_back(row.take());
    return rows;
}

}  // namespace zarvik::trainer
