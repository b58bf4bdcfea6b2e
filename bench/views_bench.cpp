// The views beside the table on the real platform, each beside its peer in the same run: a
// side panel put on screen after an event that drew one line (only what was drawn, against
// the whole panel), a line in an interface font (against the table's fixed font), and a
// review table of styled cells repainted (against the same table of plain cells).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>

#include <string>
#include <vector>

#include "platform/qt/qt_extras.h"
#include "platform/qt/qt_graphics.h"
#include "platform/qt/qt_graphics_back_buffer.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/qt_table.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/qt_window.h"

namespace {

using namespace zarvik::platform;

constexpr int panelWidth = 370;
constexpr int reviewRows = 200;
const std::string adviceLine = "Best: hold 7♣ 7♦ (pair), 0.82 coins";

struct NoEvents final : EventHandler, SidePanelEvents {
    void handleEvent(const Event&) override {}
    void panelClicked(int, int) override {}
};

// The main window shown with its panel, as the trainer has it.
struct ShownTable {
    ShownTable() {
        spec.title = "Zarvik";
        window.createMainWindow(spec, events);
        window.showMainWindow(true);
        panel = extras.showSidePanel(panelWidth, events);
        for (int i = 0; i < 20; ++i) QApplication::processEvents();
        font = graphics.createInterfaceFont({});
        graphics.setBackgroundMode(panel.surface, BackgroundMode::Opaque);
    }
    void drawLine(FontHandle with, int y) {
        graphics.selectFont(panel.surface, with);
        graphics.textOut(panel.surface, 10, y, adviceLine);
    }

    MainWindowSpec spec;
    QtGraphics graphics{QSize(640, 480)};
    GraphicsBackBuffer buffer{graphics};
    QtResources resources;
    NoEvents events;
    QtWindow window{buffer, resources};
    QtDesktopExtras extras{window, graphics};
    View panel;
    FontHandle font;
};

ShownTable& table() {
    static ShownTable* shown = new ShownTable;
    return *shown;
}

void BM_PanelLinePresented_DrawnArea(benchmark::State& state) {
    ShownTable& t = table();
    int row = 0;
    for (auto _ : state) {
        t.drawLine(t.font, 20 + 16 * (row++ % 20));
        t.window.present();
    }
}
BENCHMARK(BM_PanelLinePresented_DrawnArea);

void BM_PanelLinePresented_WholePanel(benchmark::State& state) {
    ShownTable& t = table();
    QWidget* panel = t.extras.sidePanel().widget();
    int row = 0;
    for (auto _ : state) {
        t.drawLine(t.font, 20 + 16 * (row++ % 20));
        panel->repaint();
        t.graphics.takeDrawnArea(t.panel.surface);
    }
}
BENCHMARK(BM_PanelLinePresented_WholePanel);

void BM_LineDrawn_InterfaceFont(benchmark::State& state) {
    ShownTable& t = table();
    for (auto _ : state) t.drawLine(t.font, 40);
}
BENCHMARK(BM_LineDrawn_InterfaceFont);

void BM_LineDrawn_TableFixedFont(benchmark::State& state) {
    ShownTable& t = table();
    for (auto _ : state) t.drawLine(t.graphics.stockFixedFont(), 40);
}
BENCHMARK(BM_LineDrawn_TableFixedFont);

std::vector<TableRow> review() {
    std::vector<TableRow> rows;
    for (int id = 1; id <= reviewRows; ++id)
        rows.push_back({id, {StyledLine(std::to_string(id)),
                             StyledLine().add("K♠ Q♥ ").add("7♣ 7♦", {0, 120, 0}).add(" 2♠"),
                             StyledLine(std::to_string(id % 9) + ".25", true)}});
    return rows;
}

void BM_ReviewTableRepainted_StyledCells(benchmark::State& state) {
    table();
    StyledTable shown({{"Hand"}, {"Dealt"}, {"Cost", true}}, QSize(420, 300), nullptr);
    shown.resize(420, 300);
    shown.show();
    shown.setRows(review(), TableSort{});
    QApplication::processEvents();
    for (auto _ : state) shown.viewport()->repaint();
}
BENCHMARK(BM_ReviewTableRepainted_StyledCells);

void BM_ReviewTableRepainted_PlainCells(benchmark::State& state) {
    table();
    QTableWidget shown(reviewRows, 3);
    shown.resize(420, 300);
    shown.show();
    const std::vector<TableRow> rows = review();
    for (int r = 0; r < reviewRows; ++r)
        for (int c = 0; c < 3; ++c)
            shown.setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[std::size_t(r)].cells[std::size_t(c)].plain())));
    shown.resizeColumnsToContents();
    QApplication::processEvents();
    for (auto _ : state) shown.viewport()->repaint();
}
BENCHMARK(BM_ReviewTableRepainted_PlainCells);

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
