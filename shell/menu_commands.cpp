// The menu command table: each command with the guard that refuses it during a game.
#include "shell/menu_commands.h"

#include <array>

#include "engine/cash_prizes.h"
#include "engine/deck.h"
#include "engine/program_state.h"
#include "persistence/statistics_file.h"
#include "platform/platform.h"
#include "play/play_control.h"
#include "play/play_events.h"
#include "presentation/card_row.h"
#include "presentation/panel.h"
#include "shell/dialogs/dialogs.h"
#include "shell/main_window.h"
#include "shell/resources/menu_template.h"
#include "trainer/at_table/trainer_menu.h"

namespace zarvik {

namespace {

void redrawAfterReset() {
    returnStrandedCoins();
    restoreLastHand(state.slots, state.lastHand);
    drawHand();
    redrawPanel();
    announceTableSetting();
}

void resetStats() {
    resetStatisticsFile();
    loadMachineRecord();
    redrawAfterReset();
}

void resetMachine() {
    resetMachineRecord();
    redrawAfterReset();
}

void getMoreCash() {
    if (state.table.wealth >= cashPrizeLimit) {
        platform::current().window->messageBox("You must have less than one dollar left to go for more cash.",
                                               "NOT RIGHT NOW!", platform::MessageIcon::Stop,
                                               platform::Modality::Application);
        return;
    }
    runGetMoreCashDialog();
}

void exitProgram() { platform::current().window->destroyMainWindow(); }

void openContents() { platform::current().window->openHelp("zarvik.hlp", 1); }

struct Command {
    int id;
    bool onlyBetweenGames;
    void (*run)();
};

// "Reset machine" is refused during a game like the others: a reset would take the
// coins bet from a casino game and leave a draw that cannot be paid.
constexpr std::array<Command, 9> commands = {{
    {ResetStatsCommand, true, resetStats},
    {ResetMachineCommand, true, resetMachine},
    {PreferencesCommand, true, runPreferencesDialog},
    {CardBacksCommand, true, runCardBacksDialog},
    {GetMoreCashCommand, true, getMoreCash},
    {ExitCommand, true, exitProgram},
    {ContentsCommand, false, openContents},
    {AboutCommand, false, runAboutDialog},
    {ChooseMachineCommand, true, runChooseMachineDialog},
}};

}  // namespace

void runMenuCommand(int commandId) {
    for (const Command& command : commands) {
        if (command.id != commandId) continue;
        if (command.onlyBetweenGames && state.table.gameState != Idle) {
            showBusyRefusal();
            return;
        }
        command.run();
        return;
    }
    runTrainerCommand(commandId);
}

}  // namespace zarvik
