// Trainer → Options...: the warning threshold, the advice's text size and the order of
// equal holds, kept in the trainer's section.
#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"
#include "trainer/at_table/trainer_settings.h"

namespace zarvik::trainer {

inline constexpr int FirstWarningButton = 2300;
inline constexpr int FirstTextSizeButton = 2310;
inline constexpr int TiesAsOddsBox = 2320;
// Says which sizes this screen has no room for beside the table, and what they show at.
inline constexpr int TextSizeNote = 2321;

// The note for a screen where the advice fits at `fittingPercent` at most; empty when every
// size fits.
std::string textSizeNote(int fittingPercent);

const platform::DialogTemplate& optionsDialog();

// Runs the dialog; the settings chosen when the player pressed OK, else none.
std::optional<TrainerSettings> runOptionsDialog(const TrainerSettings& current);

}  // namespace zarvik::trainer
