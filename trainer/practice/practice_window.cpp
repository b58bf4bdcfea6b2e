// Deals from the chosen source, draws the cards from the card sheet and the answer in text,
// and keeps the score of this practice and of all of them.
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

namespace zarvik::trainer {

using platform::StyledLine;
using platform::StyledText;

namespace {

constexpr int margin = 8;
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

platform::Rect cardPlace(std::uint32_t slot, int top) {
    const int left = margin + static_cast<int>(slot) * (cardW + cardGap);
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

StyledLine scoreLine(std::string_view label, const PracticeScore& s) {
    StyledLine line;
    line.add(std::string(label), ink, true);
    if (s.asked == 0) return line.add("no deal answered yet");
    return line.add(countText(s.right) + " of " + countText(s.asked) + " right, " +
                    coinsText(s.coinsLost * 100 / static_cast<double>(s.asked)) + " coins lost per 100 deals");
}

}  // namespace

void PracticeScore::add(bool isRight, double shortfall) {
    ++asked;
    right += isRight;
    coinsLost += shortfall;
}

PracticeWindow::PracticeWindow(Sources sources, std::unique_ptr<PracticeDealer> dealer)
    : sources_(std::move(sources)), dealer_(std::move(dealer)) {}

PracticeWindow::~PracticeWindow() {
    if (isOpen() && desktopOffered()) close();
}

void PracticeWindow::open(PracticeSource source, const std::optional<MistakeEntry>& first) {
    source_ = source;
    drill_ = MistakeDrill();
    drill_.add(sources_.mistakes());
    if (first) drill_.putFirst(*first);
    lastMistake_.reset();
    if (!isOpen()) {
        painter_ = std::make_unique<ViewPainter>(sources_.textPercent());
        const int width = std::max(5 * cardW + 4 * cardGap, textColumns * painter_->columnWidth()) + 2 * margin;
        const int height = 2 * margin + 2 * painter_->lineHeight() + cardH + (resultLines + 1) * painter_->lineHeight();
        platform::ToolWindowSpec spec;
        spec.title = std::string(practiceTitle);
        spec.takesKeyboard = true;
        if (sources_.cardRow) spec.keepClear = sources_.cardRow();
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
    nextDeal();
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
    if (sources_.total != nullptr) sources_.total->add(right, shortfall);
    if (current_->deal.mistake) drill_.answered(*current_->deal.mistake, right);
    draw();
}

void PracticeWindow::draw() {
    if (!isOpen()) return;
    const int lh = painter_->lineHeight();
    const int width = extras().canvas(window_, DealCanvas).width;
    StyledText heading;
    if (!current_) {
        heading.push_back(StyledLine().add(sourceName(source_), ink, true));
        heading.push_back(StyledLine(source_ == PracticeSource::MyMistakes
                                         ? "No mistakes to practise: every one was answered right twice, or none was made yet."
                                         : "No deal to practise on this machine."));
        heading.push_back(StyledLine());
        heading.push_back(scoreLine("This practice: ", score_));
        if (sources_.total != nullptr) heading.push_back(scoreLine("In total: ", *sources_.total));
        const platform::View view =
            canvasAtLeast(window_, DealCanvas, painter_->height(heading, width, margin) + 2 * margin);
        painter_->clear(view);
        painter_->draw(view, margin, margin, heading);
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
    result.push_back(scoreLine("This practice: ", score_));
    if (sources_.total != nullptr) result.push_back(scoreLine("In total: ", *sources_.total));

    // The cards stand under the heading, the result under them, on a canvas tall enough for both.
    cardsTop_ = margin + painter_->height(heading, width, margin);
    const int resultTop = cardsTop_ + cardH + lh / 2;
    const platform::View view =
        canvasAtLeast(window_, DealCanvas, resultTop + painter_->height(result, width, margin) + margin);
    painter_->clear(view);
    painter_->draw(view, margin, margin, heading);
    // The cards with the table's pictures: a card thrown away shows the chosen back.
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const HandSlot slot{c.deal.key.cards[i], ((c.marked >> i) & 1u) ? 0u : 1u, 0};
        platform::current().graphics->stretchBlt(view.surface, cardPlace(i, cardsTop_), graphics.sheetSurface,
                                                 sheetCellFor(slot, sources_.cardBack()));
    }
    painter_->draw(view, margin, resultTop, result);
}

void PracticeWindow::canvasClicked(int partId, int x, int y) {
    if (partId != DealCanvas || !painter_) return;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const platform::Rect r = cardPlace(i, cardsTop_);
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
