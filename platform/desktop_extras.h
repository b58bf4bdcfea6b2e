// What the game's optional additions need of the desktop beyond the main window: a text
// tool window beside it, a question with two answers, check marks on menu items, work
// on a background thread, and a moment to update before the thread blocks on a sound.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace zarvik::platform {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class DesktopExtras {
public:
    virtual ~DesktopExtras() = default;

    // Opens the text window, or raises it when open; it never takes the keyboard focus.
    // It stands at `position` when that is on the screen, else right of the main window
    // when the screen has room there. Its close box sends the menu command `closeCommand`.
    virtual void openToolWindow(std::string_view title, std::optional<ScreenPoint> position, int closeCommand) = 0;
    virtual void closeToolWindow() = 0;
    virtual void setToolWindowText(std::string_view text) = 0;
    // Where the open tool window stands; none while it is closed.
    virtual std::optional<ScreenPoint> toolWindowPosition() = 0;

    // A modal question owned by the main window; returns 0 for the first button and 1 for
    // the second, which is also what Escape and the close box answer.
    virtual int askQuestion(std::string_view text, std::string_view title, std::string_view firstButton,
                            std::string_view secondButton) = 0;

    virtual void setMenuItemChecked(int commandId, bool checked) = 0;

    // Runs `work` on a background thread, then `done` on the main thread from the event loop.
    virtual void runInBackground(std::function<void()> work, std::function<void()> done) = 0;
    // Called on the main thread right before it blocks on a synchronous sound.
    virtual void setBeforeBlocking(std::function<void()> hook) = 0;
};

}  // namespace zarvik::platform
