// The dialog templates, as data: Preferences, Card backs, Choose machine, Get more cash
// and the about box.
#pragma once

#include "platform/dialog.h"

namespace zarvik {

inline constexpr int GeneralSoundsBox = 1600;
inline constexpr int FlipSoundsBox = 1601;
inline constexpr int CasinoBox = 1602;
inline constexpr int FirstCardBackButton = 1700;
inline constexpr int FirstDenominationButton = 1800;
inline constexpr int FirstVariationButton = 1900;
inline constexpr int ProgressiveBox = 2000;
inline constexpr int DoubleUpBox = 2001;
inline constexpr int FirstNumberButton = 2200;
inline constexpr int NumberButtonCount = 20;

const platform::DialogTemplate& preferencesDialog();   // 1500
const platform::DialogTemplate& cardBacksDialog();     // 1508
const platform::DialogTemplate& chooseMachineDialog(); // 1506
const platform::DialogTemplate& getMoreCashDialog();   // 1503
const platform::DialogTemplate& aboutDialog();

}  // namespace zarvik
