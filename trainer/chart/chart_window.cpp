// Draws the chart on a scrolled canvas sized to its lines, and writes the printed card.
#include "trainer/chart/chart_window.h"

#include "platform/platform.h"
#include "trainer/views/desktop.h"
#include "trainer/text/chart_text.h"
#include "trainer/text/table_cards.h"

namespace zarvik::trainer {

namespace {

constexpr int scrollBarColumns = 4;  // the text wraps short of the scroll bar beside it
constexpr int visibleLines = 34;

}  // namespace

int chartWindowWidth(int percent) { return chartColumns * ViewPainter(percent).columnWidth() + 2 * viewMargin; }

ChartWindow::~ChartWindow() {
    if (isOpen() && desktopOffered()) close();
}

void ChartWindow::open() {
    if (isOpen()) {
        extras().raiseToolWindow(window_);
        return;
    }
    painter_ = std::make_unique<ViewPainter>(textPercent_());
    platform::ToolWindowSpec spec;
    spec.title = std::string(chartTitle);
    if (cardRow_) spec.keepClear = cardRow_();
    spec.parts = {
        {.kind = platform::ToolPartKind::Canvas,
         .id = ChartCanvas,
         .width = chartColumns * painter_->columnWidth() + 2 * viewMargin,
         .height = visibleLines * painter_->lineHeight() + 2 * viewMargin,
         .scrolls = true},
        {.kind = platform::ToolPartKind::Buttons,
         .id = Buttons,
         .buttons = {{SavePdfButton, "Save as &PDF..."}, {CloseButton, "Close"}}},
    };
    window_ = extras().openToolWindow(spec, *this);
    draw();
}

void ChartWindow::close() {
    if (!isOpen()) return;
    extras().closeToolWindow(window_);
    window_ = {};
    painter_.reset();
}

void ChartWindow::show(const Machine& machine, std::shared_ptr<const MachineChart> chart) {
    const bool same = chart == chart_ && machine.variation == machine_.variation && machine.coins == machine_.coins &&
                      machine.denomination == machine_.denomination;
    machine_ = machine;
    chart_ = std::move(chart);
    if (!same) draw();
}

void ChartWindow::draw() {
    if (!isOpen()) return;
    platform::StyledText text;
    if (chart_) {
        Machine made = machine_;
        made.meter = chart_->key.meter;  // the meter the chart's pays were taken at
        text = chartText(chart_->chart, made, chartColumns - scrollBarColumns);
    } else {
        text = {platform::StyledLine().add("Strategy chart: " + machineText(machine_), ink, true),
                platform::StyledLine(std::string(workingOutTheChart))};
    }
    const int width = extras().canvas(window_, ChartCanvas).width;
    const platform::View view =
        canvasAtLeast(window_, ChartCanvas, painter_->height(text, width, viewMargin) + 2 * viewMargin);
    painter_->clear(view);
    painter_->draw(view, viewMargin, viewMargin, text);
    extras().setButtonEnabled(window_, SavePdfButton, chart_ != nullptr);
}

void ChartWindow::savePdf() {
    if (!chart_) return;
    Machine made = machine_;
    made.meter = chart_->key.meter;
    const auto path = boxes().askSaveFileName("Save strategy chart", chartFileName(made), "PDF files (*.pdf)");
    if (!path) return;
    if (!boxes().writePdf(*path, chartPage(chart_->chart, made)))
        platform::current().window->messageBox("The strategy chart could not be written to " + *path + ".",
                                               "Save strategy chart", platform::MessageIcon::Stop,
                                               platform::Modality::Application);
}

void ChartWindow::buttonPressed(int buttonId) {
    if (buttonId == SavePdfButton) savePdf();
    if (buttonId == CloseButton) close();
}

}  // namespace zarvik::trainer
