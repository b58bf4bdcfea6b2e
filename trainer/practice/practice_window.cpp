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
#include "trainer/text/numbers_text.h"
#include "trainer/text/review_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/text/text_columns.h"
#include "trainer/views/off_table_work.h"

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

constexpr int cardW = 90, cardH = 120, cardGap = 8;  // the sheet's cells at one and a half times
constexpr int textColumns = 60;
constexpr int resultLines = 16;
constexpr int closeCallTries = 5000;
// Deals where perfect play is an exception to the chart are rare in a random deal: one close
// call in this many is taken from the chart's own list of them.
constexpr std::size_t exceptionEvery = 3;
constexpr double rightWithin = 1e-9;  // coins: as good as the best
constexpr std::size_t exceptionsDrawnFrom = 200;  // the chart's costliest, which are worth learning
constexpr platform::Rgb rightGreen{0, 128, 0};

// The cards stand below the two heading lines.
int cardsTop(int lineHeight) { return viewMargin + 2 * lineHeight; }

platform::Rect cardPlace(std::uint32_t slot, int top) {
    const int left = viewMargin + static_cast<int>(slot) * (cardW + cardGap);
    return {left, top, left + cardW, top + cardH};
}

std::string sourceName(PracticeSource source) {
    switch (source) {
        case PracticeSource::MyMistakes: return "My mistakes";
        case PracticeSource::ThisMachine: return "This machine";
        case PracticeSource::CloseCalls: return "Close calls";
    }
    return {};
}

// Why the practice is not kept from one run to the next; nothing while it is.
std::string progressNote(PracticeProgressStatus status) {
    switch (status) {
        case PracticeProgressStatus::Ok:
        case PracticeProgressStatus::Missing: return {};
        case PracticeProgressStatus::NotThisVersion:
            return std::string(practiceProgressFileName) + " is not of this version: it is left as it is, and this practice is not kept";
        case PracticeProgressStatus::CannotRead: return "The practice progress cannot be read: this practice is not kept";
        case PracticeProgressStatus::CannotWrite: return "The practice progress cannot be kept";
    }
    return {};
}

// The progress answered before the file was read comes on top of what the file held.
void addProgress(PracticeProgress& into, const PracticeProgress& more) {
    into.total.asked += more.total.asked;
    into.total.right += more.total.right;
    into.total.coinsLost += more.total.coinsLost;
    for (const auto& [key, times] : more.rightAnswers) into.rightAnswers[key] = std::max(into.rightAnswers[key], times);
}

StyledLine scoreLine(std::string_view label, const PracticeScore& s) {
    StyledLine line;
    line.add(std::string(label), ink, true);
    if (s.asked == 0) return line.add("no deal answered yet");
    return line.add(countText(s.right) + " of " + countText(s.asked) + " right, " +
                    coinsText(s.coinsLost * 100 / static_cast<double>(s.asked)) + " coins lost per 100 deals");
}

}  // namespace

PracticeWindow::PracticeWindow(Sources sources, std::unique_ptr<PracticeDealer> dealer)
    : sources_(std::move(sources)), dealer_(std::move(dealer)) {}

PracticeWindow::~PracticeWindow() {
    if (isOpen() && desktopOffered()) close();
}

void PracticeWindow::open(PracticeSource source, const std::optional<MistakeEntry>& first) {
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
        const int height = 2 * viewMargin + 2 * painter_->lineHeight() + cardH + (resultLines + 1) * painter_->lineHeight();
        platform::ToolWindowSpec spec;
        spec.title = std::string(practiceTitle);
        spec.takesKeyboard = true;
        spec.parts = {
            {.kind = platform::ToolPartKind::Choice,
             .id = SourceChoice,
             .buttons = {{0, "&My mistakes"}, {1, "&This machine"}, {2, "Close c&alls"}}},
            {.kind = platform::ToolPartKind::Canvas, .id = DealCanvas, .width = width, .height = height},
            {.kind = platform::ToolPartKind::Buttons,
             .id = Buttons,
             .buttons = {{CheckButton, "Chec&k"}, {NextButton, "&Next"}, {CloseButton, "Close"}}},
        };
        window_ = extras().openToolWindow(spec, *this);
    } else {
        extras().raiseToolWindow(window_);
    }
    extras().setChoice(window_, SourceChoice, static_cast<int>(source_));
}

// The record may be long: it is read off the table's thread, and the drill of the player's
// mistakes says so until it is in. Each opening reads it afresh; the progress is read once.
void PracticeWindow::loadMistakes(const std::optional<MistakeEntry>& first, bool onMistakesFirst) {
    drill_ = MistakeDrill();
    loadingMistakes_ = true;
    const std::uint64_t load = ++loads_;
    std::vector<MistakeEntry> session = sources_.sessionMistakes ? sources_.sessionMistakes() : std::vector<MistakeEntry>{};
    nextDeal();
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
    if (loaded.progress && !progressRead_) {
        progressRead_ = true;
        progressStatus_ = loaded.progress->status;
        addProgress(loaded.progress->progress, progress_);
        progress_ = std::move(loaded.progress->progress);
        if (progressUnsaved_) keepProgress();
    }
    std::vector<MistakeEntry> mistakes;
    for (const ReviewedMistake& m : recordedMistakes(loaded.record.entries)) mistakes.push_back(m.entry);
    mistakes.insert(mistakes.end(), session.begin(), session.end());
    drill_.add(mistakes, progress_.rightAnswers);
    if (first) drill_.putFirst(*first, progress_.rightAnswers);
    loadingMistakes_ = false;
    if (onMistakesFirst && drill_.empty() && source_ == PracticeSource::MyMistakes) {
        source_ = PracticeSource::ThisMachine;
        extras().setChoice(window_, SourceChoice, static_cast<int>(source_));
    }
    if (source_ == PracticeSource::MyMistakes || !current_) nextDeal();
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
    window_ = {};
    painter_.reset();
    current_.reset();
}

std::optional<PracticeDeal> PracticeWindow::dealFrom(PracticeSource source) {
    if (source == PracticeSource::MyMistakes) {
        if (loadingMistakes_) return std::nullopt;
        const auto mistake = drill_.next(lastMistake_);
        if (!mistake) return std::nullopt;
        return PracticeDeal{{mistake->variation, mistake->coins, mistake->meter, mistake->cards},
                            mistake->denomination, *mistake};
    }
    const auto [machine, denomination] = sources_.tableMachine();
    if (machine.variation >= variationCount) return std::nullopt;
    if (source == PracticeSource::ThisMachine) {
        DealKey key = machine;
        key.cards = dealer_->randomCards(key.variation);
        return PracticeDeal{key, denomination, std::nullopt};
    }
    const auto game = preparedGame(machine.variation);
    const auto chart = sources_.tableChart ? sources_.tableChart() : nullptr;
    if (chart && chart->key.variation == machine.variation && !chart->chart.exceptions().empty() &&
        dealer_->pick(exceptionEvery) == 0) {
        const auto& exceptions = chart->chart.exceptions();
        DealKey key = machine;
        const auto& cards = exceptions[dealer_->pick(std::min(exceptions.size(), exceptionsDrawnFrom))].cards;
        key.cards = dealer_->shuffled({cards[0], cards[1], cards[2], cards[3], cards[4]});
        return PracticeDeal{key, denomination, std::nullopt};
    }
    const auto close = dealer_->dealWhere(
        machine, [&](const DealKey& key) { return isCloseCall(analyseDeal(*game, key)); }, closeCallTries);
    if (!close) return std::nullopt;
    return PracticeDeal{*close, denomination, std::nullopt};
}

void PracticeWindow::nextDeal() {
    current_.reset();
    if (auto deal = dealFrom(source_)) {
        const auto game = preparedGame(deal->key.variation);
        current_ = Current{*deal, analyseDeal(*game, deal->key), holdCount - 1, false};
        lastMistake_ = deal->mistake;
    }
    extras().setButtonEnabled(window_, CheckButton, current_.has_value());
    extras().setButtonEnabled(window_, NextButton, current_.has_value());
    draw();
}

void PracticeWindow::toggle(std::uint32_t slot) {
    if (!current_ || current_->checked || slot >= handSize) return;
    current_->marked ^= 1u << slot;
    draw();
}

void PracticeWindow::check() {
    if (!current_ || current_->checked) return;
    current_->checked = true;
    const double shortfall = current_->analysis.shortfall(current_->marked);
    const bool right = shortfall <= rightWithin;
    score_.add(right, shortfall);
    progress_.total.add(right, shortfall);
    if (current_->deal.mistake) {
        if (const std::uint32_t times = drill_.answered(*current_->deal.mistake, right); times > 0)
            progress_.rightAnswers[keyOf(*current_->deal.mistake)] = times;
    }
    keepProgress();
    draw();
}

void PracticeWindow::draw() {
    if (!isOpen()) return;
    const platform::View view = extras().canvas(window_, DealCanvas);
    painter_->clear(view);
    const int lh = painter_->lineHeight();
    StyledText heading;
    if (!current_) {
        heading.push_back(StyledLine().add(sourceName(source_), ink, true));
        heading.push_back(StyledLine(source_ != PracticeSource::MyMistakes ? "No deal to practise on this machine."
                                     : loadingMistakes_
                                         ? "Reading your mistakes..."
                                         : "No mistakes to practise: every one was answered right twice, or none was made yet."));
        heading.push_back(StyledLine());
        appendScores(heading);
        painter_->draw(view, viewMargin, viewMargin, heading);
        return;
    }
    const Current& c = *current_;
    StyledLine title;
    title.add(sourceName(source_) + ": ", ink, true)
        .add(machineShortText(c.deal.key.variation, c.deal.denomination, c.deal.key.coins));
    if (c.deal.mistake) title.add(", " + countText(drill_.size()) + " to practise");
    heading.push_back(title);
    heading.push_back(StyledLine(c.checked ? "Return: the next deal"
                                           : "1 to 5 or a click: keep or throw away a card. Return: check",
                                 false));
    painter_->draw(view, viewMargin, viewMargin, heading);

    // The cards with the table's pictures: a card thrown away shows the chosen back.
    const int top = cardsTop(lh);
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const HandSlot slot{c.deal.key.cards[i], ((c.marked >> i) & 1u) ? 0u : 1u, 0};
        platform::current().graphics->stretchBlt(view.surface, cardPlace(i, top), graphics.sheetSurface,
                                                 sheetCellFor(slot, sources_.cardBack()));
    }

    StyledText result;
    if (c.checked) {
        const double shortfall = c.analysis.shortfall(c.marked);
        if (shortfall <= rightWithin) {
            result.push_back(StyledLine().add("Right: as good as the best hold.", rightGreen, true));
        } else {
            result.push_back(StyledLine()
                                 .add("Wrong: ", cardRed, true)
                                 .add("your hold is " + coinsText(shortfall) + " coins (" +
                                      costText(shortfall * centsPerCoin(c.deal.denomination)) + ") short."));
        }
        // The three best holds, and the player's where it is not among them.
        MistakeEntry asked = c.deal.mistake.value_or(MistakeEntry{});
        asked.variation = c.deal.key.variation;
        asked.coins = c.deal.key.coins;
        asked.meter = c.deal.key.meter;
        asked.cards = c.deal.key.cards;
        std::vector<std::vector<StyledLine>> rows;
        auto row = [&](std::uint32_t place) {
            const HoldAdvice& hold = c.analysis.ranked[place];
            StyledLine mark;
            mark.add(hold.kept == c.marked ? ">" : " ", ink, true).add(printed("%2u", place + 1));
            rows.push_back({mark, holdCards(c.deal.key.cards, hold.kept), StyledLine(coinsText(hold.expectedPay())),
                            StyledLine(sources_.lineName ? sources_.lineName(asked, hold.kept) : "")});
        };
        for (std::uint32_t place = 0; place < 3; ++place) row(place);
        if (c.analysis.placeOf[c.marked] >= 3) row(c.analysis.placeOf[c.marked]);
        const StyledText holds = laidOutInColumns(rows, {Align::Left, Align::Left, Align::Right, Align::Left});
        result.push_back(StyledLine("The best holds, in coins:"));
        result.insert(result.end(), holds.begin(), holds.end());
    }
    result.push_back(StyledLine());
    appendScores(result);
    painter_->draw(view, viewMargin, top + cardH + lh / 2, result);
}

void PracticeWindow::appendScores(platform::StyledText& text) const {
    text.push_back(scoreLine("This practice: ", score_));
    text.push_back(scoreLine("In total: ", progress_.total));
    if (const std::string note = progressNote(progressStatus_); !note.empty())
        text.push_back(StyledLine().add(note, cardRed));
}

void PracticeWindow::canvasClicked(int partId, int x, int y) {
    if (partId != DealCanvas || !painter_) return;
    const int top = cardsTop(painter_->lineHeight());
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const platform::Rect r = cardPlace(i, top);
        if (r.left <= x && x < r.right && r.top <= y && y < r.bottom) toggle(i);
    }
}

void PracticeWindow::keyPressed(platform::Key key) {
    const auto code = static_cast<std::uint32_t>(key);
    if (code >= '1' && code <= '5') {
        toggle(code - '1');
    } else if (key == platform::Key::Return || key == platform::Key::Space) {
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
        case NextButton: nextDeal(); break;
        case CloseButton: close(); break;
        default: break;
    }
}

void PracticeWindow::choiceMade(int partId, int option) {
    if (partId != SourceChoice || option < 0 || option > 2) return;
    source_ = static_cast<PracticeSource>(option);
    lastMistake_.reset();
    nextDeal();
}

}  // namespace zarvik::trainer
