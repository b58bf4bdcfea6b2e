// The strategy trainer at the table: the advice window, the warning before a costly
// draw, the hint and the session report. It watches play from outside and acts only
// through play control's own entry points; with its options off it changes nothing.
#pragma once

#include "presentation/buttons.h"

namespace zarvik {

// After the main window is shown: starts a new session, reads the settings and reopens
// the advice window.
void startTrainer();
// At shut-down: keeps where the advice window stood and closes it.
void stopTrainer();

void toggleAdviceWindow();
void toggleWarnBeforeMistake();
// In Drawing only: the table's marking becomes the best hold, by clicks on the cards.
void takeHint();
void showSessionReport();

// Asked before a press of a button is carried out: false when the press is a draw that
// the player called off at the warning. Nothing of the press has happened then.
bool trainerAllowsPress(ButtonId button);
// After each event of play has been handled: counts draws and updates the advice.
void trainerAfterEvent();

}  // namespace zarvik
