// Shared pieces of the desktop-extras tests: a 1024 x 768 offscreen screen whose windows have
// a frame, the real drawing surfaces behind the main window, and recorders of what the game
// is told by the side panel and by tool windows.
#pragma once

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/qt/qt_extras.h"
#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_graphics_back_buffer.h"
#include "tests/qt_window_fixture.h"

namespace zarvik::test {

// A player's small screen, with window frames two pixels wide, for the whole test program:
// set before the application is made, when the tests run on the offscreen platform.
inline void useSmallFramedScreen() {
    static QTemporaryDir folder;
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !folder.isValid()) return;
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly)) return;
    config.write(R"({"windowFrameMargins": true, "screens": [{"name": "small", "x": 0, "y": 0,
                  "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toLocal8Bit());
}

constexpr QSize smallScreen(1024, 768);

struct PanelClicks final : platform::SidePanelEvents {
    void panelClicked(int x, int y) override {
        clicks.emplace_back(x, y);
        if (onClick) onClick(x, y);
    }
    std::vector<QPoint> clicks;
    std::function<void(int, int)> onClick;
};

// What a tool window told the game, one line per report, in order.
struct ToolReports final : platform::ToolWindowEvents {
    void canvasClicked(int partId, int x, int y) override {
        note("canvas " + std::to_string(partId) + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void keyPressed(platform::Key key) override { note("key " + std::to_string(static_cast<unsigned>(key))); }
    void buttonPressed(int buttonId) override { note("button " + std::to_string(buttonId)); }
    void choiceMade(int partId, int option) override {
        note("choice " + std::to_string(partId) + " " + std::to_string(option));
    }
    void tableSortAsked(int partId, int column) override {
        note("sort " + std::to_string(partId) + " " + std::to_string(column));
    }
    void tableRowActivated(int partId, int rowId) override {
        note("row " + std::to_string(partId) + " " + std::to_string(rowId));
    }
    void numberChanged(int partId, double value) override {
        note("number " + std::to_string(partId) + " " + QString::number(value, 'g', 12).toStdString());
    }
    void numberRefused(int partId) override { note("refused " + std::to_string(partId)); }
    void closeAsked() override { note("close"); }

    void note(std::string report) {
        reports.push_back(report);
        if (onReport) onReport(report);
    }
    std::vector<std::string> reports;
    std::function<void(const std::string&)> onReport;
};

// Made before the members, as the drawing surfaces already need the application.
struct SmallScreenApplication {
    SmallScreenApplication() {
        useSmallFramedScreen();
        application();
    }
};

struct ExtrasFixture : ::testing::Test, SmallScreenApplication {
    ~ExtrasFixture() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }
    void create(int x = 20, int y = 20) { createGameWindow(window, spec, menu, log, x, y); }
    void showAndExpose() { showExposed(window); }
    void createShown(int x = 20, int y = 20) {
        create(x, y);
        showAndExpose();
    }
    QRect available() const {
        const QScreen* screen = window.frame() != nullptr ? window.frame()->screen() : QGuiApplication::primaryScreen();
        return screen->availableGeometry();
    }
    // What the window system holds of a widget: its window's picture, cut to the widget.
    static QImage onScreen(QWidget* widget) {
        QWidget* top = widget->window();
        const QPoint at = widget->mapTo(top, QPoint(0, 0));
        return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
    }
    // Fills a rectangle of a surface with a colour, as the game draws.
    void fill(platform::SurfaceHandle surface, const platform::Rect& rect, platform::Rgb colour) {
        const platform::BrushHandle brush = graphics.createSolidBrush(colour);
        graphics.fillRect(surface, rect, brush);
        graphics.deleteBrush(brush);
    }

    platform::MenuTemplate menu = gameMenu();
    platform::MainWindowSpec spec;
    platform::QtGraphics graphics{QSize(640, 480)};
    platform::GraphicsBackBuffer buffer{graphics};
    platform::QtResources resources;
    EventLog log;
    platform::QtWindow window{buffer, resources};
    platform::QtDesktopExtras extras{window, graphics};
    platform::QtBoxesAndFiles boxes{window};
    platform::QtBackgroundWork background{window};
};

}  // namespace zarvik::test
