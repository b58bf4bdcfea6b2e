// The Choose machine dialog: every click loads the record of the machine it names, so
// the panel behind shows that machine while the player browses.
#include "engine/deck.h"
#include "engine/evaluator.h"
#include "engine/machines.h"
#include "engine/program_state.h"
#include "persistence/preferences.h"
#include "persistence/statistics_file.h"
#include "platform/platform.h"
#include "play/play_control.h"
#include "play/play_events.h"
#include "presentation/card_row.h"
#include "presentation/panel.h"
#include "shell/dialogs/dialogs.h"
#include "shell/resources/dialog_templates.h"

namespace zarvik {

namespace {

void showChosenMachine() {
    loadMachineRecord();
    returnStrandedCoins();
}

void redrawChosenMachine() {
    restoreLastHand(state.slots, state.lastHand);
    drawHand();
    redrawPanel();
    announceTableSetting();
}

class ChooseMachineHandler final : public platform::DialogHandler {
    void onInit(platform::DialogControls& dialog) override {
        dialog.setChecked(DoubleUpBox, isOn(state.table.doubleUp));
        dialog.setChecked(ProgressiveBox, isOn(state.table.progressive));
        for (std::uint32_t d = 0; d < denominationCount; ++d) {
            dialog.setChecked(FirstDenominationButton + static_cast<int>(d), state.table.denomination == d);
        }
        for (std::uint32_t v = 0; v < variationCount; ++v) {
            dialog.setChecked(FirstVariationButton + static_cast<int>(v), state.table.variation == v);
        }
        // The machine in use is written before any other record is read over it.
        saveMachineRecord();
    }

    void onCommand(platform::DialogControls& dialog, int id) override {
        if (id >= FirstDenominationButton && id < FirstDenominationButton + static_cast<int>(denominationCount)) {
            state.table.denomination = static_cast<std::uint32_t>(id - FirstDenominationButton);
            showChosenMachine();
        } else if (id >= FirstVariationButton && id < FirstVariationButton + static_cast<int>(variationCount)) {
            state.table.variation = static_cast<std::uint32_t>(id - FirstVariationButton);
            showChosenMachine();
            configureVariation(state.table.variation, state.deck, state.table.minPairRank);
        } else if (id == ProgressiveBox || id == DoubleUpBox) {
            std::uint32_t& option = id == ProgressiveBox ? state.table.progressive : state.table.doubleUp;
            option = ~option;
            showChosenMachine();
        } else if (id == platform::okIdentifier) {
            // The record is not written here: nothing in the dialog changed it.
            savePreferences();
            redrawPanel();
            dialog.endDialog(platform::okIdentifier);
            return;
        } else {
            return;
        }
        redrawChosenMachine();
    }
};

}  // namespace

void runChooseMachineDialog() {
    ChooseMachineHandler handler;
    platform::current().window->runDialog(chooseMachineDialog(), handler);
}

}  // namespace zarvik
