// The trainer at the table put together: its parts, the play events it hands to them, and
// the presses it may call off. The shell reaches it through trainer.h, the menu through
// trainer_commands.cpp.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "play/play_events.h"
#include "presentation/buttons.h"
#include "trainer/at_table/advice_panel.h"
#include "trainer/at_table/table_analyses.h"
#include "trainer/at_table/table_watch.h"
#include "trainer/at_table/trainer_settings.h"
#include "trainer/bankroll/bankroll_window.h"
#include "trainer/chart/chart_page.h"
#include "trainer/chart/chart_window.h"
#include "trainer/practice/practice_window.h"
#include "trainer/review/review_window.h"
#include "trainer/session/mistake_keeper.h"
#include "trainer/session/session.h"

namespace zarvik::trainer {

class TableTrainer final : public PlayEvents {
public:
    explicit TableTrainer(const TrainerSettings& loaded);
    ~TableTrainer() override;
    TableTrainer(const TableTrainer&) = delete;
    TableTrainer& operator=(const TableTrainer&) = delete;

    void tableChanged(const TableSetting& table) override;
    void dealt(const DealtHand& hand) override;
    void beforeLastReveal() override;
    void markingChanged(std::uint32_t kept) override;
    void drawn(std::uint32_t held, std::uint32_t won) override;
    void doubleOffered(std::uint32_t win, std::uint32_t cap) override;
    void doubleDealt(CardCode dealer) override;
    void doubleResolved(DoubleOutcome outcome, std::uint32_t win) override;
    void gameEnded(std::uint32_t paid) override;

    // False when the press is a draw that the player called off at the Strategy check.
    bool allowsPress(ButtonId button);
    // The table's marking becomes `hold`, by the clicks a player would make.
    void markHold(HoldMask hold);
    // Shows the advice beside the table at the text size chosen, with the chart on a page next
    // to it where the screen has no room for the chart's window beside them.
    void showAdvice();
    // The charts of the tier are shown and name the holds from now on, and the choice is kept.
    void chooseChartTier(strategy::ChartTier tier);
    // Whether analyses are worked out as play goes: for the advice, the warning, the record,
    // or the review that follows the play.
    bool active() const;
    // The analyses wanted now are started: the deal's, the games' waiting to be settled, the
    // variation's tables.
    void startWantedWork();
    // The panel and the open windows show what is known now.
    void refresh();
    // This session's mistakes, for the drill, which reads the record's itself.
    std::vector<MistakeEntry> sessionMistakesToPractise();
    // The machine, bet and meter on the table.
    Machine machineOnTable() const;

    TrainerSettings settings;
    TableWatch watch;
    Session session;
    MistakeKeeper keeper{session};
    TableAnalyses analyses{[this] { resultCame(); }};
    AdvicePanel panel;
    ReviewWindow review;
    PracticeWindow practice;
    ChartWindow chartWindow;
    ChartPage chartPage;
    BankrollWindow bankrollWindow;

private:
    void resultCame();
    // The card row of the table as play last told it, which the trainer's windows keep in sight.
    std::function<platform::Rect()> cardRowSource() const;
    HoldNamer lineNamer() const;
    HoldNamer lineOrKindNamer() const;

    std::optional<HoldMask> asking_;  // the hold the Strategy check asks about
};

// The trainer of this run of the program; null before startTrainer or without the desktop's additions.
TableTrainer* tableTrainer();
// The settings, kept in zarvik.ini from now on.
void saveSettings(TableTrainer& trainer);

}  // namespace zarvik::trainer
