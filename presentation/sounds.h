// The five built-in sounds, loaded once and played from memory. They sit below play
// control, which plays them, as the buttons do.
#pragma once

#include "platform/audio.h"

namespace zarvik {

enum Sound : int {
    CoinSound = 1300,
    FlipSound = 1301,
    ClickSound = 1302,
    DealtWinSound = 1303,
    WinSound = 1304,
};

using platform::PlayMode;

void loadSounds();
void unloadSounds();
// Plays without looking at the options: every caller tests its own gate first.
void playSound(Sound sound, PlayMode mode);

}  // namespace zarvik
