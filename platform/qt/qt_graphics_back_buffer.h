// The main window's back buffer held by the drawing surfaces, as the window reads it.
#pragma once

#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

class GraphicsBackBuffer final : public BackBuffer {
public:
    explicit GraphicsBackBuffer(QtGraphics& graphics) : graphics_(graphics) {}
    QImage& image() override { return graphics_.backBuffer(); }
    void resize(QSize clientSize) override { graphics_.resizeBackBuffer(clientSize); }

private:
    QtGraphics& graphics_;
};

}  // namespace zarvik::platform
