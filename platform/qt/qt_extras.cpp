// The desktop extras on Qt: the side panel and the tool windows; the question, the save dialog
// and the printed page; background work on Qt's thread pool.
#include "platform/qt/qt_extras.h"

#include <QApplication>
#include <QScreen>
#include <QThreadPool>

#include "platform/qt/qt_pdf.h"
#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_question.h"
#include "platform/qt/qt_save_file.h"
#include "platform/qt/qt_tool_window.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

// The lambda keeps `this` and reads toolWindows_ each time it is called, so follower_ sees windows
// opened or closed later. toolWindows_ is declared before follower_ in the class, so it is built
// first and destroyed last; keep that order.
QtDesktopExtras::QtDesktopExtras(QtWindow& window, QtGraphics& graphics)
    : window_(window), graphics_(graphics), sidePanel_(window, graphics), follower_([this] {
          std::vector<QWidget*> open;
          // An entry's pointer turns null when its window is destroyed by other means than
          // closeToolWindow, and the entry stays in the map until then. Hidden windows are still
          // listed.
          for (const auto& [handle, tool] : toolWindows_)
              if (tool) open.push_back(tool.data());
          return open;
      }) {}

QtDesktopExtras::~QtDesktopExtras() {
    // Their views draw on surfaces that may not outlive this.
    for (auto& [handle, tool] : toolWindows_) delete tool.data();
    // Windows that the event loop has already deleted read as null here, and deleting null does
    // nothing. For the rest, Qt drops the pending deferred delete along with the object.
    for (const QPointer<ToolWindow>& tool : closing_) delete tool.data();
}

// ---- Side panel ----

View QtDesktopExtras::showSidePanel(int width, const SidePanelTab& first, SidePanelEvents& events) {
    // The side panel calls go straight to sidePanel_ without checks here, so what happens with an
    // unknown tab id is decided there.
    return sidePanel_.show(width, first, events);
}

void QtDesktopExtras::hideSidePanel() { sidePanel_.hide(); }

int QtDesktopExtras::sidePanelRoom() { return sidePanel_.room(); }

View QtDesktopExtras::addSidePanelTab(const SidePanelTab& tab, SidePanelEvents& events) {
    return sidePanel_.addTab(tab, events);
}

void QtDesktopExtras::removeSidePanelTab(int tabId) { sidePanel_.removeTab(tabId); }

void QtDesktopExtras::showSidePanelTab(int tabId) { sidePanel_.showTab(tabId); }

View QtDesktopExtras::setSidePanelTabHeight(int tabId, int height) { return sidePanel_.setTabHeight(tabId, height); }

void QtDesktopExtras::setSidePanelTabChoice(int tabId, int option) { sidePanel_.setTabChoice(tabId, option); }

// ---- Tool windows ----

ToolWindow* QtDesktopExtras::toolWindow(ToolWindowHandle window) const {
    // Looked up with find, since operator[] would add an entry for a handle that was never issued.
    // The result is also null when the entry is there but its window has been destroyed.
    const auto found = toolWindows_.find(window.value);
    return found == toolWindows_.end() ? nullptr : found->second.data();
}

ToolWindowHandle QtDesktopExtras::openToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events) {
    auto* tool = new ToolWindow(spec, events, graphics_, window_);
    // Counts up from 1 and takes no number back on closing: after windows 1 and 2, closing 2 makes
    // the next one 3, so an old handle does not reach a newer window.
    const ToolWindowHandle handle{++lastToolWindow_};
    toolWindows_[handle.value] = tool;
    follower_.follow(window_.frame());
    place(*tool);
    tool->open();
    return handle;
}

// Works in outer rectangles on the screen, frames included, and takes the frame off only for the
// final resize. Each early return leaves the tool window's geometry as it was.
void QtDesktopExtras::place(ToolWindow& tool) const {
    const QWidget* owner = window_.frame();
    if (owner == nullptr || !owner->isVisible()) return;
    const QScreen* screen = owner->screen();
    if (screen == nullptr) return;
    // The window manager gives the tool window a frame like the main window's.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    // The area to keep clear is relative to the main window's client area, so it is moved to
    // screen coordinates like the other rectangles.
    ToolWindowPlacing placing{tool.preferredSize() + frame,
                              tool.smallestSize() + frame,
                              tool.leastSize() + frame,
                              owner->frameGeometry(),
                              tool.keepClear().translated(window_.clientOriginOnScreen()),
                              {},
                              screen->availableGeometry()};
    // The new window is already in the map by now, so it must be skipped or it would count as an
    // obstacle to itself.
    for (const auto& [handle, other] : toolWindows_)
        if (other && other.data() != &tool && other->isVisible()) placing.others.push_back(other->frameGeometry());
    QRect placed = placeToolWindow(placing);
    // With a 16-pixel scroll bar, a preferred 302 by 432 placed only 400 high becomes 318 wide.
    // The wider window may need another spot, so the placement is worked out again, and that
    // second result stands whatever its height.
    if (placed.height() < placing.preferred.height()) {
        // Lower than its parts: it needs room for a scroll bar beside them as well.
        for (QSize* size : {&placing.preferred, &placing.smallest, &placing.least}) size->rwidth() += tool.scrollBarWidth();
        placed = placeToolWindow(placing);
    }
    // resize() takes the size without the frame: with a frame adding 2 by 32, a placed 302 by 432
    // gives 300 by 400.
    tool.resize(placed.size() - frame);
    placeFrame(tool, placed.topLeft(), *owner);
}

// The handle stops working at once, while the window object lives on until the event loop deletes
// it. Closing an unknown or already closed handle does nothing.
void QtDesktopExtras::closeToolWindow(ToolWindowHandle window) {
    const auto found = toolWindows_.find(window.value);
    if (found == toolWindows_.end()) return;
    if (ToolWindow* tool = found->second.data()) {
        // It may be closed from inside one of its own events.
        tool->hide();
        tool->deleteLater();
        // Dropping the entries already deleted keeps the list from growing with every window
        // closed during a long run.
        std::erase_if(closing_, [](const QPointer<ToolWindow>& closed) { return closed.isNull(); });
        closing_.emplace_back(tool);
    }
    // Outside the branch above, so that an entry whose window is already gone is removed too.
    toolWindows_.erase(found);
}

void QtDesktopExtras::raiseToolWindow(ToolWindowHandle window) {
    if (ToolWindow* tool = toolWindow(window)) tool->bringToFront();
}

View QtDesktopExtras::canvas(ToolWindowHandle window, int partId) {
    const ToolWindow* tool = toolWindow(window);
    // A closed window yields an empty View, so callers can get one at any time after closing.
    return tool != nullptr ? tool->canvas(partId) : View{};
}

View QtDesktopExtras::setCanvasSize(ToolWindowHandle window, int partId, int width, int height) {
    ToolWindow* tool = toolWindow(window);
    return tool != nullptr ? tool->setCanvasSize(partId, QSize(width, height)) : View{};
}

void QtDesktopExtras::setPlot(ToolWindowHandle window, int partId, const Plot& plot) {
    if (ToolWindow* tool = toolWindow(window)) tool->setPlot(partId, plot);
}

void QtDesktopExtras::setTableRows(ToolWindowHandle window, int partId, const std::vector<TableRow>& rows,
                                   TableSort sort) {
    if (ToolWindow* tool = toolWindow(window)) tool->setTableRows(partId, rows, sort);
}

void QtDesktopExtras::setChoice(ToolWindowHandle window, int partId, int option) {
    if (ToolWindow* tool = toolWindow(window)) tool->setChoice(partId, option);
}

void QtDesktopExtras::setNumber(ToolWindowHandle window, int partId, double value) {
    if (ToolWindow* tool = toolWindow(window)) tool->setNumber(partId, value);
}

void QtDesktopExtras::setButtonEnabled(ToolWindowHandle window, int buttonId, bool enabled, const std::string& whyNot) {
    if (ToolWindow* tool = toolWindow(window)) tool->setButtonEnabled(buttonId, enabled, whyNot);
}

// ---- Boxes and files ----

Answer QtBoxesAndFiles::askQuestion(const Question& question) {
    window_.present();
    return runQuestion(question, window_.ownerForModal(), window_.clientOriginOnScreen());
}

std::optional<std::string> QtBoxesAndFiles::askSaveFileName(std::string_view title, std::string_view suggestedName,
                                                            std::string_view filter) {
    window_.present();
    return askSaveFile(window_.ownerForModal(), title, suggestedName, filter);
}

bool QtBoxesAndFiles::writePdf(const std::string& path, const PrintedPage& page) {
    // The paper follows the system's locale rather than a default the program may have set. The
    // path is read as UTF-8.
    return writePdfFile(QString::fromStdString(path), page, paperOfLocale(QLocale::system()));
}

// ---- Background work ----

void QtBackgroundWork::run(std::function<void()> work, std::function<void()> done) {
    // What `done` draws goes on screen as after any other event the game handles.
    auto finish = [done = std::move(done), window = &window_, alive = std::weak_ptr<void>(alive_)] {
        done();
        if (alive.lock()) window->present();
    };
    QThreadPool::globalInstance()->start([work = std::move(work), finish = std::move(finish)] {
        work();
        // Work that ends while the program shuts down has nobody left to tell.
        if (QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown())
            QMetaObject::invokeMethod(qApp, finish, Qt::QueuedConnection);
    });
}

}  // namespace zarvik::platform
