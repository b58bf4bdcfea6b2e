// Draws styled text on the platform's views (the side panel, tool windows' canvases) with
// the desktop's fonts at one size: fixed-pitch lines on a grid of columns, others run on, and
// a line too wide for its view wrapped.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"
#include "platform/graphics.h"
#include "platform/styled_text.h"
#include "trainer/views/styled_rows.h"

namespace zarvik::trainer {

// The space left around text on every view, in pixels.
inline constexpr int viewMargin = 8;

// Where drawn lines stand, to find the line under a click.
struct DrawnText {
    std::vector<int> lineTops;  // each line's first row, top-down
    int bottom = 0;             // the y under the last row
    // The line whose rows cover y; none above the first or from the bottom on.
    std::optional<std::size_t> lineAt(int y) const;
};

class ViewPainter {
public:
    // `percent` of the desktop's font size.
    explicit ViewPainter(int percent);
    ~ViewPainter();
    ViewPainter(const ViewPainter&) = delete;
    ViewPainter& operator=(const ViewPainter&) = delete;

    int percent() const { return percent_; }
    int lineHeight() const { return metrics_.lineHeight; }
    int columnWidth() const { return metrics_.averageCharWidth; }
    // The width a line takes, in pixels.
    int width(const platform::StyledLine& line) const;
    int width(const platform::StyledText& text) const;

    // A line as rows of at most `width` pixels; continuation rows are indented two columns.
    std::vector<StyledRow> rows(const platform::StyledLine& line, int width) const;
    // The height of the text drawn from x in a view `viewWidth` wide, as draw lays it out.
    int height(const platform::StyledText& text, int viewWidth, int x) const;

    void clear(const platform::View& view, const platform::Rect& area) const;
    void clear(const platform::View& view) const { clear(view, {0, 0, view.width, view.height}); }
    // Lines top-down from (x, y), each kept as far from the view's right edge as x is from
    // its left: a line too wide wraps at a space onto indented rows.
    DrawnText draw(const platform::View& view, int x, int y, const platform::StyledText& text) const;
    void drawLine(const platform::View& view, int x, int y, const platform::StyledLine& line) const;

private:
    int runWidth(std::string_view text, bool fixedPitch, bool bold) const;
    platform::FontHandle fontFor(bool fixedPitch, bool bold) const;

    int percent_;
    platform::FontHandle fonts_[2][2];  // [fixed pitch][bold]
    platform::BrushHandle white_;
    platform::FontMetrics metrics_;  // of the plain fixed-pitch font
};

}  // namespace zarvik::trainer
