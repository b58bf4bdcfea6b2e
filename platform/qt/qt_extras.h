// The desktop extras on Qt: the text tool window, the two-button question, menu check
// marks, background work on Qt's thread pool and the hook before a blocking sound.
#pragma once

#include <QPointer>
#include <functional>

#include "platform/desktop_extras.h"

class QLabel;
class QWidget;

namespace zarvik::platform {

class QtWindow;

class QtDesktopExtras final : public DesktopExtras {
public:
    explicit QtDesktopExtras(QtWindow& window);
    ~QtDesktopExtras() override;

    void openToolWindow(std::string_view title, std::optional<ScreenPoint> position, int closeCommand) override;
    void closeToolWindow() override;
    void setToolWindowText(std::string_view text) override;
    std::optional<ScreenPoint> toolWindowPosition() override;
    int askQuestion(std::string_view text, std::string_view title, std::string_view firstButton,
                    std::string_view secondButton) override;
    void setMenuItemChecked(int commandId, bool checked) override;
    void runInBackground(std::function<void()> work, std::function<void()> done) override;
    void setBeforeBlocking(std::function<void()> hook) override { beforeBlocking_ = std::move(hook); }

    // Runs the hook; the platform calls it right before a synchronous sound.
    void beforeBlocking();
    // The tool window, for tests; null while none was opened.
    QWidget* toolWindow() const;

private:
    QtWindow& window_;
    QPointer<QWidget> tool_;
    QPointer<QLabel> text_;
    std::function<void()> beforeBlocking_;
};

}  // namespace zarvik::platform
