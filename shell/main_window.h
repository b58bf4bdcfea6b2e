// The main window: start-up and shut-down in their order, the two button sets,
// repainting, and the routing of every window event.
#pragma once

#include "platform/types.h"

namespace zarvik {

// Runs the whole program on the installed platform and returns its exit code.
int runProgram();
// Whether runProgram keeps the journal against a crash and applies one left by an earlier
// run; the game does, and tests that start the program many times in one folder need not.
void keepSessionJournal(bool on);
// For an exit the game did not ask for (the display connection lost): saves the open
// session as the shut-down would, showing nothing. Nothing when no session is open.
void saveSessionAtExit();

void showModeButtons();
void showBusyRefusal();
void repaintAll();

// The client rectangle measured when the window was created.
extern platform::Rect clientRect;

}  // namespace zarvik
