// The modal boxes and the files the game's additions ask the desktop for: a question with two
// answers, a file name to save to, and a printed page written as PDF.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop_extras.h"
#include "platform/styled_text.h"
#include "platform/types.h"

namespace zarvik::platform {

// ---- The question -------------------------------------------------------------------------

enum class Answer { Confirm, Cancel };

struct Question {
    std::string title;
    StyledText text;
    std::string confirmButton;  // "&" marks its key
    // The default button, and what Escape and the close box answer.
    std::string cancelButton;
    // Client pixels of the main window that the box must not cover (the card row); it
    // stands below them, else above, else beside the window.
    Rect keepClear;
};

// ---- A printed page -----------------------------------------------------------------------

// A title, lines, a box of words with their meanings, a table, more lines: on one page where
// it fits in type large enough to read at arm's length, else on as many as it needs. Laid
// out to be readable when printed on A4 and on Letter paper alike.
// The paper a page is laid out for: a sheet, read alike on A4 and Letter (the desktop's
// country says which is made), or a 4 × 6 inch index card to keep at the table.
enum class Paper { Sheet, IndexCard };

struct PrintedPage {
    std::string title;
    StyledText heading;
    std::string glossaryTitle;                                 // "Words on this card"
    std::vector<std::pair<std::string, std::string>> glossary;  // term and meaning, in a box
    std::vector<TableColumn> columns;
    std::vector<std::vector<StyledLine>> rows;
    StyledText footing;
    Paper paper = Paper::Sheet;
};

class BoxesAndFiles {
public:
    virtual ~BoxesAndFiles() = default;
    // A modal question owned by the main window.
    virtual Answer askQuestion(const Question& question) = 0;
    // A modal file dialog for a file to write; none when the player cancels. `filter` is
    // like "PDF files (*.pdf)".
    virtual std::optional<std::string> askSaveFileName(std::string_view title, std::string_view suggestedName,
                                                       std::string_view filter) = 0;
    // False when the file could not be written.
    virtual bool writePdf(const std::string& path, const PrintedPage& page) = 0;
};

}  // namespace zarvik::platform
