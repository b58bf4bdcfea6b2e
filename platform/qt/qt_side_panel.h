// The side panel: a view docked right of the table inside the main window, which grows to
// the right for it and stays on the screen.
#pragma once

#include <QPoint>
#include <QPointer>
#include <optional>

#include "platform/desktop_extras.h"
#include "platform/qt/qt_view.h"

namespace zarvik::platform {

class QtGraphics;
class QtWindow;

class QtSidePanel {
public:
    QtSidePanel(QtWindow& window, QtGraphics& graphics);
    ~QtSidePanel();
    QtSidePanel(const QtSidePanel&) = delete;
    QtSidePanel& operator=(const QtSidePanel&) = delete;

    // As DesktopExtras::showSidePanel; none without a main window.
    View show(int width, SidePanelEvents& events);
    void hide();
    int room() const;

    // The panel, for tests; null while hidden.
    ViewWidget* widget() const { return panel_.data(); }

private:
    // Moves the grown window left as far as it must to stay on the screen, from where it
    // stood without the panel.
    void keepOnScreen();

    QtWindow& window_;
    QtGraphics& graphics_;
    QPointer<ViewWidget> panel_;
    QPointer<ViewWidget> hidden_;  // deleted from the event loop unless this goes first
    SidePanelEvents* events_ = nullptr;
    // Where the window stood before it moved for the panel, and where it was moved to.
    std::optional<QPoint> stoodAt_;
    QPoint movedTo_;
};

}  // namespace zarvik::platform
