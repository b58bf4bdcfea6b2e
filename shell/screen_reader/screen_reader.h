// Serves a screen reader where the platform can: announces each step of play as it
// happens, keeps the table's accessible parts up to date, and answers the reading keys.
#pragma once

#include "platform/window.h"

namespace zarvik {

// Listens to play while the platform serves screen readers; a no-op where it does not.
void startScreenReader();
void stopScreenReader();

// R reads the hand again and W the wealth and the bet, on either table and in every state.
// Returns whether `key` was one of them; it then changes nothing at the table.
bool readAloudForKey(platform::Key key);

// Held while the main window handles an event: at the end of the outermost one, says what
// its steps announced, in order, and shows the table's parts as they are now.
class ScreenReaderEvent {
public:
    ScreenReaderEvent();
    ~ScreenReaderEvent();
    ScreenReaderEvent(const ScreenReaderEvent&) = delete;
    ScreenReaderEvent& operator=(const ScreenReaderEvent&) = delete;
};

// A press of the deal button, or Insert, that play refused because the wealth does not
// cover it, is said as such.
void screenReaderNoteRefusal();

}  // namespace zarvik
