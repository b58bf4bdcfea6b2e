// The modal dialogs behind the menu.
#pragma once

#include <cstdint>

#include "platform/dialog.h"

namespace zarvik {

void runPreferencesDialog();
void runCardBacksDialog();
void runChooseMachineDialog();
void runGetMoreCashDialog();
void runAboutDialog();

// Draws the prize for the pressed number button and the decoys of the other nineteen,
// turning them over one by one; returns the prize in cents.
std::uint32_t pickCash(platform::DialogControls& dialog, int pressedId);

}  // namespace zarvik
