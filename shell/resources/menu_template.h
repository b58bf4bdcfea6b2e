// Menu 1401: the main window's menu bar, as data.
#pragma once

#include "platform/menu.h"

namespace zarvik {

enum MenuCommand : int {
    ResetStatsCommand = 1000,
    ResetMachineCommand = 1001,
    PreferencesCommand = 1002,
    CardBacksCommand = 1003,
    GetMoreCashCommand = 1004,
    ExitCommand = 1005,
    ContentsCommand = 1006,
    AboutCommand = 1007,
    ChooseMachineCommand = 1009,
};

const platform::MenuTemplate& mainMenu();

}  // namespace zarvik
