// The side panel: views docked right of the table inside the main window, which grows to the
// right for it and stays on the screen; its pages behind a row of tabs while it has several.
#pragma once

#include <QPoint>
#include <QPointer>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"
#include "platform/qt/qt_view.h"

class QButtonGroup;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QWidget;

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
    View show(int width, const SidePanelTab& first, SidePanelEvents& events);
    void hide();
    int room() const;
    View addTab(const SidePanelTab& tab, SidePanelEvents& events);
    void removeTab(int tabId);
    void showTab(int tabId);
    View setTabHeight(int tabId, int height);
    void setTabChoice(int tabId, int option);

    // For tests: the first page's view (null while hidden), a page's view, the row of tabs.
    ViewWidget* widget() const;
    ViewWidget* tabWidget(int tabId) const;
    QTabBar* tabBar() const;
    // For tests: a page's row of options; null for a page without.
    QButtonGroup* choiceButtons(int tabId) const;

private:
    struct Page {
        int id = 0;
        SidePanelEvents* events = nullptr;
        QPointer<QWidget> holder;  // what the stack shows: the row of options over the area
        QPointer<QWidget> choiceRow;
        QPointer<QButtonGroup> choices;
        QPointer<QScrollArea> area;
        QPointer<ViewWidget> view;
        int drawingHeight = 0;  // what the game asked for; 0 for the page's own height
    };

    Page* pageOf(int tabId);
    const Page* pageOf(int tabId) const;
    Page makePage(const SidePanelTab& tab, SidePanelEvents& events, bool first);
    // The size each page's view has now: the first fills its page, the others leave room
    // for a scroll bar and may be taller.
    QSize viewSizeOf(const Page& page) const;
    // Sizes the panel and its pages after a change; the owners of views made anew hear of it,
    // all but `quiet`'s.
    void layOut(const Page* quiet);
    // Moves the grown window left as far as it must to stay on the screen, from where it
    // stood without the panel.
    void keepOnScreen();

    QtWindow& window_;
    QtGraphics& graphics_;
    QPointer<QWidget> panel_;
    QPointer<QTabBar> tabs_;
    QPointer<QStackedWidget> stack_;
    QPointer<QWidget> hidden_;  // deleted from the event loop unless this goes first
    std::vector<Page> pages_;
    QSize size_;  // the whole panel's
    // Where the window stood before it moved for the panel, and where it was moved to.
    std::optional<QPoint> stoodAt_;
    QPoint movedTo_;
};

}  // namespace zarvik::platform
