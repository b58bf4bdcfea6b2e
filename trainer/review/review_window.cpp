// Lays the review out as parts of a tool window, draws its figures and habits, fills the plot
// and the table from the session or the record, and sorts the table as the player asks.
#include "trainer/review/review_window.h"

#include <algorithm>

#include "platform/platform.h"
#include "trainer/views/desktop.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/review_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/views/off_table_work.h"

namespace zarvik::trainer {

namespace {

constexpr int figuresColumns = 46;
constexpr int figuresLines = 14;
// The title takes one of the six lines, which leaves room for five habits.
constexpr int habitLines = 6;
constexpr int plotWidth = 480;
constexpr int tableHeight = 210;

// tableSortAsked casts a column's index to ReviewColumn, so these must stay in the order of that
// enum.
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
    // close needs the desktop extras, so it is skipped once the desktop is no longer offered.
    if (isOpen() && desktopOffered()) close();
}

void ReviewWindow::open() {
    if (isOpen()) {
        // A window already open is raised and redrawn from what it holds; the record is not read
        // again.
        extras().raiseToolWindow(window_);
        refresh();
        return;
    }
    painter_ = std::make_unique<ViewPainter>(sources_.textPercent());
    const int figuresWidth = figuresColumns * painter_->columnWidth() + 2 * viewMargin;
    const int figuresHeight = figuresLines * painter_->lineHeight() + 2 * viewMargin;
    // The table and the habits run the full width of the figures and the plot, which stand side by
    // side.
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
         .height = habitLines * painter_->lineHeight() + 2 * viewMargin},
        {.kind = platform::ToolPartKind::Buttons,
         .id = Buttons,
         .buttons = {{PractiseButton, "&Practise these"}, {CloseButton, "Close"}}},
    };
    spec.takesKeyboard = false;
    if (sources_.cardRow) spec.keepClear = sources_.cardRow();
    window_ = extras().openToolWindow(spec, *this);
    // view_ outlives the window, so it opens again on the view last chosen.
    extras().setChoice(window_, ViewChoice, view_);
    refresh();
    if (view_ == AllSessions) readRecord();  // mistakes were recorded while it was closed
}

void ReviewWindow::close() {
    if (!isOpen()) return;
    extras().closeToolWindow(window_);
    window_ = {};
    painter_.reset();
    record_.reset();  // it follows the record only while it is open
}

// The table is filled before the habits are drawn, because the habits are worked out from listed_.
void ReviewWindow::refresh() {
    if (!isOpen()) return;
    drawFigures();
    drawPlot();
    fillTable();
    drawHabits();
}

void ReviewWindow::sessionChanged() {
    if (!isOpen()) return;
    drawFigures();
    drawPlot();
    // The figures and the plot follow the session in both views, but the table and habits of All
    // sessions come from the record and stay as they are.
    if (view_ == ThisSession) {
        fillTable();
        drawHabits();
    }
}

void ReviewWindow::mistakeRecorded(const MistakeEntry& entry) {
    if (!isOpen() || view_ != AllSessions) return;  // the record is read afresh when All sessions is chosen
    // The read under way may have passed the end of the record before this entry was written, so
    // another one is asked for instead of adding the entry here and perhaps showing it twice.
    if (readingRecord_) {
        readAgain_ = true;
        return;
    }
    if (!record_) return;
    // As a read would find it now: the newest lines, up to the kept number.
    record_->entries.push_back(entry);
    // The oldest entry is copied before it is erased, since it is still needed to find its row in
    // the table.
    std::optional<MistakeEntry> dropped;
    if (record_->entries.size() > mistakeRecordKeptLines) {
        dropped = record_->entries.front();
        record_->entries.erase(record_->entries.begin());
    }
    if (dropped) {
        // listed_ and rows_ run in parallel, so both lose the same position. The row goes first,
        // because erasing from listed_ makes the iterator invalid.
        const auto gone = std::find_if(listed_.begin(), listed_.end(),
                                       [&](const ReviewedMistake& m) { return m.entry == *dropped; });
        if (gone != listed_.end()) {
            rows_.erase(rows_.begin() + (gone - listed_.begin()));
            listed_.erase(gone);
        }
    }
    // The single entry goes through the same conversion as a whole record, so it is listed just as
    // a full read would list it.
    for (const ReviewedMistake& added : recordedMistakes({entry})) {
        // The list is already sorted, so one place is looked up and the rest keep their order and
        // their row ids. The new row takes the next unused id, which no longer matches its
        // position.
        const std::size_t place = placeOfNewest(listed_, added, sortColumn_, descending_, sources_.lineName);
        listed_.insert(listed_.begin() + static_cast<std::ptrdiff_t>(place), added);
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(place),
                     platform::TableRow{nextRowId_++, mistakeCells(added, sources_.lineName)});
    }
    showTable();
    drawHabits();
}

void ReviewWindow::readRecord() {
    // One read runs at a time; a request made meanwhile is only noted, and answered when that read
    // returns.
    if (readingRecord_) {
        readAgain_ = true;
        return;
    }
    readingRecord_ = true;
    readAgain_ = false;
    runOffTable<MistakeRecord>(alive_, sources_.readRecord, [this](MistakeRecord read) {
        // Lowered before the test below, or the repeated call would only note itself again and no
        // read would follow.
        readingRecord_ = false;
        // Something changed during the read, so its result is thrown away and a fresh one is
        // started.
        if (readAgain_) {
            readRecord();
            return;
        }
        record_ = std::move(read);
        // The player may have gone back to this session meanwhile; the record is then kept without
        // redrawing.
        if (view_ == AllSessions) refresh();
    });
}

// Ids are searched for because they stop matching positions once mistakeRecorded inserts a row.
// The pointer holds only until listed_ next changes.
const ReviewedMistake* ReviewWindow::listedById(int rowId) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].id == rowId) return &listed_[i];
    return nullptr;
}

void ReviewWindow::drawFigures() {
    platform::StyledText text = sessionFiguresText(sessionFigures(sources_.session().games()));
    const auto [recording, status] = sources_.recordState();
    // The record's own status replaces the recorder's only while it is on show and reports
    // something other than Ok or Missing. Damaged lines are likewise counted only in that view.
    const bool recordShown = view_ == AllSessions && record_;
    const std::size_t damaged = recordShown ? record_->damagedLines : 0;
    const MistakeRecordStatus shownStatus = recordShown && record_->status != MistakeRecordStatus::Ok &&
                                                    record_->status != MistakeRecordStatus::Missing
                                                ? record_->status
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
    const platform::View view = canvasAtLeast(window_, canvas, painter_->height(text, width, viewMargin) + 2 * viewMargin);
    painter_->clear(view);
    painter_->draw(view, viewMargin, viewMargin, text);
}

void ReviewWindow::drawPlot() {
    const auto& games = sources_.session().games();
    platform::Plot plot{"Net money over the session; the holds' lines are expected values", "Game", "Net ($)", {}};
    plot.xCounts = true;
    // The three money lines start at game 0 with nothing won or lost; the mistakes are separate
    // points and have no such start.
    platform::PlotSeries actual{"Actual", {0, 0, 0}, false, false, {{0, 0}}};
    platform::PlotSeries held{"Your holds", {0, 90, 200}, false, false, {{0, 0}}};
    platform::PlotSeries perfect{"Perfect play", {0, 140, 0}, true, false, {{0, 0}}};
    platform::PlotSeries mistakes{"Mistakes", cardRed, false, true, {}};
    double net = 0, heldNet = 0, perfectNet = 0;
    bool settledSoFar = true;  // the expected lines stop at the first game still analysed
    for (const PlayedGame& game : games) {
        const double cents = game.centsPerCoin(), bet = game.deal.coins * cents;
        // The sums run in cents and are divided by 100 for the plot. Five coins at 25 cents bet
        // 125; a pay of 10 coins brings 250, so the line rises by 1.25.
        net += game.paid() * cents - bet;
        const double x = game.number;
        actual.points.push_back({x, net / 100});
        // Once false it stays false, because a running sum with a game left out would be wrong
        // from there on. If game 3 of 4 has no figures, the expected lines end at game 2 and the
        // actual one goes on to game 4.
        settledSoFar = settledSoFar && game.figures.has_value();
        if (!settledSoFar) continue;
        heldNet += game.figures->heldPay * cents - bet;
        perfectNet += game.figures->bestPay * cents - bet;
        held.points.push_back({x, heldNet / 100});
        perfect.points.push_back({x, perfectNet / 100});
        // A mistake is marked on the line of the player's holds, at the height that line has
        // reached with this game.
        if (game.isMistake()) mistakes.points.push_back({x, heldNet / 100});
    }
    plot.series = {actual, held, perfect, mistakes};
    extras().setPlot(window_, SessionPlot, plot);
}

void ReviewWindow::fillTable() {
    if (view_ == ThisSession) {
        listed_ = sessionMistakes(sources_.session().games());
    } else {
        listed_ = record_ ? recordedMistakes(record_->entries) : std::vector<ReviewedMistake>{};
    }
    // The list is rebuilt in source order, so the player's chosen order has to be applied again
    // before the rows are made from it.
    sortMistakes(listed_, sortColumn_, descending_, sources_.lineName);
    rows_.clear();
    rows_.reserve(listed_.size());
    // Numbering can start over because all the rows are replaced together.
    nextRowId_ = 0;
    for (const ReviewedMistake& m : listed_) rows_.push_back({nextRowId_++, mistakeCells(m, sources_.lineName)});
    showTable();
}

void ReviewWindow::showTable() {
    extras().setTableRows(window_, MistakesTable, rows_, {static_cast<int>(sortColumn_), descending_});
    // Practising starts from the first listed mistake, so the button needs at least one.
    extras().setButtonEnabled(window_, PractiseButton, !listed_.empty());
}

void ReviewWindow::drawHabits() {
    platform::StyledText text{platform::StyledLine().add(
        view_ == ThisSession ? "Costliest habits this session" : "Costliest habits in all sessions", ink, true)};
    const std::vector<Habit> habits = habitsOf(listed_, sources_.habitName);
    // Tested before the empty list: until the record is in, the list is empty too, and the text
    // would wrongly say there are no mistakes.
    if (view_ == AllSessions && !record_) {
        text.push_back(platform::StyledLine("Reading the record of mistakes...", false));
    } else if (habits.empty()) {
        text.push_back(platform::StyledLine(noMistakesText(view_ == AllSessions, sources_.recordState().first), false));
    }
    // Stops after index 4, five habits under the title, even when more were found.
    for (std::size_t i = 0; i < habits.size() && i + 1 < static_cast<std::size_t>(habitLines); ++i)
        text.push_back(platform::StyledLine(habitText(habits[i])));
    drawOn(HabitsCanvas, text);
}

void ReviewWindow::buttonPressed(int buttonId) {
    if (buttonId == CloseButton) {
        close();
    } else if (buttonId == PractiseButton && !listed_.empty() && sources_.practise) {
        // The first entry is the one on top in the present sort order, so sorting the table also
        // chooses where practice begins.
        sources_.practise(listed_.front().entry);
    }
}

void ReviewWindow::choiceMade(int partId, int option) {
    if (partId != ViewChoice || (option != ThisSession && option != AllSessions)) return;
    view_ = static_cast<View>(option);
    if (view_ == AllSessions) {
        // Read afresh each time it is asked for, off the table's thread; it is empty meanwhile.
        record_.reset();
        // Drawn before the read starts, so that the old rows go and the habits show the reading
        // message at once.
        refresh();
        readRecord();
        return;
    }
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
        // Clicking Coins first gives the costliest on top and a second click the cheapest; Machine
        // or Cards start in ascending order.
        descending_ = asked == ReviewColumn::Coins || asked == ReviewColumn::Money || asked == ReviewColumn::Game;
    }
    // The rows are made again from the session or from the record already held, without another
    // read.
    fillTable();
}

void ReviewWindow::tableRowActivated(int partId, int rowId) {
    if (partId != MistakesTable) return;
    // An id that is no longer in the table finds nothing, and the activation is ignored.
    if (const ReviewedMistake* m = listedById(rowId); m != nullptr && sources_.practise) sources_.practise(m->entry);
}

}  // namespace zarvik::trainer
