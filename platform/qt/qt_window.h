// The main window of the real platform: menu bar, client area, push buttons, the event
// loop, message boxes, dialogs and help, with the game's drawing shown from a back buffer.
#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <functional>
#include <map>

#include "platform/qt/qt_view.h"
#include "platform/resources.h"
#include "platform/window.h"

class QMenuBar;
class QPushButton;
class QWidget;

namespace zarvik::platform {

// Where the game's drawing goes: the image that the client area shows.
class BackBuffer {
public:
    virtual ~BackBuffer() = default;
    virtual QImage& image() = 0;
    virtual void resize(QSize clientSize) = 0;
};

class QtWindow final : public Window {
public:
    QtWindow(BackBuffer& backBuffer, Resources& resources);
    ~QtWindow() override;

    ScreenSize screenSize() override;
    void createMainWindow(const MainWindowSpec& spec, EventHandler& handler) override;
    void showMainWindow(bool visible) override;
    void destroyMainWindow() override;
    Rect clientRect() override;

    ButtonHandle createButton(std::string_view caption, const Rect& where) override;
    void showButton(ButtonHandle button, bool visible) override;
    void setButtonCaption(ButtonHandle button, std::string_view caption) override;

    int runMessageLoop() override;
    void postQuit(int code) override;

    void messageBox(std::string_view text, std::string_view title, MessageIcon icon, Modality modality) override;
    int runDialog(const DialogTemplate& dialog, DialogHandler& handler) override;
    void openHelp(std::string_view fileName, int context) override;
    void setMenuItemChecked(int commandId, bool checked) override;

    // Puts what changed in the back buffer since it was last shown on screen, and what was
    // drawn on the views, without asking the game to paint.
    void present();
    // Shows the main window in front of the others, restored if it was minimized, with the
    // keyboard where the desktop allows; an open modal box stays in front of it.
    void bringToFront();
    // present(), and repaints every other visible top-level window, dialogs included:
    // called before the thread blocks, so that what was just drawn stays visible.
    void presentAll();

    // Runs `then` once, from the event loop, after the client area's first paint has gone to
    // the screen: for work the first frame does not need.
    void whenFirstFrameShown(std::function<void()> then);

    // The views shown in this window and in the windows it owns.
    ViewRegistry& views() { return views_; }
    // Widens the window to the right by `width` for what is docked beside the client area,
    // which stays where it is; the menu bar spans the whole width. 0 is the window as made.
    void setDockedWidth(int width);
    // The client area's size as made, and where what is docked begins: right of the client
    // area, under the menu bar.
    QSize specifiedClientSize() const;
    QPoint dockOrigin() const;

    // The widgets, for tests and tools; null before createMainWindow and after destroy.
    QWidget* frame() const;
    QWidget* clientArea() const;
    QMenuBar* menuBar() const;
    QPushButton* button(ButtonHandle handle) const;

    // Called by the window's own widgets.
    void dispatch(const Event& event);
    // Tells the game that the session ends (a signal, a logout); false when no game window is
    // there to be told.
    bool requestSessionEnd();
    void paintClient(QWidget& client, const QRegion& region);

    // The client area's top-left corner on the screen, also before the window is shown.
    QPoint clientOriginOnScreen() const;
    // The owner of a modal box: the main window while it is shown.
    QWidget* ownerForModal() const;

private:
    void presentTable();
    // Whether onScreen_ is a copy at the buffer's size and format, to compare it with.
    bool holdsShownCopy(const QImage& image) const;
    void keepShownCopy();

    BackBuffer& backBuffer_;
    Resources& resources_;
    EventHandler* handler_ = nullptr;
    QPointer<QWidget> frame_;
    QPointer<QWidget> dyingFrame_;  // destroyed, deleted from the event loop
    QPointer<QWidget> client_;
    QPointer<QMenuBar> menuBar_;
    std::map<std::uint32_t, QPointer<QPushButton>> buttons_;
    std::uint32_t lastButton_ = 0;
    QPoint requestedPosition_;
    QSize specifiedSize_;  // menu bar plus client area
    ViewRegistry views_;
    QPointer<QWidget> help_;  // the help viewer, a window owned by the frame
    QImage onScreen_;       // what the client area shows, to find what changed
    qint64 shownKey_ = 0;   // the buffer's cache key when it was last shown without a copy
    bool copyPending_ = false;
    std::function<void()> afterFirstFrame_;
    bool presenting_ = false;
    bool quitPosted_ = false;
    int quitCode_ = 0;
};

}  // namespace zarvik::platform
