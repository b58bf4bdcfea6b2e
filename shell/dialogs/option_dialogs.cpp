// The Preferences and Card backs dialogs: options that act on the table at once.
#include "engine/program_state.h"
#include "persistence/preferences.h"
#include "platform/platform.h"
#include "play/play_events.h"
#include "presentation/card_row.h"
#include "presentation/graphics_resources.h"
#include "presentation/panel.h"
#include "shell/dialogs/dialogs.h"
#include "shell/main_window.h"
#include "shell/resources/dialog_templates.h"

namespace zarvik {

namespace {

// Applies two option dialogs straight to the table state: a click changes state.table at once, and
// an option that shows on the table is redrawn behind the dialog. onInit ticks the controls from
// the same state, and OK goes through storeAndClose, which saves the preferences before the dialog
// ends. Neither handler keeps the old values, so there is nothing to go back to, and other
// identifiers are ignored.
void storeAndClose(platform::DialogControls& dialog) {
    savePreferences();
    redrawPanel();
    dialog.endDialog(platform::okIdentifier);
}

class PreferencesHandler final : public platform::DialogHandler {
    void onInit(platform::DialogControls& dialog) override {
        dialog.setChecked(GeneralSoundsBox, isOn(state.table.soundOn));
        dialog.setChecked(FlipSoundsBox, isOn(state.table.flipSounds));
        dialog.setChecked(CasinoBox, isOn(state.table.casinoMode));
    }
    void onCommand(platform::DialogControls& dialog, int id) override {
        switch (id) {
            // The complement flips every bit, so 0 becomes all ones and the next click brings 0
            // back. Reading goes through isOn, and a comparison with 1 would miss the set value.
            case GeneralSoundsBox: state.table.soundOn = ~state.table.soundOn; break;
            case FlipSoundsBox: state.table.flipSounds = ~state.table.flipSounds; break;
            case CasinoBox:
                // The mode has to change first, because showModeButtons reads it to choose which
                // button set to show.
                state.table.casinoMode = ~state.table.casinoMode;
                applyPresentationColours();
                showModeButtons();
                drawHand();
                redrawPanel();
                announceTableSetting();
                break;
            case platform::okIdentifier: storeAndClose(dialog); break;
            default: break;  // the cancel key does nothing here
        }
    }
};

class CardBacksHandler final : public platform::DialogHandler {
    void onInit(platform::DialogControls& dialog) override {
        for (int k = 0; k < cardBackCount; ++k) {
            // A stored card back outside the range matches no button, and the dialog then opens
            // with none ticked.
            dialog.setChecked(FirstCardBackButton + k, state.table.cardBack == static_cast<std::uint32_t>(k));
        }
    }
    void onCommand(platform::DialogControls& dialog, int id) override {
        if (id >= FirstCardBackButton && id < FirstCardBackButton + cardBackCount) {
            // The reverse of onInit: the button's offset is the stored value, so the third button
            // gives 2.
            state.table.cardBack = static_cast<std::uint32_t>(id - FirstCardBackButton);
            drawHand();
            announceTableSetting();
        } else if (id == platform::okIdentifier) {
            storeAndClose(dialog);
        }
    }
};

}  // namespace

void runPreferencesDialog() {
    PreferencesHandler handler;
    platform::current().window->runDialog(preferencesDialog(), handler);
}

void runCardBacksDialog() {
    CardBacksHandler handler;
    platform::current().window->runDialog(cardBacksDialog(), handler);
}

}  // namespace zarvik
