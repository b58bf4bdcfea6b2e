// The main window: start-up and shut-down in their order, the two button sets,
// repainting, and the routing of every window event.
#pragma once

#include "platform/types.h"

namespace zarvik {

// Runs the whole program on the installed platform and returns its exit code.
int runProgram();

void showModeButtons();
void showBusyRefusal();
void repaintAll();

// The client rectangle measured when the window was created.
extern platform::Rect clientRect;

}  // namespace zarvik
