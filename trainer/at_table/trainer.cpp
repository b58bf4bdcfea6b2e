// The trainer at the table: the composition of its parts, and the shell's way in.
#include "trainer/at_table/trainer.h"

#include <chrono>
#include <utility>

#include "engine/machines.h"
#include "platform/platform.h"
#include "play/play_control.h"
#include "trainer/analysis/hold_naming.h"
#include "trainer/at_table/advice_choice.h"
#include "trainer/at_table/advice_words.h"
#include "trainer/at_table/strategy_check.h"
#include "trainer/at_table/table_trainer.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/review/reviewed_mistakes.h"
#include "trainer/session/mistake_rule.h"
#include "trainer/views/desktop.h"

namespace zarvik {

using namespace trainer;

namespace trainer {

namespace {

// Holds null until startTrainer() fills it and again after stopTrainer(), so users of
// tableTrainer() must check for null.
std::unique_ptr<TableTrainer>& theTrainer() {
    static std::unique_ptr<TableTrainer> instance;
    return instance;
}

TrainerAnnouncer& announcer() {
    static TrainerAnnouncer say;
    return say;
}
// The deal whose best hold was last said, so that each deal's is said once.
std::optional<DealKey>& announcedDeal() {
    // While empty it differs from every deal's key, so the next deal is announced whatever its
    // cards.
    static std::optional<DealKey> deal;
    return deal;
}

NamedHold namedHold(const MistakeEntry& e, HoldMask hold) { return NamedHold{e.variation, e.coins, e.meter, e.cards, hold}; }

}  // namespace

// The windows receive functions instead of values, so they read the settings, session and table as
// they are when asked. These functions hold `this`, which is why the trainer must stay at one
// address. Members are built in the header's order, so the windows come after the parts they read.
TableTrainer::TableTrainer(const TrainerSettings& loaded)
    : settings(loaded),
      review(ReviewWindow::Sources{
          [this]() -> const Session& { return session; }, [this] { return settings.textPercent(); }, lineNamer(),
          lineOrKindNamer(), [] { return readMistakeRecord(); },
          [this] { return std::pair{keeper.recording(), keeper.recordStatus()}; },
          [this](const MistakeEntry& e) { practice.open(PracticeSource::MyMistakes, e); }, cardRowSource()}),
      practice(
          PracticeWindow::Sources{
              [this] {
                  const MachineKey m = watch.machine();
                  // Only the machine's fields are filled in here; the cards stay at their defaults
                  // because this key describes a machine and not a deal.
                  return std::pair{DealKey{m.variation, m.coins, m.meter, {}, m.progressive}, watch.table().denomination};
              },
              [this] { return sessionMistakesToPractise(); }, [] { return readMistakeRecord(); },
              [this] { return settings.textPercent(); }, [this] { return watch.table().cardBack; }, lineNamer(),
              [this] { return analyses.chartFor(watch.machine().variation, watch.machine().coins); },
              practiceProgressFileName, cardRowSource()},
          std::make_unique<PracticeDealer>()),
      chartWindow({[this] { return settings.textPercent(); }, cardRowSource(), [this] { return settings.chartTier; },
                   [this](strategy::ChartTier tier) { chooseChartTier(tier); }}),
      bankrollWindow({[this] { return settings.textPercent(); }, [this] { return settings.bankroll; },
                      [this](const BankrollInputs& inputs) { settings.bankroll = inputs; }, [this] { saveSettings(*this); },
                      cardRowSource()}) {
    // The analyses start at the Basic tier, so the loaded choice must reach them before the first
    // chart is requested.
    analyses.chooseTier(settings.chartTier);
    keeper.recorded = [this](const MistakeEntry& entry) { review.mistakeRecorded(entry); };
    panel.holdClicked = [this](HoldMask hold) { markHold(hold); };
    analyses.chartCame = [this] {
        review.refresh();
        practice.tableChartChanged();
    };
    chartPage.tier = [this] { return settings.chartTier; };
    chartPage.chooseTier = [this](strategy::ChartTier tier) { chooseChartTier(tier); };
    // The window is opened first because refresh() fills it only when isOpen() is true.
    chartPage.openWindow = [this] {
        chartWindow.open();
        refresh();
    };
}

TableTrainer::~TableTrainer() = default;

std::function<platform::Rect()> TableTrainer::cardRowSource() const {
    // The row is looked up at each call, so a window placed later follows the table's latest
    // setting.
    return [this] { return watch.table().cardRow; };
}

// A mistake's hold by the line its record keeps, else by today's chart.
HoldNamer TableTrainer::lineNamer() const {
    return [this](const MistakeEntry& e, HoldMask hold) {
        // Line number 0 records that the hold was on no line, which is said as such and not looked
        // up in today's chart.
        if (const RecordedLine* kept = recordedLineOf(e, hold))
            return kept->number == 0 ? std::string(notOnTheChart) : LineRef{e.lines->section, kept->number, kept->name}.text();
        return lineText(analyses.chartFor(e.variation, e.coins).get(), namedHold(e, hold));
    };
}

HoldNamer TableTrainer::lineOrKindNamer() const {
    return [this](const MistakeEntry& e, HoldMask hold) {
        // Unlike lineNamer(), a recorded number 0 falls through here, so the hold is named by
        // today's chart or by its kind.
        if (const RecordedLine* kept = recordedLineOf(e, hold); kept != nullptr && kept->number != 0) return kept->name;
        return lineOrKind(analyses.chartFor(e.variation, e.coins).get(), namedHold(e, hold));
    };
}

// ---- What play announces ---------------------------------------------------------------

void TableTrainer::tableChanged(const TableSetting& table) {
    // The watch is told first, because machineOnTable() and refresh() both read the machine from
    // it.
    watch.tableChanged(table);
    if (active()) analyses.buildTablesAhead(table.variation);
    bankrollWindow.follow(machineOnTable());
    refresh();
}

void TableTrainer::dealt(const DealtHand& hand) {
    watch.dealt(hand);
    // The key has a value here, as the watch has just stored the deal. Making the job also clears
    // the last deal's result from the advice.
    analyses.newDeal(*watch.dealKey());
    // With nothing active the job stays unrun, until startWantedWork() or a checked press calls
    // for it.
    if (active()) analyses.run(analyses.dealJob());
}

void TableTrainer::beforeLastReveal() {
    // The deal's advice comes with its last face, not before.
    const bool dealShown = watch.moment() == Moment::Dealing;
    // The moment was read beforehand because this call moves Dealing on to Marking. The last
    // reveal of a draw or double-up therefore causes no refresh.
    watch.beforeLastReveal();
    if (dealShown) refresh();
}

void TableTrainer::markingChanged(std::uint32_t kept) {
    watch.markingChanged(kept);
    refresh();
}

void TableTrainer::drawn(std::uint32_t held, std::uint32_t won) {
    watch.drawn(held);
    const auto& deal = watch.deal();
    // A draw without a known deal still moves the watch to Drawn, but nothing is entered in the
    // session.
    if (!deal || !analyses.dealJob()) return;
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    // The deal's own chart, where it is made, names the lines a mistake keeps.
    auto chart = analyses.chartFor(deal->variation, deal->coins);
    // chartFor() ignores the meter, so its chart may belong to another band; such a chart must not
    // name this deal's lines.
    if (chart && !isChartOfDeal(*chart, *watch.dealKey())) chart.reset();
    session.drawn(*watch.dealKey(), deal->denomination, held, won, now, std::move(chart));
    keeper.waitFor(analyses.dealJob());
    // Settling is tried here because a job that has already finished gets no completion from
    // run(), and so no resultCame() for this game. An unfinished one is settled when its result
    // comes in.
    if (keeper.settleFinished()) review.sessionChanged();
    if (active()) analyses.run(analyses.dealJob());
    refresh();
}

void TableTrainer::doubleOffered(std::uint32_t win, std::uint32_t cap) {
    watch.doubleOffered(win, cap);
    refresh();
}

void TableTrainer::doubleDealt(CardCode dealer) {
    watch.doubleDealt(dealer);
    refresh();
}

void TableTrainer::doubleResolved(DoubleOutcome, std::uint32_t win) {
    watch.doubleResolved(win);
    refresh();
}

void TableTrainer::gameEnded(std::uint32_t paid) {
    watch.gameEnded();
    // The payment is entered before the review is told, so that it reads the finished game.
    session.ended(paid);
    refresh();
    review.sessionChanged();
}

// ---- What the trainer does with it ---------------------------------------------------------

void TableTrainer::chooseChartTier(strategy::ChartTier tier) {
    // Choosing the current tier again writes no settings and redraws nothing.
    if (tier == settings.chartTier) return;
    settings.chartTier = tier;
    analyses.chooseTier(tier);
    saveSettings(*this);
    refresh();
    review.refresh();  // its lines are named by the tier's chart
}

void TableTrainer::showAdvice() {
    // The panel must be shown first, since its fitted text size reads 0 until then and the room
    // for the chart depends on it. Removing the page before perhaps adding it lets this be called
    // again after a change of size.
    panel.show(settings.textPercent());
    chartPage.remove();
    if (chartWindowHasNoRoomBeside(panel.width(), panel.percent())) chartPage.add(panel.percent());
}

bool TableTrainer::active() const {
    // Any one of these is enough to keep the analyses running; an open chart window or practice
    // window alone is not.
    return panel.shown() || settings.warnBeforeMistake || keeper.recording() || review.isOpen();
}

void TableTrainer::startWantedWork() {
    if (!active()) return;
    analyses.buildTablesAhead(watch.table().variation);
    // Jobs that have finished are passed over by run(), so this can be called after any change of
    // settings without repeating work.
    if (const auto& job = analyses.dealJob()) analyses.run(job);
    for (const auto& job : keeper.waitingJobs()) analyses.run(job);
}

void TableTrainer::resultCame() {
    // Waiting games are settled before the refresh, whichever kind of result came in.
    if (keeper.settleFinished()) review.sessionChanged();
    refresh();
}

bool TableTrainer::allowsPress(ButtonId button) {
    // Only a press during Marking can be questioned; in other moments, or with the warning off, it
    // passes without touching the analysis.
    if (!settings.warnBeforeMistake || watch.moment() != Moment::Marking || !analyses.dealJob()) return true;
    const auto drawn = holdDrawnBy(button);
    if (!drawn) return true;
    // Unlike run(), this works the answer out on the table's thread if it is not there yet, so the
    // press may wait for it.
    const DealAnalysis* analysis = analyses.dealJob()->ensure();  // the press needs the answer
    // Without an analysis, as when the variation's game could not be prepared, the press goes
    // through unquestioned.
    if (analysis == nullptr || !warnsBeforeDraw(analysis->shortfall(*drawn), settings.warnAbove())) return true;
    // Set before the refresh so that the panel can show the questioned hold while the box is up.
    // It is cleared again whatever the answer, or the advice would keep treating the hold as in
    // question.
    asking_ = *drawn;
    refresh();
    // The box waits for the player, so its words are said as it appears, not after the press.
    const auto tell = [](std::string words) {
        if (announcer()) announcer()(std::move(words), true);
    };
    const bool anyway = drawAnyway(*analysis, *drawn, centsPerCoin(watch.deal()->denomination), watch.table().cardRow,
                                   analyses.readingOf(*analysis), tell);
    asking_.reset();
    refresh();
    return anyway;
}

void TableTrainer::markHold(HoldMask hold) {
    // Outside Marking the cards are not the player's to mark, so a click on a listed hold does
    // nothing.
    if (watch.moment() != Moment::Marking) return;
    // The exclusive or leaves a 1 for each card whose state must change. With hold 00011 and
    // marking 00110 the difference is 00101, so cards 0 and 2 are toggled and card 1 stays kept. A
    // hold that is already marked toggles nothing.
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (((hold ^ watch.marking()) >> i) & 1u) onToggleCard(i);
}

std::vector<MistakeEntry> TableTrainer::sessionMistakesToPractise() {
    // Games still waiting for their analysis are settled first, or their mistakes would be absent
    // from the drill.
    keeper.settleAll();
    std::vector<MistakeEntry> mistakes;
    for (const ReviewedMistake& m : sessionMistakes(session.games())) mistakes.push_back(m.entry);
    return mistakes;
}

void TableTrainer::refresh() {
    const MachineKey machine = watch.machine();
    const bool chartWanted = chartWindow.isOpen() || panel.shown() || review.isOpen() || practice.isOpen();
    // This asks at every refresh; wantChart() returns at once when the right chart is there or on
    // its way. The chart read next may still be an earlier one made for another band of the meter.
    if (chartWanted) analyses.wantChart(machine);
    const auto chart = analyses.chartFor(machine.variation, machine.coins);
    if (chartWindow.isOpen()) chartWindow.show(machineOnTable(), chart);
    if (chartPage.shown()) chartPage.show(machineOnTable(), chart);
    // The announcement below is also skipped while the panel is hidden, so the best hold is spoken
    // only with the advice on show.
    if (!panel.shown()) return;
    const DealAnalysis* deal = analyses.deal();
    // The returns are passed as a function because asking for them starts a background job; that
    // happens only if the advice calls it.
    const auto shown = adviceFor(AdviceSources{watch, deal, deal ? analyses.readingOf(*deal) : nullptr, asking_,
                                               !settings.tiesAsOdds,
                                               [this, machine] { return analyses.returnsFor(machine); }});
    // When there is no advice to give, the panel keeps its last text.
    if (shown) panel.setText(shown->text, shown->holdOfLine);
    // A refresh follows every marking and result, so the stored key keeps the same deal from being
    // said again. It is set before speaking.
    if (deal != nullptr && watch.inDeal() && announcer() && announcedDeal() != deal->key) {
        announcedDeal() = deal->key;
        announcer()(bestHoldWords(*deal), false);
    }
}

Machine TableTrainer::machineOnTable() const {
    const MachineKey machine = watch.machine();
    return Machine{machine.variation, watch.table().denomination, machine.coins, machine.meter, machine.progressive,
                   std::nullopt};
}

TableTrainer* tableTrainer() { return theTrainer().get(); }

void saveSettings(TableTrainer& t) {
    // From the first save on, stopTrainer() writes the settings at exit too; settings never marked
    // as stored are left unwritten.
    t.settings.stored = true;
    saveTrainerSettings(t.settings);
}

}  // namespace trainer

void setTrainerAnnouncer(TrainerAnnouncer say) {
    announcer() = std::move(say);
    // Forgetting the last deal lets a newly set announcer hear the deal in play at the next
    // refresh.
    announcedDeal().reset();
}

void startTrainer() {
    // A session is one run of the program.
    const TrainerSettings settings = loadTrainerSettings();
    if (!desktopOffered()) return;
    auto& instance = theTrainer();
    // The trainer is in place before the menu marks, recording and advice are set up, so code that
    // reaches it through tableTrainer() finds it.
    instance = std::make_unique<TableTrainer>(settings);
    TableTrainer& t = *instance;
    platform::Window& window = *platform::current().window;
    if (t.settings.warnBeforeMistake) window.setMenuItemChecked(WarnBeforeMistakeCommand, true);
    if (t.settings.recordMistakes) {
        window.setMenuItemChecked(RecordMistakesCommand, true);
        t.keeper.startRecording();
    }
    if (t.settings.adviceWindow) {
        window.setMenuItemChecked(AdviceWindowCommand, true);
        t.showAdvice();
    }
    // Told the table's setting at once, the trainer builds what it needs for it.
    watchPlay(&t);
}

void stopTrainer() {
    // Play stops reporting before anything is taken down, so no event reaches a trainer that is
    // closing.
    watchPlay(nullptr);
    // The shared pointer is emptied first, so tableTrainer() gives null while the windows close;
    // the trainer itself lives until this function returns.
    auto t = std::exchange(theTrainer(), nullptr);
    if (!t) return;
    t->review.close();
    t->practice.close();
    t->chartWindow.close();
    t->bankrollWindow.close();
    // Saved after the windows have closed, so a change made to the settings up to then is
    // included.
    if (t->settings.stored) saveTrainerSettings(t->settings);
}

bool trainerAllowsPress(ButtonId button) {
    TableTrainer* t = tableTrainer();
    // Without a trainer every press is allowed.
    return t == nullptr || t->allowsPress(button);
}

}  // namespace zarvik
