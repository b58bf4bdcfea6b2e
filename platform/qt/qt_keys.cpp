// The game's key codes from Qt's key events, one mapping for the main window and tool windows.
#include "platform/qt/qt_keys.h"

#include <QKeyEvent>

namespace zarvik::platform {

Key gameKey(const QKeyEvent& event) {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return Key::None;
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return characterKey(static_cast<char>('0' + (key - Qt::Key_0)));
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return characterKey(static_cast<char>('A' + (key - Qt::Key_A)));
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::Return;
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_Backspace: return Key::Backspace;
        default: return Key::None;
    }
}

}  // namespace zarvik::platform
