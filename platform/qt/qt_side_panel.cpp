// The side panel: views docked right of the table inside the main window, which grows to the
// right for it and stays on the screen; its pages behind a row of tabs while it has several.
#include "platform/qt/qt_side_panel.h"

#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

// Falls back to the primary screen, and to a null rectangle when there is no screen at all; that
// has width 0, so `room()` then answers 0.
QRect availableArea(const QWidget& frame) {
    const QScreen* screen = frame.screen() != nullptr ? frame.screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

QtSidePanel::QtSidePanel(QtWindow& window, QtGraphics& graphics) : window_(window), graphics_(graphics) {}

// A hidden panel's views draw on surfaces that may not outlive this.
QtSidePanel::~QtSidePanel() {
    // A panel hidden earlier may still be waiting for its deferred delete; deleting it here also
    // drops that pending event.
    delete hidden_.data();
    delete panel_.data();
}

// The width left for a panel beside the table. On an area 1920 wide, a 640 client with 16 of
// decorations leaves 1920 - 656 = 1264; a table wider than the area leaves 0, never less.
int QtSidePanel::room() const {
    const QWidget* frame = window_.frame();
    if (frame == nullptr) return 0;
    // The window manager's frame is known once the window is shown; before, it counts as none.
    const int decorations = frame->frameGeometry().width() - frame->width();
    const int tableWidth = window_.specifiedClientSize().width() + decorations;
    return std::max(0, availableArea(*frame).width() - tableWidth);
}

// The pointer leads into `pages_` and goes stale once a page is added or erased, so the click
// handlers below keep an id or a view and search again.
QtSidePanel::Page* QtSidePanel::pageOf(int tabId) {
    const auto found = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.id == tabId; });
    return found == pages_.end() ? nullptr : &*found;
}

const QtSidePanel::Page* QtSidePanel::pageOf(int tabId) const {
    return const_cast<QtSidePanel*>(this)->pageOf(tabId);
}

// The first page's view; null once `hide()` has emptied the pages.
ViewWidget* QtSidePanel::widget() const { return pages_.empty() ? nullptr : pages_.front().view.data(); }

QTabBar* QtSidePanel::tabBar() const { return tabs_.data(); }

ViewWidget* QtSidePanel::tabWidget(int tabId) const {
    const Page* page = pageOf(tabId);
    return page != nullptr ? page->view.data() : nullptr;
}

QButtonGroup* QtSidePanel::choiceButtons(int tabId) const {
    const Page* page = pageOf(tabId);
    return page != nullptr ? page->choices.data() : nullptr;
}

// Adds the page to the stack and the tab bar but not to `pages_`: the caller must append it there,
// so that one index means the same page in all three. `events` is kept by address and must outlive
// the page.
QtSidePanel::Page QtSidePanel::makePage(const SidePanelTab& tab, SidePanelEvents& events, bool first) {
    Page page;
    page.id = tab.id;
    page.events = &events;
    auto* holder = new QWidget(stack_);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!first && !tab.choices.empty()) {
        auto* row = new QWidget(holder);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(6, 3, 6, 3);
        auto* group = new QButtonGroup(row);
        for (std::size_t i = 0; i < tab.choices.size(); ++i) {
            auto* button = new QRadioButton(fromUtf8(tab.choices[i]), row);
            // The keyboard stays with the table; the mnemonics still choose.
            button->setFocusPolicy(Qt::NoFocus);
            // The button's id is the option's index, which `idClicked` hands on and `setTabChoice`
            // looks up.
            group->addButton(button, static_cast<int>(i));
            line->addWidget(button);
        }
        line->addStretch(1);
        const int id = tab.id;
        QObject::connect(group, &QButtonGroup::idClicked, row, [this, id](int option) {
            if (Page* chosen = pageOf(id)) chosen->events->choiceMade(option);
            window_.present();
        });
        column->addWidget(row);
        page.choiceRow = row;
        page.choices = group;
    }
    auto* area = new QScrollArea(holder);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    // The view keeps the size `layOut` gives it; a resizable one would be stretched by the area
    // instead.
    area->setWidgetResizable(false);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(first ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // One pixel is only a start: `layOut` gives the real size before the view is handed out.
    auto* view = new ViewWidget(graphics_, window_.views(), QSize(1, 1), nullptr);
    area->setWidget(view);
    view->pressed = [this, view](QPoint at) {
        // Found by its view, not by an id, because `show` may give the first page a new id.
        const auto clicked = std::find_if(pages_.begin(), pages_.end(), [&](const Page& p) { return p.view == view; });
        if (clicked != pages_.end()) clicked->events->panelClicked(at.x(), at.y());
        window_.present();
    };
    column->addWidget(area, 1);
    page.holder = holder;
    page.area = area;
    page.view = view;
    stack_->addWidget(holder);
    tabs_->addTab(fromUtf8(tab.title));
    return page;
}

// `page` must be the element in `pages_`, not a copy, as the first page is told by its address.
// With a 300x480 panel, tabs 30 high, a bar of 16 and choices of 24, the first page gets 300x450;
// another with a drawing height of 600 gets 284x600, or 284x426 if its drawing is lower. The bar's
// width is set aside even when no bar shows.
QSize QtSidePanel::viewSizeOf(const Page& page) const {
    const int tabsHeight = pages_.size() > 1 ? tabs_->sizeHint().height() : 0;
    const QSize inPage(size_.width(), std::max(0, size_.height() - tabsHeight));
    if (&page == &pages_.front()) return inPage;
    const int bar = page.area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, page.area);
    const int choicesHeight = page.choiceRow ? page.choiceRow->sizeHint().height() : 0;
    return QSize(std::max(0, inPage.width() - bar), std::max(inPage.height() - choicesHeight, page.drawingHeight));
}

// Opens the panel, or reuses the open one with its other tabs kept. The first page's new view is
// returned, not announced through `pageResized`.
View QtSidePanel::show(int width, const SidePanelTab& first, SidePanelEvents& events) {
    QWidget* frame = window_.frame();
    if (frame == nullptr) return {};
    size_ = QSize(std::clamp(width, 0, room()), window_.specifiedClientSize().height());
    if (!panel_) {
        panel_ = new QWidget(frame);
        auto* layout = new QVBoxLayout(panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        tabs_ = new QTabBar(panel_);
        // The keyboard stays with the table.
        tabs_->setFocusPolicy(Qt::NoFocus);
        tabs_->setDocumentMode(true);
        tabs_->setExpanding(false);
        stack_ = new QStackedWidget(panel_);
        layout->addWidget(tabs_);
        layout->addWidget(stack_, 1);
        QObject::connect(tabs_, &QTabBar::currentChanged, panel_, [this](int index) {
            // The first tab becomes current while `makePage` runs, before its page is in `pages_`;
            // this test ignores that signal.
            if (index < 0 || index >= static_cast<int>(pages_.size())) return;
            stack_->setCurrentIndex(index);
            pages_[std::size_t(index)].events->pageShown();
            window_.present();
        });
        pages_.push_back(makePage(first, events, true));
    } else {
        pages_.front().events = &events;
        tabs_->setTabText(0, fromUtf8(first.title));
    }
    pages_.front().id = first.id;
    layOut(&pages_.front());
    panel_->move(window_.dockOrigin());
    window_.setDockedWidth(size_.width());
    panel_->show();
    // Comes after the docked width is set, since it measures the widened frame.
    keepOnScreen();
    return pages_.front().view->view();
}

// Goes through every page because the tab row coming or going changes all their heights. Pages
// already the right size are left alone; `quiet` is resized but not told, as its caller returns
// the view.
void QtSidePanel::layOut(const Page* quiet) {
    tabs_->setVisible(pages_.size() > 1);
    panel_->resize(size_);
    for (Page& page : pages_) {
        const QSize wanted = viewSizeOf(page);
        if (page.view->size() == wanted) continue;
        const View made = page.view->resizeView(wanted);
        if (&page != quiet) page.events->pageResized(made);
    }
}

// Gives an empty view without a panel or for the first page's id. An id already present only gets
// new events and a new title; its choices and height stay.
View QtSidePanel::addTab(const SidePanelTab& tab, SidePanelEvents& events) {
    if (!panel_ || tab.id == pages_.front().id) return {};
    if (Page* page = pageOf(tab.id)) {
        page->events = &events;
        tabs_->setTabText(static_cast<int>(page - pages_.data()), fromUtf8(tab.title));
        return page->view->view();
    }
    // The page in front stays in front.
    const int front = tabs_->currentIndex();
    // With the signal blocked no `pageShown` is sent, and the stack must be switched by hand.
    const QSignalBlocker quietTabs(tabs_);
    pages_.push_back(makePage(tab, events, false));
    tabs_->setCurrentIndex(front);
    stack_->setCurrentIndex(front);
    layOut(&pages_.back());
    return pages_.back().view->view();
}

// The first page goes only with `hide()`. No `pageClosed` is sent from here.
void QtSidePanel::removeTab(int tabId) {
    Page* page = pageOf(tabId);
    if (page == nullptr || page == &pages_.front()) return;
    const int index = static_cast<int>(page - pages_.data());
    // It may be removed from inside its own click.
    if (page->holder) {
        stack_->removeWidget(page->holder);
        page->holder->hide();
        page->holder->deleteLater();
    }
    // Erased before the tab, because removing a tab can signal a new current index, which the
    // handler looks up in `pages_`.
    pages_.erase(pages_.begin() + index);
    tabs_->removeTab(index);
    layOut(nullptr);
}

// The tab bar's signal switches the stack and sends `pageShown`; a tab already in front causes
// neither.
void QtSidePanel::showTab(int tabId) {
    if (const Page* page = pageOf(tabId)) tabs_->setCurrentIndex(static_cast<int>(page - pages_.data()));
}

// The view may come out taller than asked, as it at least fills the page. The new view is returned
// without `pageResized`.
View QtSidePanel::setTabHeight(int tabId, int height) {
    Page* page = pageOf(tabId);
    if (page == nullptr || page == &pages_.front()) return {};
    page->drawingHeight = std::max(0, height);
    return page->view->resizeView(viewSizeOf(*page));
}

// Checking a button in code is no click, so `choiceMade` is not called; an unknown option changes
// nothing.
void QtSidePanel::setTabChoice(int tabId, int option) {
    const Page* page = pageOf(tabId);
    if (page == nullptr || !page->choices) return;
    if (QAbstractButton* button = page->choices->button(option)) button->setChecked(true);
}

void QtSidePanel::hide() {
    // Collected before the pages are cleared and told last, so a handler that calls back finds the
    // panel already closed. The first page's events are not among them.
    std::vector<SidePanelEvents*> told;
    for (std::size_t i = 1; i < pages_.size(); ++i) told.push_back(pages_[i].events);
    pages_.clear();
    if (panel_) {
        // It may be hidden from inside one of its pages' clicks.
        panel_->hide();
        panel_->deleteLater();
        // At most one hidden panel waits for deletion; the one before it goes now.
        delete hidden_.data();
        hidden_ = panel_;
        panel_ = nullptr;
    }
    window_.setDockedWidth(0);
    QWidget* frame = window_.frame();
    // Back where it stood, unless the player has moved it since.
    if (frame != nullptr && stoodAt_ && frame->pos() == movedTo_) frame->move(*stoodAt_);
    stoodAt_.reset();
    for (SidePanelEvents* events : told) events->pageClosed();
}

// `stoodAt_` is set only while the frame is shifted for the panel. Each call starts from that
// place, not the shifted one: on an area from 0 to 1920, a frame at 1400 grown to 956 moves to
// 964, and if it later needs only 500 it returns to 1400.
void QtSidePanel::keepOnScreen() {
    QWidget* frame = window_.frame();
    if (stoodAt_ && frame->pos() != movedTo_) stoodAt_.reset();  // the player moved it
    const QPoint stood = stoodAt_.value_or(frame->pos());
    const QRect grown(stood, frame->frameGeometry().size());
    const QPoint wanted(leftEdgeOnScreen(grown, availableArea(*frame)), stood.y());
    if (wanted == stood) {
        if (stoodAt_) frame->move(stood);
        stoodAt_.reset();
        return;
    }
    stoodAt_ = stood;
    frame->move(wanted);
    // Read back rather than taken from `wanted`, so that a frame that landed elsewhere is not
    // mistaken for one the player moved.
    movedTo_ = frame->pos();
}

}  // namespace zarvik::platform
