// The main window of the real platform: menu bar, client area, push buttons, the event
// loop, message boxes, dialogs and help, with the game's drawing shown from a back buffer.
#include "platform/qt/qt_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_resources.h"

namespace zarvik::platform {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The top-level window: the close box asks the game, it never closes by itself. It gets the
// keys, as nothing inside it takes the keyboard focus.
class MainFrame final : public QWidget {
public:
    explicit MainFrame(QtWindow& owner) : owner_(owner) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        owner_.dispatch(Event(EventKind::CloseRequest));
    }
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::ActivationChange)
            owner_.dispatch(Event(isActiveWindow() ? EventKind::FocusGained : EventKind::FocusLost));
        QWidget::changeEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const Key key = gameKey(*event);
        if (key == Key::None) {
            QWidget::keyPressEvent(event);
            return;
        }
        // A held key is one press, as a held mouse button is; and no key reaches the table
        // while a box or dialog is open over it.
        if (!event->isAutoRepeat() && QApplication::activeModalWidget() == nullptr)
            owner_.dispatch(Event::keyPress(key));
        event->accept();
    }

private:
    QtWindow& owner_;
};

// The client area under the menu bar: shows the back buffer and reports left presses.
class ClientArea final : public QWidget {
public:
    ClientArea(QtWindow& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override { owner_.paintClient(*this, event->region()); }
    void mousePressEvent(QMouseEvent* event) override { leftPress(event); }
    // The window takes no double clicks: the second press of one is a plain press.
    void mouseDoubleClickEvent(QMouseEvent* event) override { leftPress(event); }

private:
    void leftPress(QMouseEvent* event) {
        if (event->button() != Qt::LeftButton) return;
        const QPoint at = event->position().toPoint();
        owner_.dispatch(Event::leftButtonDown(static_cast<std::uint16_t>(at.x()), static_cast<std::uint16_t>(at.y())));
    }

    QtWindow& owner_;
};

// The popups of the main bar and of its right-end corner bar, left to right. The arrow
// keys in an open popup move to its neighbour, across the two bars as across one.
class PopupRow final : public QObject {
public:
    using QObject::QObject;
    void add(QMenuBar* bar, QMenu* menu) {
        entries_.push_back({bar, menu});
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || entries_.size() < 2) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Left && key != Qt::Key_Right) return false;
        const int count = static_cast<int>(entries_.size());
        for (int i = 0; i < count; ++i) {
            if (entries_[i].menu != watched) continue;
            const Entry& next = entries_[(i + (key == Qt::Key_Right ? 1 : count - 1)) % count];
            entries_[i].menu->hide();
            const QRect at = next.bar->actionGeometry(next.menu->menuAction());
            next.menu->popup(next.bar->mapToGlobal(at.bottomLeft()));
            next.menu->setActiveAction(next.menu->actions().value(0));
            return true;
        }
        return false;
    }

private:
    struct Entry {
        QMenuBar* bar;
        QMenu* menu;
    };
    std::vector<Entry> entries_;
};

void addPopup(QMenuBar& bar, const MenuPopup& popup, QtWindow& window, PopupRow& row) {
    QMenu* menu = bar.addMenu(toQString(popup.text));
    row.add(&bar, menu);
    for (const MenuItem& item : popup.items) {
        const int id = item.id;
        QAction* action = menu->addAction(toQString(item.text));
        action->setData(id);
        action->setCheckable(item.checkable);
        // The key works while the main window is active, as the item's own command.
        if (item.shortcutKey != 0) action->setShortcut(QKeySequence(QString(QChar::fromLatin1(item.shortcutKey))));
        QObject::connect(action, &QAction::triggered, menu, [&window, id] { window.dispatch(Event::menuCommand(id)); });
    }
}

// The rows and columns in which two images of one size and format differ; empty when equal.
QRect changedArea(const QImage& now, const QImage& before) {
    const int width = now.width();
    const std::size_t rowBytes = std::size_t(width) * 4;
    int top = -1, bottom = -1;
    for (int y = 0; y < now.height(); ++y) {
        if (std::memcmp(now.constScanLine(y), before.constScanLine(y), rowBytes) != 0) {
            if (top < 0) top = y;
            bottom = y;
        }
    }
    if (top < 0) return {};
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(now.constScanLine(y));
        const auto* b = reinterpret_cast<const std::uint32_t*>(before.constScanLine(y));
        for (int x = 0; x < left; ++x)
            if (a[x] != b[x]) { left = x; break; }
        for (int x = width - 1; x > right; --x)
            if (a[x] != b[x]) { right = x; break; }
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QtWindow::QtWindow(BackBuffer& backBuffer, Resources& resources) : backBuffer_(backBuffer), resources_(resources) {}

QtWindow::~QtWindow() {
    // The frame and the side panel in it go now: a deletion left to the event loop could
    // come after the drawing surfaces behind the panel.
    delete frame_.data();
    delete dyingFrame_.data();
}

ScreenSize QtWindow::screenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return {};
    return {screen->geometry().width(), screen->geometry().height()};
}

void QtWindow::createMainWindow(const MainWindowSpec& spec, EventHandler& handler) {
    auto* frame = new MainFrame(*this);
    frame_ = frame;
    frame->setWindowTitle(toQString(spec.title));
    const QPixmap icon = iconPixmap(resources_, spec.iconResource);
    if (!icon.isNull()) frame->setWindowIcon(QIcon(icon));

    auto* bar = new QMenuBar(frame);
    menuBar_ = bar;
    if (spec.menu != nullptr) {
        QMenuBar* rightEnd = nullptr;
        auto* row = new PopupRow(bar);
        for (const MenuPopup& popup : spec.menu->popups) {
            if (!popup.atRightEnd) {
                addPopup(*bar, popup, *this, *row);
                continue;
            }
            // Qt's bar has no right-aligned entries of its own: a bar in its corner holds them.
            if (rightEnd == nullptr) {
                rightEnd = new QMenuBar(bar);
                bar->setCornerWidget(rightEnd, Qt::TopRightCorner);
            }
            addPopup(*rightEnd, popup, *this, *row);
        }
    }
    const int barHeight = spec.menu != nullptr ? bar->sizeHint().height() : 0;
    bar->setGeometry(0, 0, spec.width, barHeight);
    bar->setVisible(spec.menu != nullptr);

    auto* client = new ClientArea(*this, frame);
    client_ = client;
    client->setGeometry(0, barHeight, spec.width, spec.height - barHeight);

    frame->setFixedSize(spec.width, spec.height);
    specifiedSize_ = QSize(spec.width, spec.height);
    requestedPosition_ = QPoint(spec.x, spec.y);
    frame->move(requestedPosition_);

    backBuffer_.resize(client->size());
    onScreen_ = QImage();
    shownKey_ = 0;
    handler_ = &handler;
    handler.handleEvent(Event(EventKind::Created));
}

void QtWindow::showMainWindow(bool visible) {
    if (frame_) frame_->setVisible(visible);
}

void QtWindow::destroyMainWindow() {
    if (!frame_) return;
    EventHandler* handler = handler_;
    handler_ = nullptr;
    if (handler != nullptr) handler->handleEvent(Event(EventKind::Destroyed));
    // The request may come from inside one of the frame's own event handlers.
    frame_->hide();
    frame_->deleteLater();
    delete dyingFrame_.data();
    dyingFrame_ = frame_;
    frame_ = nullptr;
    client_ = nullptr;
    menuBar_ = nullptr;
    buttons_.clear();
}

Rect QtWindow::clientRect() {
    if (!client_) return {};
    return {0, 0, client_->width(), client_->height()};
}

ButtonHandle QtWindow::createButton(std::string_view caption, const Rect& where) {
    if (!client_) return {};
    auto* button = new QPushButton(toQString(caption), client_);
    button->setFocusPolicy(Qt::NoFocus);
    // An opaque button repaints alone; otherwise each press would repaint the table under
    // it and ask the game to paint.
    button->setAutoFillBackground(true);
    button->setGeometry(where.left, where.top, where.width(), where.height());
    button->hide();
    const ButtonHandle handle{++lastButton_};
    buttons_[handle.value] = button;
    QObject::connect(button, &QPushButton::clicked, button,
                     [this, handle] { dispatch(Event::buttonCommand(handle)); });
    return handle;
}

void QtWindow::showButton(ButtonHandle handle, bool visible) {
    if (QPushButton* b = button(handle)) b->setVisible(visible);
}

void QtWindow::setButtonCaption(ButtonHandle handle, std::string_view caption) {
    QPushButton* b = button(handle);
    if (b == nullptr) return;
    b->setText(toQString(caption));
    // A caption shows at once, as the game may block on a sound right after.
    if (b->isVisible()) b->repaint();
}

int QtWindow::runMessageLoop() {
    if (!quitPosted_) QApplication::exec();
    quitPosted_ = false;
    return quitCode_;
}

void QtWindow::postQuit(int code) {
    quitCode_ = code;
    quitPosted_ = true;
    QCoreApplication::exit(code);
}

void QtWindow::messageBox(std::string_view text, std::string_view title, MessageIcon icon, Modality modality) {
    present();
    const QMessageBox::Icon shown = icon == MessageIcon::Stop          ? QMessageBox::Critical
                                    : icon == MessageIcon::Information ? QMessageBox::Information
                                                                       : QMessageBox::NoIcon;
    QMessageBox box(shown, toQString(title), toQString(text), QMessageBox::Ok, ownerForModal());
    box.setWindowModality(Qt::ApplicationModal);
    if (modality == Modality::System) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

int QtWindow::runDialog(const DialogTemplate& dialog, DialogHandler& handler) {
    present();
    return runTemplateDialog(dialog, handler,
                             {.owner = ownerForModal(),
                              .ownerClientOrigin = clientOriginOnScreen(),
                              .resources = &resources_,
                              .afterEachCommand = [this] { present(); }});
}

void QtWindow::openHelp(std::string_view fileName, int context) {
    if (!help_) help_ = new HelpViewer(ownerForModal());
    static_cast<HelpViewer*>(help_.data())->open(toQString(fileName), context);
}

void QtWindow::setMenuItemChecked(int commandId, bool checked) {
    if (!menuBar_) return;
    for (QAction* action : menuBar_->findChildren<QAction*>())
        if (action->isCheckable() && action->data().toInt() == commandId) action->setChecked(checked);
}

void QtWindow::bringToFront() {
    if (frame_ == nullptr || !frame_->isVisible()) return;
    if (frame_->isMinimized()) frame_->showNormal();
    frame_->raise();
    frame_->activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != frame_) {
        modal->raise();
        modal->activateWindow();
    }
}

void QtWindow::present() {
    presentTable();
    views_.presentDrawn();
}

void QtWindow::presentTable() {
    if (!client_ || !client_->isVisible() || presenting_) return;
    const QImage& image = backBuffer_.image();
    QRect changed = image.rect();
    if (holdsShownCopy(image)) {
        if (image.depth() == 32) changed = changedArea(image, onScreen_);
    } else if (shownKey_ != 0 && image.cacheKey() == shownKey_) {
        return;  // shown whole and not written to since; its copy is on the way
    }
    if (changed.isEmpty()) return;
    presenting_ = true;
    client_->repaint(changed);
    presenting_ = false;
}

void QtWindow::presentAll() {
    present();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != frame_) window->repaint();
}

void QtWindow::dispatch(const Event& event) {
    if (handler_ == nullptr) return;
    handler_->handleEvent(event);
    present();
}

bool QtWindow::requestSessionEnd() {
    if (handler_ == nullptr) return false;
    dispatch(Event(EventKind::SessionEnding));
    return true;
}

void QtWindow::paintClient(QWidget& client, const QRegion& region) {
    // An expose from the window system: the game redraws the buffer first.
    if (!presenting_ && handler_ != nullptr) {
        presenting_ = true;  // what the game draws now is shown by this paint
        handler_->handleEvent(Event(EventKind::Paint));
        presenting_ = false;
    }
    const QImage& image = backBuffer_.image();
    QPainter painter(&client);
    for (const QRect& rect : region) painter.drawImage(rect.topLeft(), image, rect);
    painter.end();
    // The paint is flushed to the screen before the event loop runs the next timer.
    if (afterFirstFrame_) QTimer::singleShot(0, &client, std::exchange(afterFirstFrame_, {}));
    if (!holdsShownCopy(image)) {
        // The copy of what is shown waits until the frame is on screen. Every write to the
        // buffer changes its cache key, so a key that still matches then means it is exact;
        // until it is made, a change is put on screen whole.
        shownKey_ = image.cacheKey();
        if (!copyPending_) {
            copyPending_ = true;
            QTimer::singleShot(0, &client, [this] { keepShownCopy(); });
        }
        return;
    }
    const std::size_t bytesPerPixel = std::size_t(image.depth() / 8);
    for (const QRect& rect : region) {
        const QRect inside = rect & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::memcpy(onScreen_.scanLine(y) + inside.left() * bytesPerPixel,
                        image.constScanLine(y) + inside.left() * bytesPerPixel, inside.width() * bytesPerPixel);
    }
}

bool QtWindow::holdsShownCopy(const QImage& image) const {
    return onScreen_.size() == image.size() && onScreen_.format() == image.format() && !image.isNull();
}

void QtWindow::keepShownCopy() {
    copyPending_ = false;
    const QImage& image = backBuffer_.image();
    if (holdsShownCopy(image) || image.cacheKey() != shownKey_) return;
    onScreen_ = image.copy();
    onScreen_.detach();
}

void QtWindow::whenFirstFrameShown(std::function<void()> then) { afterFirstFrame_ = std::move(then); }

void QtWindow::setDockedWidth(int width) {
    if (!frame_) return;
    const int totalWidth = specifiedSize_.width() + std::max(0, width);
    frame_->setFixedSize(totalWidth, specifiedSize_.height());
    if (menuBar_) menuBar_->setGeometry(0, 0, totalWidth, menuBar_->height());
}

QSize QtWindow::specifiedClientSize() const {
    if (!client_) return {};
    return QSize(specifiedSize_.width(), client_->height());
}

QPoint QtWindow::dockOrigin() const {
    if (!client_) return {};
    return client_->geometry().topRight() + QPoint(1, 0);
}

QWidget* QtWindow::frame() const { return frame_.data(); }
QWidget* QtWindow::clientArea() const { return client_.data(); }
QMenuBar* QtWindow::menuBar() const { return menuBar_.data(); }

QPushButton* QtWindow::button(ButtonHandle handle) const {
    const auto found = buttons_.find(handle.value);
    return found == buttons_.end() ? nullptr : found->second.data();
}

QPoint QtWindow::clientOriginOnScreen() const {
    if (client_ && client_->isVisible()) return client_->mapToGlobal(QPoint(0, 0));
    const int barHeight = menuBar_ && menuBar_->isVisible() ? menuBar_->height() : 0;
    return requestedPosition_ + QPoint(0, barHeight);
}

QWidget* QtWindow::ownerForModal() const {
    // A box asked for before the window is shown (a fatal error at start-up) stands alone.
    return frame_ && frame_->isVisible() ? frame_.data() : nullptr;
}

}  // namespace zarvik::platform
