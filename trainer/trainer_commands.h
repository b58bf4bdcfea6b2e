// The identifiers of the Trainer menu's items, beside those of the File and Help menus.
#pragma once

namespace zarvik {

enum TrainerCommand : int {
    AdviceWindowCommand = 1010,
    WarnBeforeMistakeCommand = 1011,
    HintCommand = 1012,
    SessionReportCommand = 1013,
};

inline constexpr char hintKey = 'H';

}  // namespace zarvik
