// A platform that records every call in order and needs no display: the one tests and
// tools run on. Message boxes are answered at once; dialogs follow a script.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zarvik::platform {

// One step of a scripted dialog: press a control, or look at the state in between.
struct DialogStep {
    int press = 0;
    std::function<void()> check;
};

class RecordingPlatform final : public Graphics,
                                public Window,
                                public Audio,
                                public Resources,
                                public Clock,
                                public DesktopExtras {
public:
    RecordingPlatform();

    // The five interfaces, all served by this object.
    Platform platform();

    // --- What happened ---------------------------------------------------------
    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // The entries that start with one of the prefixes, in order.
    std::vector<std::string> entries(std::initializer_list<std::string_view> prefixes) const;

    // --- What the test sets ----------------------------------------------------
    std::uint32_t tick = 0;                     // what tickCount() returns
    ScreenSize screen{1024, 768};
    Rect client{0, 0, 640, 458};
    std::deque<std::vector<DialogStep>> dialogScripts;  // one per runDialog, in order
    std::deque<Event> pendingEvents;            // delivered by runMessageLoop
    std::deque<int> questionAnswers;            // one per askQuestion; the second button when empty
    // Background work runs at once inside runInBackground, or waits for runBackgroundTasks.
    bool deferBackgroundWork = false;

    // Sends an event to the main window's handler, as the window system would: a key
    // pressed while a dialog is open goes to the dialog, never to the main window.
    void deliver(const Event& event);
    // The button created n-th (1-based), and its state.
    ButtonHandle button(int creationNumber) const { return ButtonHandle{static_cast<std::uint32_t>(creationNumber)}; }
    bool buttonVisible(ButtonHandle button) const;
    std::string buttonCaption(ButtonHandle button) const;
    bool mainWindowVisible() const { return mainWindowVisible_; }
    bool mainWindowExists() const { return handler_ != nullptr; }
    // Check marks of the dialog that ran last, after its end.
    bool dialogChecked(int controlId) const;
    std::string dialogCaption(int controlId) const;
    // The tool window as the player would see it.
    bool toolWindowOpen() const { return toolWindowOpen_; }
    const std::string& toolWindowText() const { return toolWindowText_; }
    std::optional<ScreenPoint> toolWindowAt;  // where the open tool window stands
    bool menuItemChecked(int commandId) const;
    // Runs the deferred background work and its completions, in the order posted.
    void runBackgroundTasks();
    std::size_t pendingBackgroundTasks() const;
    // The text state of a surface.
    struct SurfaceState {
        std::string name;
        std::uint32_t bitmap = 0;
        std::uint32_t font = 0;
        std::uint32_t palette = 0;
        Rgb textColor{0, 0, 0};
        Rgb backgroundColor{255, 255, 255};
        BackgroundMode mode = BackgroundMode::Opaque;
    };
    const SurfaceState* surfaceState(SurfaceHandle surface) const;
    std::string objectName(std::uint32_t handle) const;
    // The block a bitmap was made from, and a palette's entries; null when unknown.
    const std::vector<std::uint8_t>* bitmapBlock(BitmapHandle bitmap) const;
    const PaletteEntries* paletteEntries(PaletteHandle palette) const;

    // --- Graphics ----------------------------------------------------------------
    SurfaceHandle windowSurface() override;
    void releaseWindowSurface(SurfaceHandle surface) override;
    SurfaceHandle createCompatibleSurface(SurfaceHandle like) override;
    void deleteSurface(SurfaceHandle surface) override;
    PaletteHandle createPalette(const PaletteEntries& entries) override;
    BitmapHandle createBitmap(SurfaceHandle like, std::span<const std::uint8_t> block) override;
    BrushHandle createSolidBrush(Rgb colour) override;
    FontHandle createFont(const FontSpec& spec) override;
    FontHandle stockFixedFont() override;
    void deleteBitmap(BitmapHandle bitmap) override;
    void deletePalette(PaletteHandle palette) override;
    void deleteBrush(BrushHandle brush) override;
    void deleteFont(FontHandle font) override;
    BitmapHandle selectBitmap(SurfaceHandle surface, BitmapHandle bitmap) override;
    FontHandle selectFont(SurfaceHandle surface, FontHandle font) override;
    PaletteHandle selectPalette(SurfaceHandle surface, PaletteHandle palette, bool background) override;
    void realizePalette(SurfaceHandle surface) override;
    void setTextColor(SurfaceHandle surface, Rgb colour) override;
    void setBackgroundColor(SurfaceHandle surface, Rgb colour) override;
    void setBackgroundMode(SurfaceHandle surface, BackgroundMode mode) override;
    void textOut(SurfaceHandle surface, int x, int y, std::string_view text) override;
    void drawTextCentered(SurfaceHandle surface, const Rect& rect, std::string_view text) override;
    void fillRect(SurfaceHandle surface, const Rect& rect, BrushHandle brush) override;
    void moveTo(SurfaceHandle surface, int x, int y) override;
    void lineTo(SurfaceHandle surface, int x, int y) override;
    void bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sourceX,
                int sourceY) override;
    void stretchBlt(SurfaceHandle target, const Rect& to, SurfaceHandle source, const Rect& from) override;

    // --- Window --------------------------------------------------------------------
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

    // --- Desktop extras --------------------------------------------------------------
    void openToolWindow(std::string_view title, std::optional<ScreenPoint> position, int closeCommand) override;
    void closeToolWindow() override;
    void setToolWindowText(std::string_view text) override;
    std::optional<ScreenPoint> toolWindowPosition() override;
    int askQuestion(std::string_view text, std::string_view title, std::string_view firstButton,
                    std::string_view secondButton) override;
    void setMenuItemChecked(int commandId, bool checked) override;
    void runInBackground(std::function<void()> work, std::function<void()> done) override;
    void setBeforeBlocking(std::function<void()> hook) override { beforeBlocking_ = std::move(hook); }

    // --- Audio, resources, clock ---------------------------------------------------
    void playWave(std::span<const std::uint8_t> waveImage, PlayMode mode) override;
    std::span<const std::uint8_t> find(ResourceType type, int id) override;
    std::uint32_t tickCount() override { return tick; }

private:
    std::uint32_t newHandle(std::string name);
    std::string surfaceName(SurfaceHandle surface) const;
    void record(std::string entry) { log_.push_back(std::move(entry)); }

    std::vector<std::string> log_;
    std::uint32_t nextHandle_ = 100;  // buttons take 1..n, objects start higher
    std::map<std::uint32_t, std::string> objects_;
    std::map<std::uint32_t, SurfaceState> surfaces_;
    std::map<std::uint32_t, std::vector<std::uint8_t>> bitmapBlocks_;
    std::map<std::uint32_t, PaletteEntries> palettes_;
    std::uint32_t windowSurface_ = 0;
    std::uint32_t stockFixedFont_ = 0;
    std::uint32_t stockBitmap_ = 0;
    std::uint32_t systemFont_ = 0;

    EventHandler* handler_ = nullptr;
    bool mainWindowVisible_ = false;
    struct ButtonState {
        std::string caption;
        Rect where;
        bool visible = false;
    };
    std::vector<ButtonState> buttons_;
    int dialogsOpen_ = 0;
    bool quit_ = false;
    int quitCode_ = 0;
    std::map<int, bool> dialogChecks_;
    std::map<int, std::string> dialogCaptions_;

    bool toolWindowOpen_ = false;
    std::string toolWindowText_;
    std::map<int, bool> menuChecks_;
    mutable std::mutex backgroundLock_;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> background_;
    std::function<void()> beforeBlocking_;

    std::map<int, std::vector<std::uint8_t>> resourceBytes_;
    std::map<const std::uint8_t*, int> resourceIds_;
};

}  // namespace zarvik::platform
