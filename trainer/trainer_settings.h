// The trainer's settings, kept in a section of their own in zarvik.ini.
#pragma once

#include <optional>

#include "platform/desktop_extras.h"

namespace zarvik::trainer {

struct TrainerSettings {
    bool adviceWindow = false;
    bool warnBeforeMistake = false;
    std::optional<platform::ScreenPoint> windowPosition;
    // Whether the file holds the section; a player who never touches the trainer never gets one.
    bool stored = false;
};

TrainerSettings loadTrainerSettings();
// Writes every key of the section in one replace of the file; a failed write is ignored.
void saveTrainerSettings(const TrainerSettings& settings);

}  // namespace zarvik::trainer
