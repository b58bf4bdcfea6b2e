// The table of the Trainer menu's items, the popup made from it, and the routing by it.
#include "trainer/at_table/trainer_menu.h"

#include <array>

#include "trainer/at_table/trainer.h"

namespace zarvik {

namespace {

// Every item only looks at play or acts through its entry points, so all of them work
// during a game.
constexpr std::array<TrainerMenuItem, 9> items = {{
    {AdviceWindowCommand, "&Advice window", true, 0, toggleAdviceWindow},
    {WarnBeforeMistakeCommand, "&Warn before a mistake", true, 0, toggleWarnBeforeMistake},
    {HintCommand, "&Hint", false, 'H', takeHint},
    {StrategyChartCommand, "Strategy &chart...", false, 0, showStrategyChart},
    {BankrollCommand, "&Bankroll...", false, 0, showBankroll},
    {SessionReportCommand, "&Session report...", false, 0, showSessionReport},
    {PractiseCommand, "&Practise...", false, 0, openPractice},
    {RecordMistakesCommand, "&Record mistakes", true, 0, toggleRecordMistakes},
    {TrainerOptionsCommand, "&Options...", false, 0, showTrainerOptions},
}};

}  // namespace

std::span<const TrainerMenuItem> trainerMenuItems() { return items; }

platform::MenuPopup trainerMenuPopup() {
    platform::MenuPopup popup{"&Trainer", false, {}};
    for (const TrainerMenuItem& item : items)
        popup.items.push_back({item.id, std::string(item.label), item.checkable, item.shortcutKey});
    return popup;
}

bool runTrainerCommand(int commandId) {
    for (const TrainerMenuItem& item : items) {
        if (item.id != commandId) continue;
        item.run();
        return true;
    }
    return false;
}

}  // namespace zarvik
