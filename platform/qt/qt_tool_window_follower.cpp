// Tool windows follow the main window: minimized and restored with it, and raised over it
// when it is shown again.
#include "platform/qt/qt_tool_window_follower.h"

#include <QEvent>
#include <QTimer>

namespace zarvik::platform {

void ToolWindowFollower::follow(QWidget* frame) {
    if (frame == frame_) return;
    if (frame_) frame_->removeEventFilter(this);
    frame_ = frame;
    minimizedWithIt_.clear();
    if (frame != nullptr) frame->installEventFilter(this);
}

bool ToolWindowFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched != frame_) return false;
    if (event->type() == QEvent::WindowStateChange) followMinimized();
    // The game hides and shows its window when the presentation switches.
    if (event->type() == QEvent::Show && !event->spontaneous()) raiseShownLater();
    return false;
}

void ToolWindowFollower::followMinimized() {
    if (frame_->isMinimized()) {
        for (QWidget* window : windows_()) {
            if (!window->isVisible() || window->isMinimized()) continue;
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            minimizedWithIt_.emplace_back(window);
        }
        return;
    }
    for (const QPointer<QWidget>& window : minimizedWithIt_)
        if (window && window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    minimizedWithIt_.clear();
}

void ToolWindowFollower::raiseShownLater() {
    // The show event comes before the window is mapped; the raise must come after.
    QTimer::singleShot(0, this, [this] {
        for (QWidget* window : windows_())
            if (window->isVisible() && !window->isMinimized()) window->raise();
    });
}

}  // namespace zarvik::platform
