// Deals from the chosen source, draws the cards from the card sheet and the answer in text,
// reads the player's mistakes and progress off the table's thread, and keeps the score of
// this practice and of all of them.
#include "trainer/practice/practice_window.h"

#include <algorithm>

#include "engine/machines.h"
#include "platform/platform.h"
#include "trainer/views/desktop.h"
#include "presentation/card_row.h"
#include "presentation/graphics_resources.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/session/mistake_rule.h"
#include "trainer/text/numbers_text.h"
#include "trainer/text/practice_text.h"
#include "trainer/text/review_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"
#include "trainer/views/off_table_work.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

constexpr int cardW = 90, cardH = 120, cardGap = 8;  // the sheet's cells at one and a half times
constexpr int textColumns = 66;
constexpr int resultLines = 16;
// Under each card: whether the player keeps it, and once checked, whether the best hold does.
constexpr int markLines = 2;

// Each button's id is its index in practiceSources. choiceMade casts that id to a PracticeSource
// and openWindow casts back for setChoice, so the array has to stay in the enum's order.
std::vector<platform::ToolButton> sourceChoices() {
    std::vector<platform::ToolButton> choices;
    for (std::size_t i = 0; i < practiceSources.size(); ++i)
        choices.push_back({static_cast<int>(i), std::string(practiceSources[i].choice)});
    return choices;
}

// Slots step by 98 pixels: slot 2 runs from viewMargin + 196 to viewMargin + 286, and slot 3
// starts at viewMargin + 294. Both draw and canvasClicked take the place from here, so clicks land
// on what is drawn.
platform::Rect cardPlace(std::uint32_t slot, int top) {
    const int left = viewMargin + static_cast<int>(slot) * (cardW + cardGap);
    return {left, top, left + cardW, top + cardH};
}

// The progress answered before the file was read comes on top of what the file held.
void addProgress(PracticeProgress& into, const PracticeProgress& more) {
    into.total.asked += more.total.asked;
    into.total.right += more.total.right;
    into.total.coinsLost += more.total.coinsLost;
    // Totals add up, but a mistake's count of right answers takes the larger of the two: 2 in the
    // file and 3 since gives 3, not 5. A key the file lacks starts at 0.
    for (const auto& [key, times] : more.rightAnswers) into.rightAnswers[key] = std::max(into.rightAnswers[key], times);
}

}  // namespace

PracticeWindow::PracticeWindow(Sources sources, std::unique_ptr<PracticeDealer> dealer)
    : sources_(std::move(sources)), dealer_(std::move(dealer)) {}

PracticeWindow::~PracticeWindow() {
    if (isOpen() && desktopOffered()) close();
}

void PracticeWindow::open(PracticeSource source, const std::optional<MistakeEntry>& first) {
    // The source is set before anything else, since openWindow shows it in the choice and the
    // first nextDeal inside loadMistakes deals from it.
    source_ = source;
    lastMistake_.reset();
    openWindow();
    loadMistakes(first, false);
}

void PracticeWindow::openOnMistakesFirst() {
    source_ = PracticeSource::MyMistakes;
    lastMistake_.reset();
    openWindow();
    loadMistakes(std::nullopt, true);
}

void PracticeWindow::openWindow() {
    if (!isOpen()) {
        painter_ = std::make_unique<ViewPainter>(sources_.textPercent());
        const int width = std::max(5 * cardW + 4 * cardGap, textColumns * painter_->columnWidth()) + 2 * viewMargin;
        // A starting height only: two margins, a card and 21 lines (2 + 2 + 16 + 1). draw asks for
        // a taller canvas when the text needs one.
        const int height =
            2 * viewMargin + 2 * painter_->lineHeight() + cardH + (markLines + resultLines + 1) * painter_->lineHeight();
        platform::ToolWindowSpec spec;
        spec.title = std::string(practiceTitle);
        spec.takesKeyboard = true;
        if (sources_.cardRow) spec.keepClear = sources_.cardRow();
        spec.parts = {
            {.kind = platform::ToolPartKind::Choice,
             .id = SourceChoice,
             .buttons = sourceChoices()},
            {.kind = platform::ToolPartKind::Canvas, .id = DealCanvas, .width = width, .height = height},
            {.kind = platform::ToolPartKind::Buttons,
             .id = Buttons,
             .buttons = {{CheckButton, "Chec&k"}, {NextButton, "&Next"}, {CloseButton, "Close"}}},
        };
        window_ = extras().openToolWindow(spec, *this);
    } else {
        extras().raiseToolWindow(window_);
    }
    // Runs for a raised window too, which may still show the source of its last use.
    extras().setChoice(window_, SourceChoice, static_cast<int>(source_));
}

// The record may be long: it is read off the table's thread, and the drill of the player's
// mistakes says so until it is in. Each opening reads it afresh; the progress is read once.
void PracticeWindow::loadMistakes(const std::optional<MistakeEntry>& first, bool onMistakesFirst) {
    drill_ = MistakeDrill();
    loadingMistakes_ = true;
    // If the window is closed and reopened while read 1 is under way, loads_ becomes 2, and read
    // 1's result is dropped on arrival because 1 no longer matches.
    const std::uint64_t load = ++loads_;
    std::vector<MistakeEntry> session = sources_.sessionMistakes ? sources_.sessionMistakes() : std::vector<MistakeEntry>{};
    // Sources that don't need the mistakes deal at once, before the read is back. The two that do
    // get no deal while loadingMistakes_ is set, and draw shows the text for that instead.
    nextDeal();
    // The work off the thread uses only its own copies of the reader and the path, no member of
    // the window. An empty path means the progress is already in. A dropped read leaves
    // progressRead_ false, so the read that replaced it carries the path as well.
    runOffTable<Loaded>(
        alive_,
        [readRecord = sources_.readRecord, progressFile = progressRead_ ? std::filesystem::path{} : sources_.progressFile] {
            Loaded loaded{readRecord ? readRecord() : MistakeRecord{}, std::nullopt};
            if (!progressFile.empty()) loaded.progress = readPracticeProgress(progressFile);
            return loaded;
        },
        [this, load, session = std::move(session), first, onMistakesFirst](Loaded loaded) {
            if (load == loads_ && isOpen()) mistakesLoaded(std::move(loaded), session, first, onMistakesFirst);
        });
}

void PracticeWindow::mistakesLoaded(Loaded loaded, const std::vector<MistakeEntry>& session,
                                    const std::optional<MistakeEntry>& first, bool onMistakesFirst) {
    // Two reads may both bring the progress, as when the window is reopened early. Only the first
    // one accepted is merged, or the totals would be counted twice.
    if (loaded.progress && !progressRead_) {
        progressRead_ = true;
        progressStatus_ = loaded.progress->status;
        addProgress(loaded.progress->progress, progress_);
        progress_ = std::move(loaded.progress->progress);
        // Answers checked before the file was in were held back by keepProgress. They can go out
        // now that progressRead_ and progressStatus_ are set, which it tests before writing.
        if (progressUnsaved_) keepProgress();
    }
    std::vector<MistakeEntry> mistakes;
    for (const ReviewedMistake& m : recordedMistakes(loaded.record.entries)) mistakes.push_back(m.entry);
    mistakes.insert(mistakes.end(), session.begin(), session.end());
    // Needs the merged right answers, so it comes after the progress above.
    drill_.add(mistakes, progress_.rightAnswers);
    mistakes_ = std::move(mistakes);
    // dealFrom finds the weak lines again only when the chart differs from this one. The mistakes
    // have changed here, so the chart is forgotten to force it even for the same chart.
    weakLinesChart_.reset();
    if (first) drill_.putFirst(*first, progress_.rightAnswers);
    // Must be cleared before the nextDeal below, as dealFrom gives nothing from the mistakes while
    // it is set.
    loadingMistakes_ = false;
    // The source is tested again because the player may have chosen another while the read was
    // under way, and that choice stands.
    if (onMistakesFirst && drill_.empty() && source_ == PracticeSource::MyMistakes) {
        source_ = PracticeSource::ThisMachine;
        extras().setChoice(window_, SourceChoice, static_cast<int>(source_));
    }
    // A deal already up from another source is left alone, so the player's marks on it are not
    // lost.
    if (source_ == PracticeSource::MyMistakes || source_ == PracticeSource::WeakLines || !current_) nextDeal();
}

// Once the file is read, every answer is written to it; a file that is not ours, or cannot be
// read, is never written over.
void PracticeWindow::keepProgress() {
    if (!progressRead_) {
        progressUnsaved_ = true;
        return;
    }
    progressUnsaved_ = false;
    if (progressStatus_ == PracticeProgressStatus::NotThisVersion || progressStatus_ == PracticeProgressStatus::CannotRead)
        return;
    progressStatus_ = writePracticeProgress(progress_, sources_.progressFile);
}

void PracticeWindow::close() {
    if (!isOpen()) return;
    extras().closeToolWindow(window_);
    // Clearing the handle makes isOpen false, so draw returns before touching the painter released
    // below, and a read still on its way is ignored. The scores are kept for the next opening.
    window_ = {};
    painter_.reset();
    current_.reset();
}

std::optional<PracticeDeal> PracticeWindow::dealFrom(PracticeSource source) {
    const bool fromMistakes = source == PracticeSource::MyMistakes || source == PracticeSource::WeakLines;
    if (fromMistakes && loadingMistakes_) return std::nullopt;
    const auto [machine, denomination] = sources_.tableMachine();
    PracticeTable table{machine, denomination, sources_.tableChart ? sources_.tableChart() : nullptr, {}};
    if (source == PracticeSource::WeakLines && table.chart) {
        if (weakLinesChart_ != table.chart) {
            weakLines_ = weakLines(mistakes_, *table.chart);
            weakLinesChart_ = table.chart;
        }
        table.weakLines = weakLines_;
    }
    return nextPracticeDeal(source, drill_, lastMistake_, table, *dealer_);
}

void PracticeWindow::tableChartChanged() {
    // Only a window waiting without a deal reacts. With a deal up, the new chart is picked up by
    // dealFrom at the next one.
    if (isOpen() && source_ == PracticeSource::WeakLines && !current_) nextDeal();
}

void PracticeWindow::nextDeal() {
    current_.reset();
    if (auto deal = dealFrom(source_)) {
        const auto game = preparedGame(deal->key.variation);
        // The marks start with every card held, so the player picks out what to throw away.
        current_ = Current{*deal, analyseDeal(*game, deal->key), holdCount - 1, false};
        lastMistake_ = deal->mistake;
    }
    extras().setButtonEnabled(window_, CheckButton, current_.has_value());
    extras().setButtonEnabled(window_, NextButton, current_.has_value());
    draw();
}

void PracticeWindow::toggle(std::uint32_t slot) {
    if (!current_ || current_->checked || slot >= handSize) return;
    // Flips one bit. From 31, all five held, slot 2 gives 31 ^ 4 = 27: the third card is thrown
    // and the others stay.
    current_->marked ^= 1u << slot;
    draw();
}

void PracticeWindow::check() {
    if (!current_ || current_->checked) return;
    // Set before scoring, so a second Check or Return on the same deal cannot count it twice, and
    // toggle no longer changes the marks.
    current_->checked = true;
    const double shortfall = current_->analysis.shortfall(current_->marked);
    // Judged by the shortfall and not by comparing masks, so a hold other than the best one still
    // counts as right when isMistake lets its shortfall pass.
    const bool right = !isMistake(shortfall);
    score_.add(right, shortfall);
    progress_.total.add(right, shortfall);
    if (current_->deal.mistake) {
        // A count of 0 is not stored, and whatever was kept under the key stays.
        if (const std::uint32_t times = drill_.answered(*current_->deal.mistake, right); times > 0)
            progress_.rightAnswers[keyOf(*current_->deal.mistake)] = times;
    }
    // Comes after both updates, so they are written together, and before draw, so that the note
    // under the scores tells how this write went.
    keepProgress();
    draw();
}

void PracticeWindow::draw() {
    if (!isOpen()) return;
    const int lh = painter_->lineHeight();
    const int width = extras().canvas(window_, DealCanvas).width;
    StyledText heading;
    if (!current_) {
        heading.push_back(StyledLine().add(std::string(sourceName(source_)), ink, true));
        const bool chartMade = sources_.tableChart && sources_.tableChart() != nullptr;
        heading.push_back(StyledLine(noDealText({source_, loadingMistakes_, chartMade})));
        heading.push_back(StyledLine());
        appendScores(heading);
        const platform::View view =
            canvasAtLeast(window_, DealCanvas, painter_->height(heading, width, viewMargin) + 2 * viewMargin);
        painter_->clear(view);
        painter_->draw(view, viewMargin, viewMargin, heading);
        return;
    }
    const Current& c = *current_;
    StyledLine title;
    title.add(std::string(sourceName(source_)) + ": ", ink, true)
        .add(machineShortText(c.deal.key.variation, c.deal.denomination, c.deal.key.coins));
    if (c.deal.mistake) title.add(", " + countText(drill_.size()) + " to practise");
    heading.push_back(title);
    if (c.deal.line && weakLinesChart_) {
        for (const WeakLine& weak : weakLines_)
            if (weak.line == *c.deal.line) heading.push_back(drilledLineText(weakLinesChart_->chart, weak));
    }
    heading.push_back(StyledLine(c.checked ? "Return: the next deal"
                                           : "1 to 5 or a click: keep or throw away a card. Return: check",
                                 false));

    StyledText result;
    if (c.checked) {
        // The table's chart reads the deal where it is the deal's own.
        const auto chart = sources_.tableChart ? sources_.tableChart() : nullptr;
        std::optional<ChartReading> reading;
        // The table may have moved to another machine or bet since the deal was made. Its chart is
        // then not the deal's, and the verdict is given without a reading.
        if (chart && isChartOfDeal(*chart, c.deal.key))
            reading = readDeal(*chart, c.deal.key);
        platform::append(result, verdictText(c.analysis, c.marked, centsPerCoin(c.deal.denomination),
                                             reading ? &*reading : nullptr));
        // Deals that come from no mistake start from a blank entry. The deal's own fields are then
        // filled in, so that lineName has a hand to name holds for.
        MistakeEntry asked = c.deal.mistake.value_or(MistakeEntry{});
        asked.variation = c.deal.key.variation;
        asked.coins = c.deal.key.coins;
        asked.meter = c.deal.key.meter;
        asked.cards = c.deal.key.cards;
        platform::append(result, bestHoldsText(c.analysis, c.marked, asked, sources_.lineName));
    }
    result.push_back(StyledLine());
    appendScores(result);

    // The cards stand under the heading with their marks, the result under them, on a canvas
    // tall enough for all.
    cardsTop_ = viewMargin + painter_->height(heading, width, viewMargin);
    // With a line height of 20, the result starts 120 + 40 + 10 = 170 pixels below the top of the
    // cards.
    const int resultTop = cardsTop_ + cardH + markLines * lh + lh / 2;
    const platform::View view =
        canvasAtLeast(window_, DealCanvas, resultTop + painter_->height(result, width, viewMargin) + viewMargin);
    painter_->clear(view);
    painter_->draw(view, viewMargin, viewMargin, heading);
    // The cards with the table's pictures: while the player marks them, a card thrown away
    // shows the chosen back; once checked, every face is up, to be read beside the answer.
    const HoldMask best = c.analysis.best().kept;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const bool kept = ((c.marked >> i) & 1u) != 0;
        const HandSlot slot{c.deal.key.cards[i], kept || c.checked ? 0u : 1u, 0};
        const platform::Rect place = cardPlace(i, cardsTop_);
        platform::current().graphics->stretchBlt(view.surface, place, graphics.sheetSurface,
                                                 sheetCellFor(slot, sources_.cardBack()));
        // Centres the word under its card: one 40 pixels wide starts (90 - 40) / 2 = 25 pixels in.
        // HELD and BEST have a line each, so a card can carry both.
        const auto markUnder = [&](int line, std::string_view word, platform::Rgb colour) {
            const StyledLine mark = StyledLine().add(word, colour, true);
            painter_->drawLine(view, place.left + (cardW - painter_->width(mark)) / 2, cardsTop_ + cardH + line * lh, mark);
        };
        if (kept) markUnder(0, "HELD", ink);
        if (c.checked && ((best >> i) & 1u)) markUnder(1, "BEST", rightGreen);
    }
    painter_->draw(view, viewMargin, resultTop, result);
}

void PracticeWindow::appendScores(platform::StyledText& text) const {
    text.push_back(scoreLine("This practice: ", score_));
    text.push_back(scoreLine("In total: ", progress_.total));
    if (const std::string note = progressNote(progressStatus_); !note.empty())
        text.push_back(StyledLine().add(note, cardRed));
}

void PracticeWindow::canvasClicked(int partId, int x, int y) {
    if (partId != DealCanvas || !painter_) return;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const platform::Rect r = cardPlace(i, cardsTop_);
        // Right and bottom edges are outside, and a click in the gap between cards hits none.
        // toggle itself ignores clicks when there is no deal or it is already checked.
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) toggle(i);
    }
}

void PracticeWindow::keyPressed(platform::Key key) {
    const auto code = static_cast<std::uint32_t>(key);
    if (code >= '1' && code <= '5') {
        // Key '1' is slot 0, so '3' toggles slot 2.
        toggle(code - '1');
    } else if (key == platform::Key::Return || key == platform::Key::Space) {
        // The same key checks and then moves on. With no deal up it tries for one again.
        if (current_ && !current_->checked) {
            check();
        } else {
            nextDeal();
        }
    }
}

void PracticeWindow::buttonPressed(int buttonId) {
    switch (buttonId) {
        case CheckButton: check(); break;
        // Also leaves a deal that was not checked, which then counts in neither score.
        case NextButton: nextDeal(); break;
        case CloseButton: close(); break;
        default: break;
    }
}

void PracticeWindow::choiceMade(int partId, int option) {
    // The option becomes an enum value and an index, so anything outside the list is turned away
    // first.
    if (partId != SourceChoice || option < 0 || option >= static_cast<int>(practiceSources.size())) return;
    source_ = static_cast<PracticeSource>(option);
    lastMistake_.reset();
    nextDeal();
}

}  // namespace zarvik::trainer
