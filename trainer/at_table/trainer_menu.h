// The Trainer menu, declared once: each item's identifier, label, check mark and key, and
// what it runs. The menu bar is built from it and its commands are routed by it.
#pragma once

#include <span>
#include <string_view>

#include "platform/menu.h"

namespace zarvik {

enum TrainerCommand : int {
    AdviceWindowCommand = 1010,
    WarnBeforeMistakeCommand = 1011,
    HintCommand = 1012,
    SessionReportCommand = 1013,
    TrainerOptionsCommand = 1014,
    StrategyChartCommand = 1015,
    PractiseCommand = 1016,
    RecordMistakesCommand = 1017,
    BankrollCommand = 1018,
};

struct TrainerMenuItem {
    int id;
    std::string_view label;
    bool checkable;
    char shortcutKey;  // a plain letter key that runs it; 0 for none
    void (*run)();
};

std::span<const TrainerMenuItem> trainerMenuItems();
platform::MenuPopup trainerMenuPopup();
// Runs the trainer's item of that identifier; false when it is none of them.
bool runTrainerCommand(int commandId);

}  // namespace zarvik
