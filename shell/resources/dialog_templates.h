// The dialog templates, as data: Preferences, Card backs, Choose machine, Get more cash
// and the about box.
#pragma once

#include "platform/dialog.h"

namespace zarvik {

enum DialogControl : int {
    GeneralSoundsBox = 1600,
    FlipSoundsBox = 1601,
    CasinoBox = 1602,
    FirstCardBackButton = 1700,
    FirstDenominationButton = 1800,
    FirstVariationButton = 1900,
    ProgressiveBox = 2000,
    DoubleUpBox = 2001,
    FirstNumberButton = 2200,
    NumberButtonCount = 20,
};

const platform::DialogTemplate& preferencesDialog();   // 1500
const platform::DialogTemplate& cardBacksDialog();     // 1508
const platform::DialogTemplate& chooseMachineDialog(); // 1506
const platform::DialogTemplate& getMoreCashDialog();   // 1503
const platform::DialogTemplate& aboutDialog();

}  // namespace zarvik
