// The desktop extras on Qt: the side panel and the tool windows; the question, the save dialog
// and the printed page; background work on Qt's thread pool.
#pragma once

#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/background_work.h"
#include "platform/boxes_and_files.h"
#include "platform/desktop_extras.h"
#include "platform/qt/qt_tool_window_follower.h"
#include "platform/qt/qt_side_panel.h"

namespace zarvik::platform {

class QtGraphics;
class QtWindow;
class ToolWindow;

class QtDesktopExtras final : public DesktopExtras {
public:
    QtDesktopExtras(QtWindow& window, QtGraphics& graphics);
    ~QtDesktopExtras() override;

    using DesktopExtras::showSidePanel;
    View showSidePanel(int width, const SidePanelTab& first, SidePanelEvents& events) override;
    void hideSidePanel() override;
    int sidePanelRoom() override;
    View addSidePanelTab(const SidePanelTab& tab, SidePanelEvents& events) override;
    void removeSidePanelTab(int tabId) override;
    void showSidePanelTab(int tabId) override;
    View setSidePanelTabHeight(int tabId, int height) override;
    void setSidePanelTabChoice(int tabId, int option) override;

    ToolWindowHandle openToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events) override;
    void closeToolWindow(ToolWindowHandle window) override;
    void raiseToolWindow(ToolWindowHandle window) override;
    View canvas(ToolWindowHandle window, int partId) override;
    View setCanvasSize(ToolWindowHandle window, int partId, int width, int height) override;
    void setPlot(ToolWindowHandle window, int partId, const Plot& plot) override;
    void setTableRows(ToolWindowHandle window, int partId, const std::vector<TableRow>& rows,
                      TableSort sort) override;
    void setChoice(ToolWindowHandle window, int partId, int option) override;
    void setNumber(ToolWindowHandle window, int partId, double value) override;
    using DesktopExtras::setButtonEnabled;
    void setButtonEnabled(ToolWindowHandle window, int buttonId, bool enabled, const std::string& whyNot) override;

    // For tests: the panel (null while hidden) and an open tool window (null when closed).
    QtSidePanel& sidePanel() { return sidePanel_; }
    ToolWindow* toolWindow(ToolWindowHandle window) const;

private:
    // Where it covers the least of the main window, wholly on the screen's available area; where
    // the window manager puts it while the main window is not shown.
    void place(ToolWindow& tool) const;

    QtWindow& window_;
    QtGraphics& graphics_;
    QtSidePanel sidePanel_;
    std::map<std::uint32_t, QPointer<ToolWindow>> toolWindows_;
    // Closed, and deleted from the event loop unless this goes first.
    std::vector<QPointer<ToolWindow>> closing_;
    std::uint32_t lastToolWindow_ = 0;
    ToolWindowFollower follower_;
};

// Modal boxes owned by the main window, drawn on top of what it shows now.
class QtBoxesAndFiles final : public BoxesAndFiles {
public:
    explicit QtBoxesAndFiles(QtWindow& window) : window_(window) {}

    Answer askQuestion(const Question& question) override;
    std::optional<std::string> askSaveFileName(std::string_view title, std::string_view suggestedName,
                                               std::string_view filter) override;
    bool writePdf(const std::string& path, const PrintedPage& page) override;

private:
    QtWindow& window_;
};

class QtBackgroundWork final : public BackgroundWork {
public:
    explicit QtBackgroundWork(QtWindow& window) : window_(window) {}

    void run(std::function<void()> work, std::function<void()> done) override;

private:
    QtWindow& window_;
    // Held while this lives, for work that ends after it.
    std::shared_ptr<void> alive_ = std::make_shared<int>(0);
};

}  // namespace zarvik::platform
