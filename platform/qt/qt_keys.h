// The game's key codes from Qt's key events, one mapping for the main window and tool windows.
#pragma once

#include "platform/window.h"

class QKeyEvent;

namespace zarvik::platform {

// The game's code for a key; none for keys it has no use for, and for chords with Ctrl, Alt
// or Meta, which belong to the menu bar, the mnemonics and the window manager.
Key gameKey(const QKeyEvent& event);

}  // namespace zarvik::platform
