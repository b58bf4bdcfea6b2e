// The Trainer menu's commands, each on the trainer at the table.
#include "platform/platform.h"
#include "trainer/at_table/options_dialog.h"
#include "trainer/at_table/table_trainer.h"
#include "trainer/at_table/trainer.h"
#include "trainer/at_table/trainer_menu.h"
#include "trainer/text/advice_text.h"

namespace zarvik {

using namespace trainer;

namespace {

// The mark is set outright from the setting, not flipped, so menu and setting agree after every
// toggle.
void setChecked(int command, bool checked) { platform::current().window->setMenuItemChecked(command, checked); }

}  // namespace

// Like the other commands here, does nothing while tableTrainer() gives null.
void toggleAdviceWindow() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    // The new value comes from what is on screen, not from the stored flag: if the setting is on
    // but the panel is hidden, the command shows the panel and the setting stays on.
    t->settings.adviceWindow = !t->panel.shown();
    if (t->settings.adviceWindow) {
        t->showAdvice();
        t->startWantedWork();
        t->refresh();
    } else {
        t->panel.hide();
    }
    setChecked(AdviceWindowCommand, t->settings.adviceWindow);
    saveSettings(*t);
}

void toggleWarnBeforeMistake() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    t->settings.warnBeforeMistake = !t->settings.warnBeforeMistake;
    setChecked(WarnBeforeMistakeCommand, t->settings.warnBeforeMistake);
    t->startWantedWork();
    saveSettings(*t);
}

void takeHint() {
    TableTrainer* t = tableTrainer();
    // A hint needs both the marking stage and a job for the deal; the job test also guards the
    // dereference below.
    if (t == nullptr || t->watch.moment() != Moment::Marking || !t->analyses.dealJob()) return;
    // A null analysis leaves the player's marking as it is.
    if (const DealAnalysis* analysis = t->analyses.dealJob()->ensure())
        t->markHold(listedOrder(*analysis, !t->settings.tiesAsOdds)[0].kept);
}

void showStrategyChart() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    // Beside the advice where its window would cover the table; the page opens the window.
    // During a deal the page would hide the advice the player is reading, so the window
    // opens instead, keeping the cards in sight.
    if (t->chartPage.shown() && t->watch.moment() == Moment::BetweenGames) {
        t->chartPage.bringToFront();
    } else {
        t->chartWindow.open();
    }
    t->refresh();
}

void showBankroll() {
    // If the window is already open, this raises it and has it follow the machine now on the
    // table.
    if (TableTrainer* t = tableTrainer()) t->bankrollWindow.open(t->machineOnTable());
}

void showSessionReport() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    t->keeper.settleAll();
    t->review.open();
    t->startWantedWork();
}

void openPractice() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    // Only the variation is passed on; coins and denomination play no part in this request.
    t->analyses.buildTablesAhead(t->watch.table().variation);
    t->practice.openOnMistakesFirst();
    t->refresh();
}

void toggleRecordMistakes() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    t->settings.recordMistakes = !t->settings.recordMistakes;
    setChecked(RecordMistakesCommand, t->settings.recordMistakes);
    // The keeper is told separately, as changing the setting alone does not reach it here.
    t->keeper.setRecording(t->settings.recordMistakes);
    t->startWantedWork();
    t->review.refresh();
    saveSettings(*t);
}

void showTrainerOptions() {
    TableTrainer* t = tableTrainer();
    if (t == nullptr) return;
    const auto chosen = runOptionsDialog(t->settings);
    // A dialog that returns nothing leaves the settings untouched and unsaved.
    if (!chosen) return;
    // Compared before the assignment below, after which both sizes would be equal and no change
    // would be seen.
    const bool resized = chosen->textSize != t->settings.textSize;
    // Replaces the whole struct, so the dialog's result must also carry the settings it does not
    // offer, or they are reset.
    t->settings = *chosen;
    // A hidden panel stays hidden when the text size changes.
    if (resized && t->panel.shown()) t->showAdvice();
    t->refresh();
    t->review.refresh();
    saveSettings(*t);
}

}  // namespace zarvik
