// Styled text as Qt rich text: every run escaped and coloured, fixed-pitch lines in the
// views' one fixed-pitch face. The question, the table cells and the printed page use it.
#pragma once

#include <QString>

#include "platform/styled_text.h"

namespace zarvik::platform {

// The views' fixed-pitch face, by family name.
QString fixedPitchFamily();

// One line as inline rich text; the spaces of a fixed-pitch line are kept, so that its
// columns line up.
QString styledLineHtml(const StyledLine& line);

// The lines as paragraphs without spacing between them; an empty line keeps its height.
QString styledTextHtml(const StyledText& text);

}  // namespace zarvik::platform
