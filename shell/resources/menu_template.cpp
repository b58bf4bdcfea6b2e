// Menu 1401: the main window's menu bar, as data.
#include "shell/resources/menu_template.h"

#include "trainer/trainer_commands.h"

namespace zarvik {

const platform::MenuTemplate& mainMenu() {
    static const platform::MenuTemplate menu{
        1401,
        {
            {"&File",
             false,
             {{ChooseMachineCommand, "&Choose machine..."},
              {GetMoreCashCommand, "&Get more cash..."},
              {ResetStatsCommand, "&Reset stats"},
              {ResetMachineCommand, "&Reset machine"},
              {PreferencesCommand, "&Preferences..."},
              {CardBacksCommand, "&Card Backs..."},
              {ExitCommand, "&Exit"}}},
            {"&Trainer",
             false,
             {{AdviceWindowCommand, "&Advice window", true},
              {WarnBeforeMistakeCommand, "&Warn before a mistake", true},
              {HintCommand, "&Hint", false, hintKey},
              {SessionReportCommand, "&Session report..."}}},
            {"Help", true, {{ContentsCommand, "&Contents..."}, {AboutCommand, "&About..."}}},
        }};
    return menu;
}

}  // namespace zarvik
