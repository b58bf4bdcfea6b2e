// Keeps one set of interface fonts and a white brush, and draws each run at its place.
#include "trainer/views/view_painter.h"

#include <algorithm>

#include "platform/platform.h"
#include "trainer/text/text_columns.h"
#include "trainer/views/view_speech.h"

namespace zarvik::trainer {

namespace {

// Wraps, measures and draws styled text with four fonts made once per painter. Measuring, wrapping
// and drawing use the same widths, so a height asked for beforehand matches what is later drawn.
// Drawing returns the lines' tops, which turn a click's y back into a line index. Clearing a whole
// view and drawing a text also keep the view's spoken text in step: the clear empties it and each
// draw adds to it, so a full redraw needs the clear first.
platform::Graphics& graphics() { return *platform::current().graphics; }

constexpr int continuationColumns = 2;

}  // namespace

std::optional<std::size_t> DrawnText::lineAt(int y) const {
    // Past this check at least one top is at or above y, so the subtraction below cannot wrap
    // under zero.
    if (lineTops.empty() || y < lineTops.front() || y >= bottom) return std::nullopt;
    const auto after = std::upper_bound(lineTops.begin(), lineTops.end(), y);
    return static_cast<std::size_t>(after - lineTops.begin()) - 1;
}

ViewPainter::ViewPainter(int percent) : percent_(percent) {
    for (int fixed = 0; fixed < 2; ++fixed)
        for (int bold = 0; bold < 2; ++bold)
            fonts_[fixed][bold] = graphics().createInterfaceFont({fixed == 1, percent, bold == 1});
    white_ = graphics().createSolidBrush({255, 255, 255});
    // Needs the fonts made above; the grid's column width and every row's height come from this
    // one font.
    metrics_ = graphics().fontMetrics(fonts_[1][0]);
}

ViewPainter::~ViewPainter() {
    // The platform's graphics may already be gone when the painter is destroyed; there is then
    // nothing to delete through.
    if (platform::current().graphics == nullptr) return;
    for (auto& pair : fonts_)
        for (platform::FontHandle font : pair) graphics().deleteFont(font);
    graphics().deleteBrush(white_);
}

platform::FontHandle ViewPainter::fontFor(bool fixedPitch, bool bold) const { return fonts_[fixedPitch][bold]; }

int ViewPainter::runWidth(std::string_view text, bool fixedPitch, bool bold) const {
    if (fixedPitch) return static_cast<int>(characterCount(text)) * metrics_.averageCharWidth;
    return graphics().textWidth(fontFor(false, bold), text);
}

int ViewPainter::width(const platform::StyledLine& line) const {
    int total = 0;
    for (const platform::TextRun& run : line.runs) total += runWidth(run.text, line.fixedPitch, run.bold);
    return total;
}

std::vector<StyledRow> ViewPainter::rows(const platform::StyledLine& line, int width) const {
    return rowsOf(line, width, continuationColumns * metrics_.averageCharWidth,
                  [&](std::string_view text, bool bold) { return runWidth(text, line.fixedPitch, bold); });
}

int ViewPainter::height(const platform::StyledText& text, int viewWidth, int x) const {
    std::size_t count = 0;
    // Takes x off both sides, as draw does: a view 300 wide with x = 8 wraps at 284.
    for (const platform::StyledLine& line : text) count += rows(line, viewWidth - 2 * x).size();
    return static_cast<int>(count) * metrics_.lineHeight;
}

int ViewPainter::width(const platform::StyledText& text) const {
    int widest = 0;
    for (const platform::StyledLine& line : text) widest = std::max(widest, width(line));
    return widest;
}

void ViewPainter::clear(const platform::View& view, const platform::Rect& area) const {
    graphics().fillRect(view.surface, area, white_);
    // A partial clear leaves the spoken text as it was.
    if (area.left <= 0 && area.top <= 0 && area.right >= view.width && area.bottom >= view.height) viewClearedWhole(view);
}

void ViewPainter::drawLine(const platform::View& view, int x, int y, const platform::StyledLine& line) const {
    platform::Graphics& g = graphics();
    g.setBackgroundMode(view.surface, platform::BackgroundMode::Transparent);
    int column = 0, at = x;
    for (const platform::TextRun& run : line.runs) {
        if (run.text.empty()) continue;
        const platform::FontHandle font = fontFor(line.fixedPitch, run.bold);
        g.selectFont(view.surface, font);
        g.setTextColor(view.surface, run.colour);
        // On a grid, a glyph the face lacks cannot push the columns after it out of line.
        const int left = line.fixedPitch ? x + column * metrics_.averageCharWidth : at;
        g.textOut(view.surface, left, y, run.text);
        column += static_cast<int>(characterCount(run.text));
        at += g.textWidth(font, run.text);
    }
}

DrawnText ViewPainter::draw(const platform::View& view, int x, int y, const platform::StyledText& text) const {
    DrawnText drawn;
    drawn.lineTops.reserve(text.size());
    for (const platform::StyledLine& line : text) {
        // One top per line, however many rows it wraps to, so indexes match those of `text`.
        drawn.lineTops.push_back(y);
        for (const StyledRow& row : rows(line, view.width - 2 * x)) {
            drawLine(view, x + row.indent, y, row.line);
            y += metrics_.lineHeight;
        }
    }
    drawn.bottom = y;
    // Reports the text unwrapped, once per call; drawLine called alone reports nothing.
    viewTextDrawn(view, text);
    return drawn;
}

}  // namespace zarvik::trainer
