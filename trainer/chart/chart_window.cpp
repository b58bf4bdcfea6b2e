// Draws the chart on a scrolled canvas sized to its lines, and writes the printed card.
#include "trainer/chart/chart_window.h"

#include "platform/platform.h"
#include "trainer/views/desktop.h"
#include "trainer/text/chart_text.h"
#include "trainer/text/chart_words.h"
#include "trainer/text/table_cards.h"

namespace zarvik::trainer {

namespace {

constexpr int scrollBarColumns = 4;  // the text wraps short of the scroll bar beside it
// The canvas is this many lines high at first; a longer chart is scrolled.
constexpr int visibleLines = 34;

}  // namespace

// The painter here only measures a column. The sum has to stay the same as the canvas width in
// open(), or the test for room beside the table would judge by another width.
int chartWindowWidth(int percent) { return chartColumns * ViewPainter(percent).columnWidth() + 2 * viewMargin; }

// close() goes through extras(), so it is left out when desktopOffered() says no.
ChartWindow::~ChartWindow() {
    if (isOpen() && desktopOffered()) close();
}

// The text size is read here and holds until the window closes, so a change of size shows at the
// next opening. The sources textPercent and tier must be set, as they are called without a test;
// cardRow and chooseTier may be empty.
void ChartWindow::open() {
    if (isOpen()) {
        extras().raiseToolWindow(window_);
        return;
    }
    painter_ = std::make_unique<ViewPainter>(sources_.textPercent());
    platform::ToolWindowSpec spec;
    spec.title = std::string(chartTitle);
    if (sources_.cardRow) spec.keepClear = sources_.cardRow();
    std::vector<platform::ToolButton> tiers;
    // A choice comes back to choiceMade() as its place in this list and is cast to a tier, so the
    // order must stay that of ChartTier.
    for (const std::string_view choice : tierChoices) tiers.push_back({0, std::string(choice)});
    spec.parts = {
        {.kind = platform::ToolPartKind::Choice, .id = TierChoice, .buttons = tiers},
        {.kind = platform::ToolPartKind::Canvas,
         .id = ChartCanvas,
         .width = chartColumns * painter_->columnWidth() + 2 * viewMargin,
         .height = visibleLines * painter_->lineHeight() + 2 * viewMargin,
         .scrolls = true},
        {.kind = platform::ToolPartKind::Buttons,
         .id = Buttons,
         .buttons = {{SavePdfButton, "Save as &PDF..."}, {SaveCardButton, "Save as inde&x card..."},
                     {CloseButton, "Close"}}},
    };
    // The handle must be stored before draw(), which returns at once while isOpen() is false.
    window_ = extras().openToolWindow(spec, *this);
    extras().setChoice(window_, TierChoice, static_cast<int>(sources_.tier()));
    draw();
}

// The machine and the chart are kept, so a later open() can draw them at once.
void ChartWindow::close() {
    if (!isOpen()) return;
    extras().closeToolWindow(window_);
    window_ = {};
    painter_.reset();
}

void ChartWindow::show(const Machine& machine, std::shared_ptr<const MachineChart> chart) {
    const bool same = chart == chart_ && machine.variation == machine_.variation && machine.coins == machine_.coins &&
                      machine.denomination == machine_.denomination;
    // Stored even while the window is closed, so that open() draws the latest machine and chart.
    machine_ = machine;
    chart_ = std::move(chart);
    if (!same) draw();
}

void ChartWindow::draw() {
    if (!isOpen()) return;
    // Set at each drawing so that the choice on show follows the tier in force, also when it was
    // changed elsewhere.
    extras().setChoice(window_, TierChoice, static_cast<int>(sources_.tier()));
    platform::StyledText text;
    if (chart_) {
        Machine made = machine_;
        made = chartMachine(made, *chart_);
        // The chart is wrapped at 80 - 4 = 76 columns.
        text = chartText(chart_->chart, made, chartColumns - scrollBarColumns);
    } else {
        const std::string tier(strategy::rulesOf(sources_.tier()).title);
        text = {platform::StyledLine().add("Strategy chart: " + machineText(machine_) + " \u00b7 " + tier + " tier", ink, true),
                platform::StyledLine(std::string(workingOutTheChart))};
    }
    const std::string noCard = cardRefusal();
    // The reason stands under a finished chart only. While the chart is being worked out, the text
    // above already says so.
    if (chart_ && !noCard.empty()) {
        text.push_back(platform::StyledLine());
        text.push_back(platform::StyledLine().add(noCard, quietInk));
    }
    const int width = extras().canvas(window_, ChartCanvas).width;
    const platform::View view =
        canvasAtLeast(window_, ChartCanvas, painter_->height(text, width, viewMargin) + 2 * viewMargin);
    // Painting goes to the view that canvasAtLeast() returned, since the canvas may have been made
    // taller for this text.
    painter_->clear(view);
    painter_->draw(view, viewMargin, viewMargin, text);
    extras().setButtonEnabled(window_, SavePdfButton, chart_ != nullptr, std::string(workingOutTheChart));
    extras().setButtonEnabled(window_, SaveCardButton, noCard.empty(), noCard);
}

// An empty string means the card can be saved, so draw() uses the one result both to enable the
// button and to explain it. The missing chart is tested first because the tier is read through the
// pointer.
std::string ChartWindow::cardRefusal() const {
    if (!chart_) return std::string(workingOutTheChart);
    // A Beginner chart is short enough for a card kept at the table.
    if (chart_->tier != strategy::ChartTier::Beginner)
        return "An index card holds a Beginner chart only: choose Beginner to save one.";
    return {};
}

// Serves both papers. It does not check that the chart fits an index card: buttonPressed() does
// that before asking for one.
void ChartWindow::savePdf(platform::Paper paper) {
    if (!chart_) return;
    Machine made = machine_;
    made = chartMachine(made, *chart_);
    const auto path =
        boxes().askSaveFileName("Save strategy chart", chartFileName(made, chart_->tier, paper), "PDF files (*.pdf)");
    // No path means that no file was chosen, so nothing is written and no message appears.
    if (!path) return;
    if (!boxes().writePdf(*path, chartPage(chart_->chart, made, paper, chartWords(chart_->chart))))
        platform::current().window->messageBox("The strategy chart could not be written to " + *path + ".",
                                               "Save strategy chart", platform::MessageIcon::Stop,
                                               platform::Modality::Application);
}

void ChartWindow::buttonPressed(int buttonId) {
    if (buttonId == SavePdfButton) savePdf(platform::Paper::Sheet);
    // The same condition as in cardRefusal(); the two must change together, or the button's state
    // and its effect would disagree.
    if (buttonId == SaveCardButton && chart_ && chart_->tier == strategy::ChartTier::Beginner)
        savePdf(platform::Paper::IndexCard);
    if (buttonId == CloseButton) close();
}

void ChartWindow::choiceMade(int partId, int option) {
    // Other parts and options outside the tiers are dropped before the cast. The window keeps no
    // tier of its own: it passes the choice on and reads tier() when it next draws.
    if (partId != TierChoice || option < 0 || option >= static_cast<int>(strategy::tierCount)) return;
    if (sources_.chooseTier) sources_.chooseTier(static_cast<strategy::ChartTier>(option));
}

}  // namespace zarvik::trainer
