// The strategy trainer at the table: the advice window, the warning before a costly
// draw, the hint and the session report.
#include "trainer/trainer.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "platform/platform.h"
#include "play/play_control.h"
#include "play/standard_play.h"
#include "presentation/card_row.h"
#include "strategy/game_return.h"
#include "trainer/advice_text.h"
#include "trainer/double_up_odds.h"
#include "trainer/prepared_games.h"
#include "trainer/session.h"
#include "trainer/trainer_commands.h"
#include "trainer/trainer_settings.h"

namespace zarvik {

using namespace trainer;

namespace {

constexpr std::string_view windowTitle = "Zarvik trainer";

// One deal's analysis, worked out once by whichever thread needs it first; a second
// thread that needs it waits for the first.
struct DealJob {
    explicit DealJob(const DealKey& dealKey) : key(dealKey) {}
    void ensure() {
        std::call_once(once, [this] {
            result = analyseDeal(*preparedGame(key.variation), key);
            finished = true;
        });
    }
    const DealKey key;
    std::once_flag once;
    std::optional<DealAnalysis> result;
    std::atomic<bool> finished{false};
};

struct ReturnKey {
    std::uint32_t variation = 0, coins = 0, meter = 0;
    friend bool operator==(const ReturnKey&, const ReturnKey&) = default;
};

struct ReturnJob {
    explicit ReturnJob(const ReturnKey& returnKey) : key(returnKey) {}
    void ensure() {
        std::call_once(once, [this] {
            const auto game = preparedGame(key.variation);
            atBet = strategy::computeReturn(*game, key.coins, key.meter).returnFraction;
            atFive = key.coins == maxCoins ? atBet : strategy::computeReturn(*game, maxCoins, key.meter).returnFraction;
            finished = true;
        });
    }
    const ReturnKey key;
    std::once_flag once;
    double atBet = 0, atFive = 0;
    std::atomic<bool> finished{false};
};

struct CountedGame {
    SessionGame game;
    std::shared_ptr<DealJob> job;
};

struct Trainer {
    TrainerSettings settings;
    bool windowOpen = false;
    std::shared_ptr<DealJob> deal;      // the game in Drawing, or the one drawn last
    std::optional<HoldMask> drawnHold;  // set at the draw of `deal`
    std::shared_ptr<ReturnJob> returns;
    std::vector<CountedGame> session;
    // What the last event left on the table.
    std::uint32_t lastState = Idle;
    std::array<CardCode, handSize> lastDealtCards{};
    // Within one press from Idle: a card back was seen before a blocking sound.
    bool sawBacks = false;
    std::string shownText;
    std::array<bool, variationCount> tablesAsked{};  // a build of the variation's tables was started
};

Trainer& theTrainer() {
    static Trainer instance;
    return instance;
}

platform::DesktopExtras* extras() { return platform::current().extras; }

bool casino() { return isOn(state.table.casinoMode); }
std::uint32_t coinsBet() { return casino() ? state.record.coinsIn() : state.table.betSize + 1; }
std::uint32_t cents() { return centsPerCoin(state.table.denomination); }

std::array<CardCode, handSize> tableCards() {
    std::array<CardCode, handSize> cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = state.slots[i].card;
    return cards;
}

HoldMask faceUpMask() {
    HoldMask kept = 0;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (state.slots[i].faceDown == 0) kept |= 1u << i;
    return kept;
}

bool adviceActive() { return theTrainer().windowOpen || theTrainer().settings.warnBeforeMistake; }

// Only a variation of the table can be analysed; a damaged one is left alone.
bool analysable() { return state.table.variation < variationCount; }

// A counted game keeps its analysis only until its two figures are taken from it.
void takeFigures(CountedGame& counted) {
    if (counted.game.bestPay || !counted.job) return;
    counted.job->ensure();
    counted.game.bestPay = counted.job->result->best().expectedPay();
    counted.game.heldPay = counted.job->result->of(counted.game.held).expectedPay();
    counted.job.reset();
}

void refresh();

// The variation's tables are built ahead of the first deal that needs them.
void buildTablesAhead() {
    Trainer& t = theTrainer();
    const std::uint32_t variation = state.table.variation;
    if (!adviceActive() || extras() == nullptr || variation >= variationCount || t.tablesAsked[variation] ||
        preparedGameReady(variation))
        return;
    t.tablesAsked[variation] = true;
    extras()->runInBackground([variation] { preparedGame(variation); }, [] {});
}

void runInBackground(const std::shared_ptr<DealJob>& job) {
    if (extras() == nullptr || job->finished) return;
    extras()->runInBackground([job] { job->ensure(); }, [] { refresh(); });
}

// The deal on the table in Drawing, as its draw will be paid.
DealKey drawingKey() {
    return DealKey{state.table.variation, coinsBet(), state.record.progressiveMeter(), tableCards()};
}

void useDeal(const DealKey& key) {
    Trainer& t = theTrainer();
    if (!t.deal || !(t.deal->key == key)) {
        t.deal = std::make_shared<DealJob>(key);
        t.drawnHold.reset();
    }
    if (adviceActive()) runInBackground(t.deal);
}

std::string returnsText() {
    Trainer& t = theTrainer();
    const ReturnKey key{state.table.variation, std::max<std::uint32_t>(coinsBet(), 1), state.record.progressiveMeter()};
    if (key.variation >= variationCount) return {};
    if (!t.returns || !(t.returns->key == key)) {
        t.returns = std::make_shared<ReturnJob>(key);
        const auto job = t.returns;
        if (extras() != nullptr) extras()->runInBackground([job] { job->ensure(); }, [] { refresh(); });
    }
    MachineReturns shown{key.variation, key.coins, key.meter, std::nullopt, std::nullopt};
    if (t.returns->finished) {
        shown.atBet = t.returns->atBet;
        shown.atFiveCoins = t.returns->atFive;
    }
    return betweenGamesText(shown);
}

std::string adviceText() {
    Trainer& t = theTrainer();
    const std::uint32_t gameState = state.table.gameState;
    const bool analysed = t.deal && t.deal->finished;
    if (gameState == Drawing) {
        if (!analysed) return "Working out the holds...\n";
        return dealAdviceText(*t.deal->result, faceUpMask(), cents());
    }
    std::string text;
    if (t.drawnHold) {
        text += analysed ? drawReviewText(*t.deal->result, *t.drawnHold, cents()) : "Working out the last draw...\n";
        text += "\n";
    }
    if (gameState == DoubleOffer || gameState == DoublePick) {
        const std::uint32_t deckSize = state.table.variation < variationCount
                                           ? variations[state.table.variation].deckSize
                                           : 52;
        text += doubleOfferText(doubleUpOdds(deckSize), state.record.winAmount(), winCap(), cents());
    } else {
        text += returnsText();
    }
    return text;
}

void refresh() {
    Trainer& t = theTrainer();
    if (!t.windowOpen || extras() == nullptr) return;
    std::string text = adviceText();
    if (text == t.shownText) return;
    t.shownText = std::move(text);
    extras()->setToolWindowText(t.shownText);
}

// The deal being turned up, as its draw will be paid. The standard deal feeds the meter
// after its cards are shown; the draw will find it fed.
DealKey dealtKey() {
    const std::uint32_t meter =
        casino() ? state.record.progressiveMeter() : saturatingAdd(state.record.progressiveMeter(), coinsBet());
    return DealKey{state.table.variation, coinsBet(), meter, tableCards()};
}

// Right before a blocking sound. The dealt cards are known while their backs still show,
// so the analysis starts then on a worker; by the sound of the last face it is normally
// done and is put on screen at once, while the sound plays.
void beforeBlocking() {
    Trainer& t = theTrainer();
    if (!t.windowOpen || t.lastState != Idle || !analysable()) return;
    if (faceUpMask() != holdCount - 1) {
        if (!t.sawBacks && preparedGameReady(state.table.variation)) useDeal(dealtKey());
        t.sawBacks = true;
        return;
    }
    if (!t.sawBacks || !preparedGameReady(state.table.variation)) return;
    t.sawBacks = false;
    const DealKey key = dealtKey();
    if (!t.deal || !(t.deal->key == key)) {
        t.deal = std::make_shared<DealJob>(key);
        t.drawnHold.reset();
    }
    t.deal->ensure();  // waits only if the worker has not finished
    t.shownText = dealAdviceText(*t.deal->result, faceUpMask(), cents());
    extras()->setToolWindowText(t.shownText);
}

void saveSettings() {
    Trainer& t = theTrainer();
    t.settings.stored = true;
    saveTrainerSettings(t.settings);
}

void openWindow() {
    Trainer& t = theTrainer();
    if (extras() == nullptr) return;
    extras()->openToolWindow(windowTitle, t.settings.windowPosition, AdviceWindowCommand);
    t.windowOpen = true;
    t.shownText.clear();
    if (state.table.gameState == Drawing && analysable()) useDeal(drawingKey());
    refresh();
}

void closeWindow() {
    Trainer& t = theTrainer();
    if (!t.windowOpen || extras() == nullptr) return;
    if (const auto at = extras()->toolWindowPosition()) t.settings.windowPosition = *at;
    extras()->closeToolWindow();
    t.windowOpen = false;
}

// The analysis of the deal in Drawing, waiting for it when it is not ready.
const DealAnalysis& drawingAnalysis() {
    useDeal(drawingKey());
    theTrainer().deal->ensure();
    return *theTrainer().deal->result;
}

}  // namespace

void startTrainer() {
    // A session is one run of the program.
    theTrainer() = Trainer{};
    Trainer& t = theTrainer();
    t.settings = loadTrainerSettings();
    if (extras() == nullptr) return;
    extras()->setBeforeBlocking(beforeBlocking);
    if (t.settings.warnBeforeMistake) {
        extras()->setMenuItemChecked(WarnBeforeMistakeCommand, true);
        buildTablesAhead();
    }
    if (t.settings.adviceWindow) {
        extras()->setMenuItemChecked(AdviceWindowCommand, true);
        openWindow();
    }
}

void stopTrainer() {
    Trainer& t = theTrainer();
    closeWindow();
    if (extras() != nullptr) extras()->setBeforeBlocking({});
    if (t.settings.stored) saveTrainerSettings(t.settings);
}

void toggleAdviceWindow() {
    Trainer& t = theTrainer();
    if (extras() == nullptr) return;
    t.settings.adviceWindow = !t.windowOpen;
    if (t.settings.adviceWindow) {
        openWindow();
    } else {
        closeWindow();
    }
    extras()->setMenuItemChecked(AdviceWindowCommand, t.settings.adviceWindow);
    saveSettings();
}

void toggleWarnBeforeMistake() {
    Trainer& t = theTrainer();
    t.settings.warnBeforeMistake = !t.settings.warnBeforeMistake;
    if (extras() != nullptr) extras()->setMenuItemChecked(WarnBeforeMistakeCommand, t.settings.warnBeforeMistake);
    if (state.table.gameState == Drawing && adviceActive() && analysable()) useDeal(drawingKey());
    saveSettings();
}

void takeHint() {
    if (state.table.gameState != Drawing || !analysable()) return;
    const HoldMask best = drawingAnalysis().best().kept;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        const std::uint32_t wantFaceDown = ((best >> i) & 1u) ? 0 : 1;
        if (state.slots[i].faceDown == wantFaceDown) continue;
        // A click in the middle of the card, exactly as the player's own.
        onTableClick(static_cast<std::uint16_t>(cardX[i] + cardWidth / 2),
                     static_cast<std::uint16_t>(state.table.cardRowY + cardHeight / 2));
    }
}

void showSessionReport() {
    Trainer& t = theTrainer();
    for (CountedGame& counted : t.session) takeFigures(counted);
    std::vector<SessionGame> games;
    games.reserve(t.session.size());
    for (const CountedGame& counted : t.session) games.push_back(counted.game);
    platform::current().window->messageBox(sessionReportText(sessionFigures(games)), "Session report",
                                           platform::MessageIcon::Information, platform::Modality::Application);
}

bool trainerAllowsPress(ButtonId button) {
    Trainer& t = theTrainer();
    if (!t.settings.warnBeforeMistake || state.table.gameState != Drawing || extras() == nullptr || !analysable())
        return true;
    HoldMask drawn = 0;
    switch (button) {
        case BetButton: drawn = 0; break;  // "Reject all" draws five new cards
        case DealButton:
        case DealDrawButton: drawn = faceUpMask(); break;
        default: return true;
    }
    const DealAnalysis& analysis = drawingAnalysis();
    if (!analysis.isMistake(drawn)) return true;
    return extras()->askQuestion(warningText(analysis, drawn), "Strategy check", "Draw anyway", "Change hold") == 0;
}

void trainerAfterEvent() {
    Trainer& t = theTrainer();
    t.sawBacks = false;
    if (!analysable()) return;
    const std::uint32_t gameState = state.table.gameState;
    // The games counted earlier whose analysis has come in give up their tables.
    for (auto it = t.session.rbegin(); it != t.session.rend() && it->job; ++it)
        if (it->job->finished) takeFigures(*it);
    buildTablesAhead();
    if (gameState == Drawing) {
        useDeal(drawingKey());
        t.lastDealtCards = tableCards();
    } else if (t.lastState == Drawing && t.deal) {
        // The draw replaced the discarded cards by cards of the deck; the rest stayed.
        HoldMask held = 0;
        for (std::uint32_t i = 0; i < handSize; ++i)
            if (state.slots[i].card == t.lastDealtCards[i]) held |= 1u << i;
        t.drawnHold = held;
        SessionGame game;
        game.deal = t.deal->key;
        game.held = held;
        game.coinsWon = state.record.winAmount();
        game.centsPerCoin = cents();
        t.session.push_back({game, t.deal});
        if (t.windowOpen) runInBackground(t.deal);
    }
    t.lastState = gameState;
    refresh();
}

}  // namespace zarvik
