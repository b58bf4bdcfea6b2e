// Tool windows follow the main window: minimized and restored with it, and raised over it
// when it is shown again. They are not its transients (see ToolWindow), so the window
// manager does neither by itself.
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
    // Once the window system has the main window back, which it puts on top.
    void raiseShownLater();

    Windows windows_;
    QPointer<QWidget> frame_;
    // Restored with the main window: those that were shown when it was minimized.
    std::vector<QPointer<QWidget>> minimizedWithIt_;
};

}  // namespace zarvik::platform
