// The main window, its push buttons, the event loop, message boxes, dialogs and help.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/types.h"

namespace zarvik::platform {

enum class EventKind {
    Created,          // sent inside createMainWindow, before it returns
    Destroyed,        // sent inside destroyMainWindow
    Paint,            // the window was exposed
    FocusGained,
    FocusLost,
    QueryNewPalette,
    PaletteChanged,
    CloseRequest,     // system menu, close box or close key
    Command,          // a push button (source set) or a menu item (source none, commandId set)
    LeftButtonDown,   // a left press in the client area outside the buttons, at (x, y)
    KeyPress,         // a key pressed while the main window has the keyboard, no repeat
    SessionEnding,    // a signal or the desktop's logout: the game saves and ends, showing nothing
};

// The keys the main window reports, by codes of our own: a digit or letter by its
// character (letters upper case, whatever the shift state), the others by name.
enum class Key : std::uint32_t {
    None = 0,
    Backspace = 0x08,
    Return = 0x0D,  // either Return or keypad Enter
    Space = 0x20,
};
constexpr Key characterKey(char digitOrUpperLetter) {
    return static_cast<Key>(static_cast<unsigned char>(digitOrUpperLetter));
}

struct Event {
    EventKind kind = EventKind::Paint;
    ButtonHandle source;       // Command from a push button
    int commandId = 0;         // Command from a menu item
    std::uint16_t x = 0;       // LeftButtonDown, client coordinates
    std::uint16_t y = 0;
    Key key = Key::None;       // KeyPress

    Event() = default;
    explicit Event(EventKind eventKind) : kind(eventKind) {}
    static Event buttonCommand(ButtonHandle button) {
        Event event(EventKind::Command);
        event.source = button;
        return event;
    }
    static Event menuCommand(int id) {
        Event event(EventKind::Command);
        event.commandId = id;
        return event;
    }
    static Event leftButtonDown(std::uint16_t atX, std::uint16_t atY) {
        Event event(EventKind::LeftButtonDown);
        event.x = atX;
        event.y = atY;
        return event;
    }
    static Event keyPress(Key pressed) {
        Event event(EventKind::KeyPress);
        event.key = pressed;
        return event;
    }
};

class EventHandler {
public:
    virtual ~EventHandler() = default;
    virtual void handleEvent(const Event& event) = 0;
};

enum class MessageIcon { None, Stop, Information };
enum class Modality { Application, System };

struct MainWindowSpec {
    std::string title;
    int iconResource = 0;
    const MenuTemplate* menu = nullptr;
    int x = 0, y = 0;                  // outer position on the screen
    int width = 640, height = 480;     // menu bar plus client area
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class Window {
public:
    virtual ~Window() = default;

    virtual ScreenSize screenSize() = 0;
    // Creates the hidden main window; `handler` receives Created before this returns
    // and every later event of the window.
    virtual void createMainWindow(const MainWindowSpec& spec, EventHandler& handler) = 0;
    virtual void showMainWindow(bool visible) = 0;
    // Sends Destroyed; the loop still runs until postQuit.
    virtual void destroyMainWindow() = 0;
    virtual Rect clientRect() = 0;

    // Push buttons at fixed client positions, created hidden, without a tab stop.
    virtual ButtonHandle createButton(std::string_view caption, const Rect& where) = 0;
    virtual void showButton(ButtonHandle button, bool visible) = 0;
    virtual void setButtonCaption(ButtonHandle button, std::string_view caption) = 0;

    virtual int runMessageLoop() = 0;  // returns the code given to postQuit
    virtual void postQuit(int code) = 0;

    // Blocks until the box is closed; owned by the main window. The only button is OK.
    virtual void messageBox(std::string_view text, std::string_view title, MessageIcon icon, Modality modality) = 0;
    // Runs a modal dialog owned by the main window; returns the result given to endDialog.
    virtual int runDialog(const DialogTemplate& dialog, DialogHandler& handler) = 0;
    // Opens a help file of our own format at a numbered context; a missing file is
    // reported by the viewer.
    virtual void openHelp(std::string_view fileName, int context) = 0;
    // The check mark of a checkable menu item.
    virtual void setMenuItemChecked(int commandId, bool checked) = 0;
};

}  // namespace zarvik::platform
