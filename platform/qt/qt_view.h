// A view on screen: a widget that shows the picture of an image surface the game draws on,
// and the list of live views that the window puts on screen after each event.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

class QtGraphics;
class ViewWidget;

// The views that are alive, so that what the game drew on them goes on screen with the table.
class ViewRegistry {
public:
    void add(ViewWidget* view);
    // Repaints, at once, what was drawn on each shown view since it was last put on screen.
    void presentDrawn();
    // The live view that shows `surface`, or null.
    ViewWidget* viewOf(SurfaceHandle surface) const;

private:
    std::vector<QPointer<ViewWidget>> views_;
};

class ViewWidget final : public QWidget {
public:
    // A white view of `size`, with a surface of its own; the surface dies with the widget.
    ViewWidget(QtGraphics& graphics, ViewRegistry& registry, QSize size, QWidget* parent);
    ~ViewWidget() override;

    View view() const;
    // A new size; the picture becomes white.
    View resizeView(QSize size);
    // Repaints what was drawn since the last call, when the view is shown.
    void presentDrawn();

    // A left press (a double click's second press too), in view pixels.
    std::function<void(QPoint)> pressed;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QtGraphics& graphics_;
    SurfaceHandle surface_;
};

}  // namespace zarvik::platform
