// The strategy trainer at the table, as the shell sees it: started with the window, asked
// before a press, and the commands of its menu. It learns what play does from play's own
// announcements and acts on the table only through play's entry points; with its options
// off it changes nothing.
#pragma once

#include <functional>
#include <string>

#include "presentation/buttons.h"

namespace zarvik {

// After the main window is shown: a new session, the settings, the advice panel.
void startTrainer();
// At shut-down: the settings kept, background work given up.
void stopTrainer();

// Where the trainer's words for a screen reader go (the advice's best hold for each deal while
// the advice is shown, the strategy check as it appears); none, the default, says nothing.
// `atOnce` is set for words that cannot wait for the end of the event, as a question that
// waits for the player stands before it.
using TrainerAnnouncer = std::function<void(std::string text, bool atOnce)>;
void setTrainerAnnouncer(TrainerAnnouncer say);

// Asked before a press of a button is carried out: false when the press is a draw that
// the player called off at the Strategy check. Nothing of the press has happened then.
bool trainerAllowsPress(ButtonId button);

// The Trainer menu's commands.
void toggleAdviceWindow();
void toggleWarnBeforeMistake();
// In Drawing only: the table's marking becomes the best hold, card by card.
void takeHint();
// The strategy chart of the machine and bet on the table.
void showStrategyChart();
// How much money to bring, for the machine and bet on the table.
void showBankroll();
// The session review, a window that follows the play.
void showSessionReport();
// The practice drill: the player's mistakes first, where there are any.
void openPractice();
void toggleRecordMistakes();
void showTrainerOptions();

}  // namespace zarvik
