// Benchmark-only control of the real main window: finds its widgets by their roles and
// drives them through Qt's own event delivery.
#include "platform/qt/bench/window_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace zarvik::platform::bench {

namespace {

// Finds the main window's widgets afresh on each call and acts on them through Qt. The main window
// is taken to be a visible top-level widget that has a menu bar, and the clicks and repaints go to
// the client area found inside it. With no such window, those calls return false. Work handed to
// the loop starts after a wait for exposure, and the loop ends when it returns.
QWidget* mainFrame() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->findChild<QMenuBar*>() != nullptr) return top;
    return nullptr;
}

// The client area is the frame's direct child that is neither the menu bar nor a window.
QWidget* clientArea() {
    QWidget* frame = mainFrame();
    if (frame == nullptr) return nullptr;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (qobject_cast<QMenuBar*>(child) == nullptr && !child->isWindow()) return child;
    return nullptr;
}

}  // namespace

// Polls about once a millisecond. The limit is tested after a pass of events, so a window that is
// already exposed succeeds at once.
bool waitUntilExposed() {
    constexpr int kPatienceMs = 5000;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        QApplication::processEvents();
        QWidget* frame = mainFrame();
        if (frame != nullptr && frame->windowHandle() != nullptr && frame->windowHandle()->isExposed()) {
            // A further pass handles what the exposure itself queued, such as the first paint.
            QApplication::processEvents();
            return true;
        }
        if (waited.elapsed() > kPatienceMs) return false;
        QThread::msleep(1);
    }
}

void runWhenLoopStarts(std::function<void()> work) {
    QTimer::singleShot(0, qApp, [work = std::move(work)] {
        // The result is not looked at, so the work also runs after a time-out.
        waitUntilExposed();
        work();
        QCoreApplication::exit(0);
    });
}

void syncWithWindowSystem() {
    // A one-pixel read-back is a round trip to the server.
    if (QWidget* frame = mainFrame()) (void)frame->screen()->grabWindow(frame->winId(), 0, 0, 1, 1);
}

bool exposeClientArea() {
    QWidget* client = clientArea();
    if (client == nullptr) return false;
    // repaint() paints before it returns, where update() would merely queue the painting.
    client->repaint();
    syncWithWindowSystem();
    return true;
}

bool clickButton(std::string_view caption) {
    QWidget* client = clientArea();
    if (client == nullptr) return false;
    // A string_view need not end in a null, so the length goes along.
    const QString wanted = QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    for (QPushButton* button : client->findChildren<QPushButton*>()) {
        if (button->isVisible() && button->text() == wanted) {
            button->click();
            return true;
        }
    }
    return false;
}

bool pressOnTable(int x, int y) {
    QWidget* client = clientArea();
    if (client == nullptr) return false;
    const QPointF local(x, y);
    const QPointF global = client->mapToGlobal(local);
    // The last but one argument is the buttons held after the event: left for the press, none for
    // the release.
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &release);
    return true;
}

}  // namespace zarvik::platform::bench
