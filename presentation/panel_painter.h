// The drawing steps both panels are made of, on the window surface.
#pragma once

#include <string_view>

#include "platform/platform.h"
#include "presentation/graphics_resources.h"

namespace zarvik {

class PanelPainter {
public:
    PanelPainter() : g_(*platform::current().graphics), surface_(graphics.windowSurface) {}

    void use(platform::FontHandle font, platform::Rgb colour) {
        g_.selectFont(surface_, font);
        g_.setTextColor(surface_, colour);
    }
    void text(int x, int y, std::string_view line) { g_.textOut(surface_, x, y, line); }
    // Fills the rectangle with the background brush; the text goes in only when shown.
    void centred(const platform::Rect& rect, std::string_view line, bool shown = true) {
        g_.fillRect(surface_, rect, graphics.backgroundBrush);
        if (shown) g_.drawTextCentered(surface_, rect, line);
    }
    void fill(const platform::Rect& rect, platform::BrushHandle brush) { g_.fillRect(surface_, rect, brush); }
    void line(int x0, int y0, int x1, int y1) {
        g_.moveTo(surface_, x0, y0);
        g_.lineTo(surface_, x1, y1);
    }
    void mode(platform::BackgroundMode mode) { g_.setBackgroundMode(surface_, mode); }

private:
    platform::Graphics& g_;
    platform::SurfaceHandle surface_;
};

}  // namespace zarvik
