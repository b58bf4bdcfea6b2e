// Benchmark-only control of the real main window from game-side code, without Qt headers.
#pragma once

#include <functional>
#include <string_view>

namespace zarvik::platform::bench {

// Runs `work` as soon as the event loop that the program enters starts; when it returns,
// the loop ends as if the program had posted its quit request with code 0.
void runWhenLoopStarts(std::function<void()> work);

// Handles events until the main window is shown and exposed; false after a few seconds
// without it. Needed after the window has been hidden and shown again.
bool waitUntilExposed();

// Repaints the whole client area as an expose of the window system does (the game is
// asked to paint, the buffer goes on screen) and returns once the window system holds it.
// False when no main window is shown.
bool exposeClientArea();

// Presses the visible push button with this caption, through the button itself, so the
// window handles the command exactly as a click. False when none is visible.
bool clickButton(std::string_view caption);

// A left press and release at client coordinates, delivered to the client area.
bool pressOnTable(int x, int y);

// Waits until the window system has handled everything sent to it so far.
void syncWithWindowSystem();

}  // namespace zarvik::platform::bench
