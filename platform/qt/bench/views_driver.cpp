// Benchmark-only: the views beside the table on the real platform, driven without Qt headers.
#include "platform/qt/bench/views_driver.h"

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

namespace zarvik::platform::bench {

namespace {

// Shows the views beside the table on a real main window and exposes their drawing and putting on
// screen as separate calls. Constructing the driver brings up the application, the window and a
// side panel, and lets pending events run out. A panel line goes to the panel's surface first, and
// one of the two present calls then puts it on screen. The review table and the nine-column table
// are made on demand, so repainting the review table needs an earlier call that shows it.
constexpr int panelWidth = 370;
constexpr int panelLines = 20;
constexpr QSize reviewSize(420, 300);
const std::string adviceLine = "Best: hold 7♣ 7♦ (pair), 0.82 coins";

struct NoEvents final : EventHandler, SidePanelEvents {
    void handleEvent(const Event&) override {}
    void panelClicked(int, int) override {}
};

// Ids start at 1, and the last cell cycles with the id: id 10 gives "1.25", and id 9 gives "0.25".
std::vector<TableRow> reviewRows(int count) {
    std::vector<TableRow> rows;
    for (int id = 1; id <= count; ++id)
        rows.push_back({id, {StyledLine(std::to_string(id)),
                             StyledLine().add("K♠ Q♥ ").add("7♣ 7♦", {0, 120, 0}).add(" 2♠"),
                             StyledLine(std::to_string(id % 9) + ".25", true)}});
    return rows;
}

// Handling an event can post further ones, so one pass may leave work behind. The fixed count ends
// the wait even if events keep coming.
void settle() {
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
}

}  // namespace

struct ViewsDriver::Impl {
    Impl(int& argc, char** argv) : application(argc, argv) {
        QApplication::setQuitOnLastWindowClosed(false);
        spec.title = "Zarvik";
        window.createMainWindow(spec, events);
        window.showMainWindow(true);
        panel = extras.showSidePanel(panelWidth, events);
        interfaceFont = graphics.createInterfaceFont({});
        // Rows are reused after twenty lines; opaque text fills its own ground, so the new line
        // covers the old one.
        graphics.setBackgroundMode(panel.surface, BackgroundMode::Opaque);
        settle();
    }

    // Declared first because Qt needs the application object before any widget, and so destroyed
    // last, after the window and the tables.
    QApplication application;
    MainWindowSpec spec;
    QtGraphics graphics{QSize(640, 480)};
    // The buffer, the window and the extras are built from members declared above them, so this
    // order must stay.
    GraphicsBackBuffer buffer{graphics};
    QtResources resources;
    NoEvents events;
    QtWindow window{buffer, resources};
    QtDesktopExtras extras{window, graphics};
    View panel;
    FontHandle interfaceFont;
    int line = 0;
    std::unique_ptr<QTableView> review;
    std::unique_ptr<StyledTable> nineColumns;
};

ViewsDriver::ViewsDriver(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

// Defined here, where Impl is complete, because the header only declares it and unique_ptr must be
// able to delete it.
ViewsDriver::~ViewsDriver() = default;

void ViewsDriver::drawPanelLine(bool interfaceFont) {
    Impl& d = *impl_;
    d.graphics.selectFont(d.panel.surface, interfaceFont ? d.interfaceFont : d.graphics.stockFixedFont());
    // The first call draws at y 20, the twentieth at 324, and the twenty-first at 20 again.
    d.graphics.textOut(d.panel.surface, 10, 20 + 16 * (d.line++ % panelLines), adviceLine);
}

void ViewsDriver::presentDrawn() { impl_->window.present(); }

void ViewsDriver::presentWholePanel() {
    // Paints the panel's widget at once, without going through the window's present().
    impl_->extras.sidePanel().widget()->repaint();
    impl_->graphics.takeDrawnArea(impl_->panel.surface);
}

void ViewsDriver::showReviewTable(int rows, bool styled) {
    // Built for both kinds of table, so that they show the same text.
    const std::vector<TableRow> content = reviewRows(rows);
    if (styled) {
        auto table = std::make_unique<StyledTable>(std::vector<TableColumn>{{"Hand"}, {"Dealt"}, {"Cost", true}},
                                                   reviewSize, nullptr);
        table->setRows(content, TableSort{});
        impl_->review = std::move(table);
    } else {
        auto table = std::make_unique<QTableWidget>(rows, 3);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                table->setItem(r, c,
                               new QTableWidgetItem(QString::fromStdString(content[std::size_t(r)].cells[std::size_t(c)].plain())));
        table->resizeColumnsToContents();
        // Taking over the new table deletes the one shown before.
        impl_->review = std::move(table);
    }
    impl_->review->resize(reviewSize);
    impl_->review->show();
    // Lets the events of showing run here, so that they do not fall into the next call.
    settle();
}

void ViewsDriver::repaintReviewTable() {
    // The cells are painted on the viewport, not on the table widget itself.
    if (impl_->review) impl_->review->viewport()->repaint();
}

void ViewsDriver::fillReviewTable(int rows) {
    Impl& d = *impl_;
    // Made on the first call and kept, so later calls only fill and repaint it.
    if (!d.nineColumns) {
        std::vector<TableColumn> columns(9);
        d.nineColumns = std::make_unique<StyledTable>(columns, QSize(820, 210), nullptr);
        d.nineColumns->show();
    }
    // Cells as the review writes them: cards with red suits, holds, money and lines.
    std::vector<TableRow> content;
    // The count must not be negative, as the cast would turn it into a huge size.
    content.reserve(std::size_t(rows));
    const Rgb red{208, 0, 0};
    for (int id = 0; id < rows; ++id) {
        StyledLine cards, held;
        cards.fixedPitch = held.fixedPitch = true;
        cards.add("K").add("♥", red).add(" Q").add("♠").add(" 7").add("♦", red).add(" 7").add("♣").add(" 2").add("♥", red);
        held.add("K").add("♥", red).add(" -- ").add("7").add("♦", red).add(" 7").add("♣").add(" --");
        content.push_back({id, {StyledLine("2026-12-20 15:" + std::to_string(id % 60)), StyledLine("Jacks or better 25c, 5 coins"),
                                cards, held, held, StyledLine("$" + std::to_string(id % 7) + ".25"),
                                StyledLine(std::to_string(id % 9) + ".1234"), StyledLine("line 15: Low pair"),
                                StyledLine("line 7: 4 to a flush")}});
    }
    d.nineColumns->setRows(content, TableSort{5, true});
    d.nineColumns->viewport()->repaint();
}

}  // namespace zarvik::platform::bench
