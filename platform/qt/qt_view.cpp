// A view on screen: a widget that shows the picture of an image surface the game draws on,
// and the list of live views that the window puts on screen after each event.
#include "platform/qt/qt_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/qt_graphics.h"

namespace zarvik::platform {

void ViewRegistry::add(ViewWidget* view) { views_.emplace_back(view); }

void ViewRegistry::presentDrawn() {
    std::erase_if(views_, [](const QPointer<ViewWidget>& view) { return view.isNull(); });
    for (const QPointer<ViewWidget>& view : views_) view->presentDrawn();
}

ViewWidget* ViewRegistry::viewOf(SurfaceHandle surface) const {
    for (const QPointer<ViewWidget>& view : views_) {
        if (!view.isNull() && view->view().surface == surface) return view.data();
    }
    return nullptr;
}

ViewWidget::ViewWidget(QtGraphics& graphics, ViewRegistry& registry, QSize size, QWidget* parent)
    : QWidget(parent), graphics_(graphics), surface_(graphics.createImageSurface(size)) {
    // Every pixel comes from the picture: Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // The keyboard stays with the table or the part that has it.
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(size);
    registry.add(this);
}

ViewWidget::~ViewWidget() { graphics_.deleteSurface(surface_); }

View ViewWidget::view() const {
    return {.surface = surface_, .width = width(), .height = height()};
}

View ViewWidget::resizeView(QSize size) {
    graphics_.resizeImageSurface(surface_, size);
    setFixedSize(size);
    update();
    return view();
}

void ViewWidget::presentDrawn() {
    const QRect drawn = graphics_.takeDrawnArea(surface_);
    if (!drawn.isEmpty() && isVisible()) repaint(drawn);
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    // A paint of the whole view shows all that was drawn so far.
    if (event->region().contains(rect())) graphics_.takeDrawnArea(surface_);
    QPainter painter(this);
    const QImage* image = graphics_.surfaceImage(surface_);
    for (const QRect& rect : event->region()) {
        if (image != nullptr) painter.drawImage(rect.topLeft(), *image, rect);
        // Outside the picture (none, or a smaller one while resizing) the view is white.
        const QRegion uncovered = QRegion(rect) - (image != nullptr ? QRegion(image->rect()) : QRegion());
        for (const QRect& blank : uncovered) painter.fillRect(blank, Qt::white);
    }
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && pressed) pressed(event->position().toPoint());
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace zarvik::platform
