// The strategy trainer at the table: it follows play's announcements, keeps the session,
// runs the analyses in the background and shows them on the advice panel.
#include "trainer/at_table/trainer.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/platform.h"
#include "trainer/views/desktop.h"
#include "play/play_control.h"
#include "play/play_events.h"
#include "trainer/analysis/analysis_job.h"
#include "trainer/analysis/hold_names.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/at_table/advice_panel.h"
#include "trainer/chart/chart_window.h"
#include "trainer/at_table/options_dialog.h"
#include "trainer/at_table/strategy_check.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/at_table/trainer_settings.h"
#include "trainer/practice/practice_window.h"
#include "trainer/review/review_window.h"
#include "trainer/session/mistake_record.h"
#include "trainer/session/session.h"
#include "trainer/text/advice_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/views/table_card_row.h"

namespace zarvik {

using namespace trainer;

namespace {

using DealJob = AnalysisJob<DealAnalysis>;
using ReturnJob = AnalysisJob<MachineReturns>;
using ChartJob = AnalysisJob<std::shared_ptr<const MachineChart>>;

std::uint32_t tableCents() { return centsPerCoin(state.table.denomination); }

// The coins the advice, the chart and the drill are for: the bet, or one before any is made.
std::uint32_t tableCoins() { return std::max<std::uint32_t>(tableBet(), 1); }

// The card row in client pixels: what the trainer's windows and boxes leave in sight.
platform::Rect tableCardRow() { return cardRowArea(static_cast<int>(state.table.cardRowY)); }

Machine tableMachine() {
    return Machine{state.table.variation, state.table.denomination, tableCoins(), state.record.progressiveMeter()};
}

DealKey keyOf(const DealtHand& hand) { return DealKey{hand.variation, hand.coins, hand.meterAtDraw, hand.cards}; }

HoldMask faceUpMask() {
    HoldMask kept = 0;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (state.slots[i].faceDown == 0) kept |= 1u << i;
    return kept;
}

void append(platform::StyledText& text, const platform::StyledText& more) {
    text.insert(text.end(), more.begin(), more.end());
}

// Over every practice of this run of the program.
PracticeScore practiceTotal;

class Trainer final : public PlayEvents, public std::enable_shared_from_this<Trainer> {
public:
    Trainer()
        : review(ReviewWindow::Sources{
              [this]() -> const Session& { return session; }, [this] { return settings.warnAbove(); },
              [this] { return settings.textPercent(); },
              [this](const MistakeEntry& e, HoldMask hold) { return names_.lineText(e.variation, e.coins, e.cards, hold); },
              [this](const MistakeEntry& e, HoldMask hold) {
                  return names_.lineOrKind(e.variation, e.coins, e.meter, e.cards, hold);
              },
              [] { return readMistakeRecord(); },
              [this] { return std::pair{settings.recordMistakes, recordStatus_}; },
              [this](const MistakeEntry& e) { practice.open(PracticeSource::MyMistakes, e); }, tableCardRow}),
          practice(
              PracticeWindow::Sources{
                  [] {
                      return std::pair{DealKey{state.table.variation, tableCoins(), state.record.progressiveMeter(), {}},
                                       state.table.denomination};
                  },
                  [this] { return mistakesToPractise(); }, [this] { return settings.textPercent(); },
                  [] { return state.table.cardBack; },
                  [this](const MistakeEntry& e, HoldMask hold) { return names_.lineText(e.variation, e.coins, e.cards, hold); },
                  [this] { return tableChart(); }, &practiceTotal, tableCardRow},
              std::make_unique<PracticeDealer>()),
          chartWindow([this] { return settings.textPercent(); }, tableCardRow) {}

    TrainerSettings settings;
    AdvicePanel panel;
    Session session;
    ReviewWindow review;
    PracticeWindow practice;
    ChartWindow chartWindow;

    // ---- What play announces --------------------------------------------------------
    void dealt(const DealtHand& hand) override {
        deal_ = hand;
        const DealKey key = keyOf(hand);
        dealJob_ = std::make_shared<DealJob>([key](std::stop_token) -> std::optional<DealAnalysis> {
            const auto game = preparedGame(key.variation);
            if (!game) return std::nullopt;
            return analyseDeal(*game, key);
        });
        revealing_ = true;
        inDeal_ = true;
        drawnHold_.reset();
        doubleUp_.reset();
        if (active()) run(dealJob_);
    }
    void beforeLastReveal() override {
        // The deal's advice comes with its last face, not before.
        if (!revealing_) return;
        revealing_ = false;
        refresh();
    }
    void markingChanged() override { refresh(); }
    void drawn(std::uint32_t held, std::uint32_t won) override {
        revealing_ = false;
        inDeal_ = false;
        if (!deal_ || !dealJob_) return;
        drawnHold_ = held;
        const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
        session.drawn(keyOf(*deal_), deal_->denomination, held, won, now);
        waiting_.push_back({session.games().size() - 1, dealJob_});
        settleFinished();
        if (active()) run(dealJob_);
        refresh();
    }
    void doubleOffered(std::uint32_t win, std::uint32_t cap) override {
        doubleUp_ = DoubleUpMoment{std::nullopt, {}, win, cap, tableCents()};
        refresh();
    }
    void doubleDealt(CardCode dealer) override {
        if (doubleUp_) doubleUp_->dealer = dealer;
        refresh();
    }
    void doubleResolved(DoubleOutcome, std::uint32_t win) override {
        if (doubleUp_) {
            doubleUp_->win = win;
            doubleUp_->dealer.reset();
        }
        refresh();
    }
    void gameEnded(std::uint32_t paid) override {
        session.ended(paid);
        doubleUp_.reset();
        refresh();
        review.refresh();
    }

    // ---- What the shell and the menu ask -----------------------------------------------
    bool allowsPress(ButtonId button) {
        if (!settings.warnBeforeMistake || state.table.gameState != Drawing || !dealJob_) return true;
        HoldMask drawn = 0;
        switch (button) {
            case BetButton: drawn = 0; break;  // "Reject all" draws five new cards
            case DealButton:
            case DealDrawButton: drawn = faceUpMask(); break;
            default: return true;
        }
        const DealAnalysis* analysis = dealJob_->ensure();  // the press needs the answer
        if (analysis == nullptr || !analysis->costsMoreThan(drawn, settings.warnAbove())) return true;
        asking_ = drawn;
        refresh();
        const bool anyway =
            drawAnyway(*analysis, drawn, tableCents(), tableCardRow(), readingOfDeal(*analysis));
        asking_.reset();
        refresh();
        return anyway;
    }

    void takeHint() {
        if (state.table.gameState != Drawing || !dealJob_) return;
        if (const DealAnalysis* analysis = dealJob_->ensure())
            markHold(listedOrder(*analysis, !settings.tiesAsOdds)[0].kept);
    }

    // The table's marking becomes `hold`, by the same clicks a player would make.
    void markHold(HoldMask hold) {
        if (state.table.gameState != Drawing) return;
        for (std::uint32_t i = 0; i < handSize; ++i)
            if (((hold >> i) & 1u) != ((faceUpMask() >> i) & 1u)) onToggleCard(i);
    }

    // Every game waiting for its figures gets them now.
    void settleAll() {
        for (auto& [index, job] : waiting_) job->ensure();
        settleFinished();
    }

    void showPanel() {
        panel.holdClicked = [this](HoldMask hold) { markHold(hold); };
        panel.show(settings.textPercent());
        buildTablesAhead();
        if (state.table.gameState == Drawing && dealJob_) run(dealJob_);
        refresh();
    }

    void warningChanged() {
        buildTablesAhead();
        if (settings.warnBeforeMistake && state.table.gameState == Drawing && dealJob_) run(dealJob_);
    }

    // The chart of the machine and bet on the table, while something shows its lines: made
    // again when the machine or the bet changes; a chart for another one is given up.
    void updateChart() {
        const bool wanted = chartWindow.isOpen() || panel.shown() || review.isOpen() || practice.isOpen();
        const std::uint32_t variation = state.table.variation;
        if (!wanted || variation >= variationCount || !desktopOffered()) return;
        const ChartKey key{variation, tableCoins(), state.record.progressiveMeter()};
        if (names_.chartFor(key.variation, key.coins) && !chartWindow.isOpen()) return;
        if (chartJob_ && chartKey_.variation == key.variation && chartKey_.coins == key.coins) return;
        if (chartJob_) chartJob_->cancel();
        chartKey_ = key;
        chartJob_ = std::make_shared<ChartJob>([key](std::stop_token stop) { return makeMachineChart(key, stop); });
        runInBackground(chartJob_, [job = chartJob_](Trainer& t) {
            if (!job->result()) return;
            t.names_.addChart(*job->result());
            t.reading_.reset();
            t.refresh();
            t.review.refresh();
        });
    }

    // The chart of the table's machine and bet, once made.
    std::shared_ptr<const MachineChart> tableChart() const {
        return names_.chartFor(state.table.variation, tableCoins());
    }

    // The chart's reading of the deal in play, worked out once for each deal and chart.
    const ChartReading* readingOfDeal(const DealAnalysis& analysis) {
        const auto chart = names_.chartFor(analysis.key.variation, analysis.key.coins);
        if (!chart) return nullptr;
        if (!reading_ || !(reading_->deal == analysis.key) || reading_->chart != chart)
            reading_ = DealReading{analysis.key, chart, readDeal(*chart, analysis.key)};
        return &reading_->reading;
    }

    // At start-up, with recording on: the record keeps its newest lines only.
    void startRecord() {
        if (settings.recordMistakes) recordStatus_ = trimMistakeRecord().status;
        if (recordStatus_ == MistakeRecordStatus::Missing) recordStatus_ = MistakeRecordStatus::Ok;
    }

    void recordingChanged() {
        if (settings.recordMistakes) {
            recordStatus_ = MistakeRecordStatus::Ok;
            for (auto& [index, job] : waiting_) run(job);
        }
        review.refresh();
    }

    // The record's mistakes and this session's, for the drill.
    std::vector<MistakeEntry> mistakesToPractise() {
        settleAll();
        std::vector<MistakeEntry> mistakes;
        const MistakeRecord record = readMistakeRecord();
        for (const ReviewedMistake& m : recordedMistakes(record.entries, settings.warnAbove())) mistakes.push_back(m.entry);
        for (const ReviewedMistake& m : sessionMistakes(session.games(), settings.warnAbove()))
            mistakes.push_back(m.entry);
        return mistakes;
    }

    void stop() {
        if (dealJob_) dealJob_->cancel();
        if (returnJob_) returnJob_->cancel();
        if (chartJob_) chartJob_->cancel();
    }

    // The variation's tables are built ahead of the first deal that needs them.
    void buildTablesAhead() {
        const std::uint32_t variation = state.table.variation;
        if (!active() || variation >= variationCount || preparedGameReady(variation) || building_[variation]) return;
        building_[variation] = true;
        std::weak_ptr<Trainer> self = weak_from_this();
        backgroundWork().run([variation] { preparedGame(variation); },
                                  [self, variation] {
                                      if (const auto t = self.lock()) {
                                          t->building_[variation] = false;
                                          t->refresh();
                                      }
                                  });
    }

    void refresh() {
        updateChart();
        if (chartWindow.isOpen()) chartWindow.show(tableMachine(), tableChart());
        if (!panel.shown() || revealing_ || state.table.variation >= variationCount) return;
        const std::uint32_t gameState = state.table.gameState;
        if (inDeal_ && dealJob_) {
            const DealAnalysis* analysis = dealJob_->result();
            if (analysis == nullptr) {
                panel.setText({platform::StyledLine("Working out the holds...")});
                return;
            }
            // Before the deal's last card is up, the marking is the whole deal, as it will be.
            const HoldMask marked = gameState == Drawing ? faceUpMask() : holdCount - 1;
            const DealAdvice advice = dealAdvice(*analysis, asking_.value_or(marked), style(), readingOfDeal(*analysis));
            panel.setText(advice.text, advice.holdOfLine);
            return;
        }
        platform::StyledText text;
        if (drawnHold_ && dealJob_) {
            if (const DealAnalysis* analysis = dealJob_->result()) {
                append(text, drawReview(*analysis, *drawnHold_, style(), readingOfDeal(*analysis)));
            } else {
                text.push_back(platform::StyledLine("Working out the last draw..."));
            }
            text.push_back(platform::StyledLine());
        }
        if (doubleUp_ && (gameState == DoubleOffer || gameState == DoublePick)) {
            DoubleUpMoment moment = *doubleUp_;
            const std::uint32_t deckSize = variations[state.table.variation].deckSize;
            moment.odds = moment.dealer ? doubleUpOddsAgainst(*moment.dealer, deckSize) : doubleUpOdds(deckSize);
            append(text, doubleUpAdvice(moment));
        } else {
            const Machine machine = tableMachine();
            append(text, betweenGames(machine, returnsFor(machine)));
        }
        panel.setText(text);
    }

private:
    // Whether analyses are worked out as play goes: for the advice, the warning, the record
    // or the review that follows the play.
    bool active() const {
        return panel.shown() || settings.warnBeforeMistake || settings.recordMistakes || review.isOpen();
    }

    AdviceStyle style() const { return AdviceStyle{state.table.denomination, settings.warnAbove(), !settings.tiesAsOdds}; }

    // Runs the job on a background thread; `then` follows on the table's thread, unless this
    // trainer has gone with its session meanwhile.
    template <typename Job>
    void runInBackground(const std::shared_ptr<Job>& job, std::function<void(Trainer&)> then) {
        if (job->finished() || !desktopOffered()) return;
        std::weak_ptr<Trainer> self = weak_from_this();
        backgroundWork().run([job] { job->ensure(); },
                                  [self, then = std::move(then)] {
                                      if (const auto t = self.lock()) then(*t);
                                  });
    }

    void run(const std::shared_ptr<DealJob>& job) {
        runInBackground(job, [](Trainer& t) {
            t.settleFinished();
            t.refresh();
        });
    }

    // The machine's returns, worked out in the background for the machine and bet shown;
    // a job for another bet or machine is given up.
    std::optional<MachineReturns> returnsFor(const Machine& machine) {
        const ReturnKey key{machine.variation, machine.coins, machine.meter};
        if (!returnJob_ || !(returnKey_ == key)) {
            if (returnJob_) returnJob_->cancel();
            returnKey_ = key;
            returnJob_ = std::make_shared<ReturnJob>([key](std::stop_token stop) { return computeMachineReturns(key, stop); });
            runInBackground(returnJob_, [](Trainer& t) { t.refresh(); });
        }
        if (const MachineReturns* returns = returnJob_->result()) return *returns;
        return std::nullopt;
    }

    // The counted games whose analyses have come in take their figures, and let go of them;
    // a mistake among them goes into the record when it is kept.
    void settleFinished() {
        bool settled = false;
        std::erase_if(waiting_, [&](const auto& entry) {
            if (!entry.second->finished()) return false;
            if (const DealAnalysis* analysis = entry.second->result()) {
                session.settle(entry.first, *analysis);
                settled = true;
                keepIfMistake(session.games()[entry.first]);
            }
            return true;
        });
        if (settled) review.refresh();
    }

    void keepIfMistake(const PlayedGame& game) {
        if (!settings.recordMistakes || !(game.cost().value_or(0) > settings.warnAbove())) return;
        if (recordStatus_ != MistakeRecordStatus::Ok) return;  // a record that cannot be kept is left alone
        recordStatus_ = appendMistake(recordedEntry(game));
        review.recordChanged();
    }

    std::optional<DealtHand> deal_;
    std::shared_ptr<DealJob> dealJob_;
    bool revealing_ = false;
    bool inDeal_ = false;  // from the deal to its draw
    std::optional<HoldMask> drawnHold_;
    std::optional<DoubleUpMoment> doubleUp_;
    std::optional<HoldMask> asking_;  // the hold the Strategy check asks about
    ReturnKey returnKey_;
    std::shared_ptr<ReturnJob> returnJob_;
    std::vector<std::pair<std::size_t, std::shared_ptr<DealJob>>> waiting_;  // session games and their analyses
    std::array<bool, variationCount> building_{};
    MistakeRecordStatus recordStatus_ = MistakeRecordStatus::Ok;
    HoldNames names_;
    ChartKey chartKey_;
    std::shared_ptr<ChartJob> chartJob_;
    struct DealReading {
        DealKey deal;
        std::shared_ptr<const MachineChart> chart;
        ChartReading reading;
    };
    std::optional<DealReading> reading_;
};

std::shared_ptr<Trainer>& theTrainer() {
    static std::shared_ptr<Trainer> instance;
    return instance;
}

void saveSettings(Trainer& t) {
    t.settings.stored = true;
    saveTrainerSettings(t.settings);
}

}  // namespace

void startTrainer() {
    // A session is one run of the program.
    theTrainer() = std::make_shared<Trainer>();
    Trainer& t = *theTrainer();
    t.settings = loadTrainerSettings();
    if (!desktopOffered()) return;
    watchPlay(&t);
    if (t.settings.warnBeforeMistake) {
        platform::current().window->setMenuItemChecked(WarnBeforeMistakeCommand, true);
        t.warningChanged();
    }
    if (t.settings.adviceWindow) {
        platform::current().window->setMenuItemChecked(AdviceWindowCommand, true);
        t.showPanel();
    }
    if (t.settings.recordMistakes) {
        platform::current().window->setMenuItemChecked(RecordMistakesCommand, true);
        t.startRecord();
        t.buildTablesAhead();
    }
}

void stopTrainer() {
    watchPlay(nullptr);
    const auto t = std::exchange(theTrainer(), nullptr);
    if (!t) return;
    t->stop();
    t->review.close();
    t->practice.close();
    t->chartWindow.close();
    if (t->settings.stored) saveTrainerSettings(t->settings);
}

bool trainerAllowsPress(ButtonId button) {
    const auto& t = theTrainer();
    return !t || !desktopOffered() || t->allowsPress(button);
}

void trainerAfterEvent() {
    if (const auto& t = theTrainer()) {
        t->buildTablesAhead();
        t->refresh();
    }
}

void toggleAdviceWindow() {
    const auto& t = theTrainer();
    if (!t || !desktopOffered()) return;
    t->settings.adviceWindow = !t->panel.shown();
    if (t->settings.adviceWindow) {
        t->showPanel();
    } else {
        t->panel.hide();
    }
    platform::current().window->setMenuItemChecked(AdviceWindowCommand, t->settings.adviceWindow);
    saveSettings(*t);
}

void toggleWarnBeforeMistake() {
    const auto& t = theTrainer();
    if (!t || !desktopOffered()) return;
    t->settings.warnBeforeMistake = !t->settings.warnBeforeMistake;
    platform::current().window->setMenuItemChecked(WarnBeforeMistakeCommand, t->settings.warnBeforeMistake);
    t->warningChanged();
    saveSettings(*t);
}

void takeHint() {
    if (const auto& t = theTrainer()) t->takeHint();
}

void showSessionReport() {
    const auto& t = theTrainer();
    if (!t || !desktopOffered()) return;
    t->settleAll();
    t->review.open();
}

void showStrategyChart() {
    const auto& t = theTrainer();
    if (!t || !desktopOffered()) return;
    t->chartWindow.open();
    t->refresh();
}

void openPractice() {
    const auto& t = theTrainer();
    if (!t || !desktopOffered()) return;
    t->buildTablesAhead();
    t->practice.open(t->mistakesToPractise().empty() ? PracticeSource::ThisMachine : PracticeSource::MyMistakes);
}

void toggleRecordMistakes() {
    const auto& t = theTrainer();
    if (!t || !desktopOffered()) return;
    t->settings.recordMistakes = !t->settings.recordMistakes;
    platform::current().window->setMenuItemChecked(RecordMistakesCommand, t->settings.recordMistakes);
    t->buildTablesAhead();
    t->recordingChanged();
    saveSettings(*t);
}

void showTrainerOptions() {
    const auto& t = theTrainer();
    if (!t) return;
    const auto chosen = runOptionsDialog(t->settings);
    if (!chosen) return;
    const bool resized = chosen->textSize != t->settings.textSize;
    t->settings = *chosen;
    if (resized && t->panel.shown()) t->showPanel();
    t->refresh();
    t->review.refresh();
    saveSettings(*t);
}

}  // namespace zarvik
