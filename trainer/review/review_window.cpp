// Lays the review out as parts of a tool window, draws its figures and habits, fills the plot
// and the table from the session or the record, and sorts the table as the player asks.
#include "trainer/review/review_window.h"

#include <algorithm>

#include "platform/platform.h"
#include "trainer/views/desktop.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/review_text.h"
#include "trainer/text/table_cards.h"

namespace zarvik::trainer {

namespace {

constexpr int margin = 8;
constexpr int figuresColumns = 46;
constexpr int figuresLines = 14;
constexpr int habitLines = 6;
constexpr int plotWidth = 480;
constexpr int tableHeight = 210;

const std::array<platform::TableColumn, reviewColumnCount> columns = {{
    {"Game", false},
    {"Machine", false},
    {"Cards", false},
    {"Held", false},
    {"Best", false},
    {"Money", true},
    {"Coins", true},
    {"Held line", false},
    {"Best line", false},
}};

}  // namespace

ReviewWindow::ReviewWindow(Sources sources) : sources_(std::move(sources)) {}

ReviewWindow::~ReviewWindow() {
    if (isOpen() && desktopOffered()) close();
}

void ReviewWindow::open() {
    if (isOpen()) {
        extras().raiseToolWindow(window_);
        refresh();
        return;
    }
    painter_ = std::make_unique<ViewPainter>(sources_.textPercent());
    const int figuresWidth = figuresColumns * painter_->columnWidth() + 2 * margin;
    const int figuresHeight = figuresLines * painter_->lineHeight() + 2 * margin;
    const int wide = figuresWidth + plotWidth;
    platform::ToolWindowSpec spec;
    spec.title = std::string(reviewTitle);
    spec.parts = {
        {.kind = platform::ToolPartKind::Canvas, .id = FiguresCanvas, .width = figuresWidth, .height = figuresHeight},
        {.kind = platform::ToolPartKind::Plot,
         .id = SessionPlot,
         .width = plotWidth,
         .height = figuresHeight,
         .newRow = false},
        {.kind = platform::ToolPartKind::Choice,
         .id = ViewChoice,
         .buttons = {{0, "&This session"}, {1, "&All sessions"}}},
        {.kind = platform::ToolPartKind::Table,
         .id = MistakesTable,
         .width = wide,
         .height = tableHeight,
         .columns = std::vector<platform::TableColumn>(columns.begin(), columns.end())},
        {.kind = platform::ToolPartKind::Canvas,
         .id = HabitsCanvas,
         .width = wide,
         .height = habitLines * painter_->lineHeight() + 2 * margin},
        {.kind = platform::ToolPartKind::Buttons,
         .id = Buttons,
         .buttons = {{PractiseButton, "&Practise these"}, {CloseButton, "Close"}}},
    };
    spec.takesKeyboard = false;
    if (sources_.cardRow) spec.keepClear = sources_.cardRow();
    window_ = extras().openToolWindow(spec, *this);
    extras().setChoice(window_, ViewChoice, view_);
    refresh();
}

void ReviewWindow::close() {
    if (!isOpen()) return;
    extras().closeToolWindow(window_);
    window_ = {};
    painter_.reset();
}

void ReviewWindow::refresh() {
    if (!isOpen()) return;
    drawFigures();
    drawPlot();
    fillTable();
    drawHabits();
}

const MistakeRecord& ReviewWindow::record() {
    if (!recordRead_) recordRead_ = sources_.readRecord();
    return *recordRead_;
}

void ReviewWindow::drawFigures() {
    platform::StyledText text = sessionFiguresText(sessionFigures(sources_.session().games(), sources_.warnAbove()));
    const auto [recording, status] = sources_.recordState();
    const std::size_t damaged = view_ == AllSessions ? record().damagedLines : 0;
    const MistakeRecordStatus shownStatus = view_ == AllSessions && record().status != MistakeRecordStatus::Ok &&
                                                    record().status != MistakeRecordStatus::Missing
                                                ? record().status
                                                : status;
    if (const std::string said = recordStatusText(recording, shownStatus, damaged); !said.empty()) {
        text.push_back(platform::StyledLine());
        text.push_back(platform::StyledLine().add(said, cardRed));
    }
    drawOn(FiguresCanvas, text);
}

void ReviewWindow::drawOn(int canvas, const platform::StyledText& text) {
    // A wrapped line makes the text taller than the lines it opened with.
    const int width = extras().canvas(window_, canvas).width;
    const platform::View view = canvasAtLeast(window_, canvas, painter_->height(text, width, margin) + 2 * margin);
    painter_->clear(view);
    painter_->draw(view, margin, margin, text);
}

void ReviewWindow::drawPlot() {
    const auto& games = sources_.session().games();
    const double warnAbove = sources_.warnAbove();
    platform::Plot plot{"Net money over the session; the holds' lines are expected values", "Game", "Net ($)", {}, true};
    platform::PlotSeries actual{"Actual", {0, 0, 0}, false, false, {{0, 0}}};
    platform::PlotSeries held{"Your holds", {0, 90, 200}, false, false, {{0, 0}}};
    platform::PlotSeries perfect{"Perfect play", {0, 140, 0}, true, false, {{0, 0}}};
    platform::PlotSeries mistakes{"Mistakes", cardRed, false, true, {}};
    double net = 0, heldNet = 0, perfectNet = 0;
    bool settledSoFar = true;  // the expected lines stop at the first game still analysed
    for (const PlayedGame& game : games) {
        const double cents = game.centsPerCoin(), bet = game.deal.coins * cents;
        net += game.paid() * cents - bet;
        const double x = game.number;
        actual.points.push_back({x, net / 100});
        settledSoFar = settledSoFar && game.figures.has_value();
        if (!settledSoFar) continue;
        heldNet += game.figures->heldPay * cents - bet;
        perfectNet += game.figures->bestPay * cents - bet;
        held.points.push_back({x, heldNet / 100});
        perfect.points.push_back({x, perfectNet / 100});
        if (*game.cost() > warnAbove) mistakes.points.push_back({x, heldNet / 100});
    }
    plot.series = {actual, held, perfect, mistakes};
    extras().setPlot(window_, SessionPlot, plot);
}

void ReviewWindow::fillTable() {
    listed_ = view_ == ThisSession ? sessionMistakes(sources_.session().games(), sources_.warnAbove())
                                   : recordedMistakes(record().entries, sources_.warnAbove());
    sortMistakes(listed_, sortColumn_, descending_, sources_.lineName);
    std::vector<platform::TableRow> rows;
    rows.reserve(listed_.size());
    for (std::size_t i = 0; i < listed_.size(); ++i)
        rows.push_back({static_cast<int>(i), mistakeCells(listed_[i], sources_.lineName)});
    extras().setTableRows(window_, MistakesTable, rows, {static_cast<int>(sortColumn_), descending_});
    extras().setButtonEnabled(window_, PractiseButton, !listed_.empty());
}

void ReviewWindow::drawHabits() {
    platform::StyledText text{platform::StyledLine().add(
        view_ == ThisSession ? "Costliest habits this session" : "Costliest habits in all sessions", ink, true)};
    const std::vector<Habit> habits = habitsOf(listed_, sources_.habitName);
    if (habits.empty()) text.push_back(platform::StyledLine("No mistakes here.", false));
    for (std::size_t i = 0; i < habits.size() && i + 1 < static_cast<std::size_t>(habitLines); ++i)
        text.push_back(platform::StyledLine(habitText(habits[i])));
    drawOn(HabitsCanvas, text);
}

void ReviewWindow::buttonPressed(int buttonId) {
    if (buttonId == CloseButton) {
        close();
    } else if (buttonId == PractiseButton && !listed_.empty() && sources_.practise) {
        sources_.practise(listed_.front().entry);
    }
}

void ReviewWindow::choiceMade(int partId, int option) {
    if (partId != ViewChoice || (option != ThisSession && option != AllSessions)) return;
    view_ = static_cast<View>(option);
    if (view_ == AllSessions) recordRead_.reset();  // read afresh each time it is asked for
    refresh();
}

void ReviewWindow::tableSortAsked(int partId, int column) {
    if (partId != MistakesTable || column < 0 || column >= reviewColumnCount) return;
    const auto asked = static_cast<ReviewColumn>(column);
    // A second click on the same header turns the order round; a new column starts with the
    // largest or latest first where that is what one looks for.
    if (asked == sortColumn_) {
        descending_ = !descending_;
    } else {
        sortColumn_ = asked;
        descending_ = asked == ReviewColumn::Coins || asked == ReviewColumn::Money || asked == ReviewColumn::Game;
    }
    fillTable();
}

void ReviewWindow::tableRowActivated(int partId, int rowId) {
    if (partId != MistakesTable || rowId < 0 || static_cast<std::size_t>(rowId) >= listed_.size()) return;
    if (sources_.practise) sources_.practise(listed_[static_cast<std::size_t>(rowId)].entry);
}

}  // namespace zarvik::trainer
