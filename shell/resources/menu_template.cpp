// Menu 1401: the main window's menu bar, as data.
#include "shell/resources/menu_template.h"

#include "trainer/at_table/trainer_menu.h"

namespace zarvik {

// Builds the main window's menu bar as constant data the first time it is called, asking
// trainerMenuPopup() for the popup between File and Help, and returns a reference to that same
// table on every later call, so callers share it.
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
            trainerMenuPopup(),
            {"Help", true, {{ContentsCommand, "&Contents..."}, {AboutCommand, "&About..."}}},
        }};
    return menu;
}

}  // namespace zarvik
