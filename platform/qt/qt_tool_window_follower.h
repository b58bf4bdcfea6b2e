// Tool windows follow the main window: minimized and restored with it, as they are not its
// transients (see ToolWindow) and the window manager would not. The main window, hidden and
// shown again, goes back over them with the keyboard it had, so the table is never hidden
// under a tool window while it takes the keys.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace zarvik::platform {

class ToolWindowFollower final : public QObject {
public:
    using Windows = std::function<std::vector<QWidget*>()>;
    explicit ToolWindowFollower(Windows windows) : windows_(std::move(windows)) {}

    // Follows this main window from now on; a new one replaces the old.
    void follow(QWidget* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followMinimized();
    // Once the window system has the main window back: over the tool windows, and active if
    // it was when it was hidden.
    void comeBackOnTop();

    Windows windows_;
    QPointer<QWidget> frame_;
    // Restored with the main window: those that were shown when it was minimized.
    std::vector<QPointer<QWidget>> minimizedWithIt_;
    bool hadKeyboard_ = false;  // when it was last hidden
};

}  // namespace zarvik::platform
