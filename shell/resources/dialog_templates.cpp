// The dialog templates, as data: Preferences, Card backs, Choose machine, Get more cash
// and the about box.
#include "shell/resources/dialog_templates.h"

#include <string>

#include "engine/machines.h"

namespace zarvik {

namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

// Describes the dialogs as plain data, which the run functions hand to the platform's runDialog.
// Small helpers fill in the long positional list of a control, and each dialog function builds its
// template once, in a local static, and returns a reference to it from then on. Handlers turn a
// control's identifier back into an index by subtracting the first one of its range, so the
// identifiers given out here must stay consecutive and in the order of the values they stand for.
ControlTemplate okButton(int x, int y, int width, int height) {
    return {ControlKind::PushButton, platform::okIdentifier, "OK", x, y, width, height, true, false, true, 0};
}
ControlTemplate checkBox(int id, const char* caption, int x, int y, int width, int height, bool tabStop = true) {
    return {ControlKind::CheckBox, id, caption, x, y, width, height, false, false, tabStop, 0};
}
// The group flag is set on the first button of a set and on no other: card back 0, Jacks or better
// and denomination 0. The caption is taken by value because the machine dialog builds its captions
// as strings, which are then moved in.
ControlTemplate radio(int id, std::string caption, int x, int y, int width, int height, bool group, bool tabStop) {
    return {ControlKind::RadioButton, id, std::move(caption), x, y, width, height, false, group, tabStop, 0};
}
// The identifier -1 goes to controls that no handler ticks or answers: frames, icons and texts.
// They are also left out of the tab order.
ControlTemplate groupBox(const char* caption, int x, int y, int width, int height) {
    return {ControlKind::GroupBox, -1, caption, x, y, width, height, false, false, false, 0};
}

}  // namespace

const DialogTemplate& preferencesDialog() {
    // The frame runs from 4, 5 to 79, 60, so the three check boxes lie inside it and OK, at 65,
    // stands below. A further box would need the frame, the button and the dialog height to grow.
    static const DialogTemplate dialog{1500, "Preferences", 20, 10, 81, 83, "Times New Roman", 12,
                                       {
                                           okButton(5, 65, 70, 15),
                                           checkBox(GeneralSoundsBox, "General sounds", 9, 16, 60, 10),
                                           checkBox(FlipSoundsBox, "Flip card sounds", 9, 31, 65, 10),
                                           checkBox(CasinoBox, "Casino", 9, 45, 35, 10),
                                           groupBox("Preferences", 4, 5, 75, 55),
                                       }};
    return dialog;
}

const DialogTemplate& cardBacksDialog() {
    // The lambda is called on the spot, which lets loops build the list while the static still
    // keeps it to a single run.
    static const DialogTemplate dialog = [] {
        DialogTemplate d{1508, "Preferences", 20, 10, 161, 83, "Times New Roman", 12, {okButton(45, 65, 70, 15)}};
        const int columnX[4] = {10, 45, 80, 120};
        for (int k = 0; k < 8; ++k) {
            // Buttons run down each column before moving right: k = 5 gives column 2 at x 80 and
            // the lower row at y 45. The handler counts with cardBackCount, so that has to agree
            // with the eight made here.
            d.controls.push_back(radio(FirstCardBackButton + k, "", columnX[k / 2], k % 2 == 0 ? 20 : 45, 8, 8, k == 0, true));
        }
        d.controls.push_back(groupBox("Card back", 5, 5, 150, 55));
        for (int k = 0; k < 8; ++k) {
            // Each preview stands 10 units right of and 5 units above its button.
            d.controls.push_back({ControlKind::Icon, -1, "", columnX[k / 2] + 10, (k % 2 == 0 ? 20 : 45) - 5, 18, 20,
                                  false, false, false, 1102 + k});
        }
        return d;
    }();
    return dialog;
}

const DialogTemplate& chooseMachineDialog() {
    static const DialogTemplate dialog = [] {
        DialogTemplate d{1506, "Choose machine", 20, 10, 196, 153, "Times New Roman", 12, {okButton(130, 120, 60, 15)}};
        struct Place {
            // An index into the machine tables, not a place on screen; the lists below may be
            // reordered without changing which machine a button selects.
            std::uint32_t value;
            int x, y, width;
        };
        // On screen the first column reads Jacks, Ace-king, Two pair.
        const Place variationPlaces[] = {{JacksOrBetter, 10, 15, 60}, {JokerAceKing, 10, 30, 60},
                                         {JokerTwoPair, 10, 45, 60},  {JokerDeuces, 110, 15, 60},
                                         {DeucesWild, 110, 30, 50},   {TensOrBetter, 110, 45, 60}};
        for (const Place& p : variationPlaces) {
            // The identifier comes from the variations table, while the dialog's handler works
            // with FirstVariationButton plus the index. The two must give the same number, or a
            // click would choose another variation than its caption says.
            d.controls.push_back(radio(static_cast<int>(variations[p.value].chooseControl),
                                       std::string(variations[p.value].name), p.x, p.y, p.width, 10,
                                       p.value == JacksOrBetter, false));
        }
        const Place denominationPlaces[] = {{0, 10, 80, 35},  {1, 10, 95, 30},  {2, 10, 110, 35}, {3, 10, 126, 45},
                                            {4, 60, 80, 30},  {5, 60, 95, 45},  {6, 60, 110, 45}, {7, 60, 126, 60}};
        for (const Place& p : denominationPlaces) {
            // Values 0 to 3 fill the left column and 4 to 7 the right. As with the variations,
            // chooseControl must equal FirstDenominationButton plus the index.
            d.controls.push_back(radio(static_cast<int>(denominations[p.value].chooseControl),
                                       std::string(denominations[p.value].dialogLabel), p.x, p.y, p.width, 10,
                                       p.value == 0, false));
        }
        d.controls.push_back(checkBox(DoubleUpBox, "Double up", 135, 75, 45, 10));
        d.controls.push_back(checkBox(ProgressiveBox, "Progressive", 135, 90, 50, 10));
        d.controls.push_back(groupBox("Variation", 5, 0, 185, 60));
        d.controls.push_back(groupBox("Denomination", 5, 60, 120, 90));
        d.controls.push_back(groupBox("Special", 130, 60, 60, 45));
        return d;
    }();
    return dialog;
}

const DialogTemplate& getMoreCashDialog() {
    static const DialogTemplate dialog = [] {
        DialogTemplate d{1503, "Pick a number", 0, 0, 181, 163, "Times New Roman", 14,
                         {{ControlKind::PushButton, platform::cancelIdentifier, "Done", 65, 145, 50, 14, true, false, true, 0}}};
        for (int n = 0; n < NumberButtonCount; ++n) {
            // Five buttons to a row, 30 wide at steps of 35: n = 7 is captioned 8 and stands at
            // 75, 40. Twenty buttons end at y 140, just above Done at 145, so a fifth row would
            // run into it.
            d.controls.push_back({ControlKind::PushButton, FirstNumberButton + n, std::to_string(n + 1), 5 + 35 * (n % 5),
                                  5 + 35 * (n / 5), 30, 30, false, false, true, 0});
        }
        return d;
    }();
    return dialog;
}

const DialogTemplate& aboutDialog() {
    // Icon 1100 is the number the main window also uses for its own icon. OK is the only control
    // here with an identifier of its own, and the only one the handler answers.
    static const DialogTemplate dialog{0, "About Zarvik", 40, 30, 120, 70, "Times New Roman", 12,
                                       {
                                           {ControlKind::Icon, -1, "", 10, 10, 18, 20, false, false, false, 1100},
                                           {ControlKind::Text, -1, "Zarvik", 40, 10, 70, 10, false, false, false, 0},
                                           {ControlKind::Text, -1, "Version 2.0", 40, 24, 70, 10, false, false, false, 0},
                                           okButton(25, 48, 70, 15),
                                       }};
    return dialog;
}

}  // namespace zarvik
