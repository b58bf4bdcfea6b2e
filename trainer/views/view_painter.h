// Draws styled text on the platform's views (the side panel, tool windows' canvases) with
// the desktop's fonts at one size: fixed-pitch lines on a grid of columns, others run on.
#pragma once

#include "platform/desktop_extras.h"
#include "platform/graphics.h"
#include "platform/styled_text.h"

namespace zarvik::trainer {

// The space left around text on every view, in pixels.
inline constexpr int viewMargin = 8;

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

    void clear(const platform::View& view, const platform::Rect& area) const;
    void clear(const platform::View& view) const { clear(view, {0, 0, view.width, view.height}); }
    // Lines top-down from (x, y); returns the y under the last one.
    int draw(const platform::View& view, int x, int y, const platform::StyledText& text) const;
    void drawLine(const platform::View& view, int x, int y, const platform::StyledLine& line) const;

private:
    platform::FontHandle fontFor(bool fixedPitch, bool bold) const;

    int percent_;
    platform::FontHandle fonts_[2][2];  // [fixed pitch][bold]
    platform::BrushHandle white_;
    platform::FontMetrics metrics_;  // of the plain fixed-pitch font
};

}  // namespace zarvik::trainer
