// Tool windows follow the main window: minimized and restored with it; and the main window,
// hidden and shown again, goes back over them with the keyboard it had.
#include "platform/qt/qt_tool_window_follower.h"

#include <QApplication>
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
    if (event->type() == QEvent::Hide && !event->spontaneous()) hadKeyboard_ = QApplication::activeWindow() == frame_;
    if (event->type() == QEvent::Show && !event->spontaneous()) comeBackOnTop();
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

void ToolWindowFollower::comeBackOnTop() {
    // The show event comes before the window is mapped; the raise must come after. A window
    // manager maps a window where it likes in the stack, and a tool window the player can no
    // longer see behind it would be safer than a table hidden under one that keeps the keys.
    QTimer::singleShot(0, this, [this] {
        if (!frame_ || !frame_->isVisible()) return;
        frame_->raise();
        if (hadKeyboard_) frame_->activateWindow();
    });
}

}  // namespace zarvik::platform
