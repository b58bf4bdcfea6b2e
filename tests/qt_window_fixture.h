// Shared pieces of the Qt window tests: the application, a plain back buffer, a handler
// that keeps every event, and a way to act on a modal window once it is open.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_window.h"

namespace zarvik::test {

// One QApplication for the whole test program, made lazily on the first test that needs it.
inline QApplication& application() {
    static int argc = 1;
    static char name[] = "qt_window_tests";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = [] {
        auto* made = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return made;
    }();
    return *app;
}

class ImageBuffer final : public platform::BackBuffer {
public:
    QImage& image() override { return image_; }
    void resize(QSize size) override {
        image_ = QImage(size, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }

private:
    QImage image_{QSize(640, 480), QImage::Format_RGB32};
};

class EventLog final : public platform::EventHandler {
public:
    void handleEvent(const platform::Event& event) override {
        events.push_back(event);
        if (onEvent) onEvent(event);
    }
    std::size_t count(platform::EventKind kind) const {
        std::size_t n = 0;
        for (const auto& e : events) n += e.kind == kind;
        return n;
    }
    std::vector<platform::Event> events;
    std::function<void(const platform::Event&)> onEvent;
};

// Runs `act` on the active modal widget as soon as one is open (from inside its loop).
inline void whenModalOpens(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, started] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            act(*modal);
        } else if (started->elapsed() > 5000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window opened";
        }
    });
    poll->start(5);
}

// Counts the paints the client area receives and the rectangles they cover.
struct PaintSpy : QObject {
    explicit PaintSpy(QWidget* watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
        return false;
    }
    std::vector<QRegion> regions;
};

inline platform::MenuTemplate gameMenu() {
    return {.resourceId = 1401,
            .popups = {{.text = "&File", .items = {{1009, "&Choose machine..."}, {1005, "&Exit"}}},
                       {.text = "Help", .atRightEnd = true, .items = {{1006, "&Contents..."}, {1007, "&About..."}}}}};
}

// The game's main window, titled and with its menu, at (x, y).
inline void createGameWindow(platform::QtWindow& window, platform::MainWindowSpec& spec,
                             const platform::MenuTemplate& menu, EventLog& log, int x, int y) {
    spec.title = "Zarvik";
    spec.iconResource = 1100;
    spec.menu = &menu;
    spec.x = x;
    spec.y = y;
    window.createMainWindow(spec, log);
}

// Shows the main window and waits until the window system has put it on the screen.
inline void showExposed(platform::QtWindow& window) {
    window.showMainWindow(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.frame()));
    QApplication::processEvents();
}

// A created (not yet shown) main window with a menu, over a plain image.
struct WindowFixture : ::testing::Test {
    WindowFixture() { application(); }
    ~WindowFixture() override {
        // Leave no window behind for the next test.
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }
    void create(int x = 30, int y = 40) { createGameWindow(window, spec, menu, log, x, y); }
    void showAndExpose() { showExposed(window); }

    platform::MenuTemplate menu = gameMenu();
    platform::MainWindowSpec spec;
    ImageBuffer buffer;
    platform::QtResources resources;
    EventLog log;
    platform::QtWindow window{buffer, resources};
};

}  // namespace zarvik::test
