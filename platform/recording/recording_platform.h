// A platform that records every call in order and needs no display: the one tests and
// tools run on. Message boxes are answered at once; dialogs and questions follow a script;
// what is drawn on the side panel and tool windows is kept as views to read.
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
#include "platform/recording/recorded_view.h"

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
                                public DesktopExtras,
                                public BoxesAndFiles,
                                public BackgroundWork {
public:
    RecordingPlatform();

    // Every interface of the platform, all served by this object.
    Platform platform();

    // --- What happened ---------------------------------------------------------
    const std::vector<std::string>& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // Ready for another run of the program, as a new start finds it: no quit posted, an empty
    // log, and buttons numbered from the first again.
    void startAgain() {
        quit_ = false;
        log_.clear();
        buttons_.clear();
    }
    // The entries that start with one of the prefixes, in order.
    std::vector<std::string> entries(std::initializer_list<std::string_view> prefixes) const;

    // --- What the test sets ----------------------------------------------------
    std::uint32_t tick = 0;                     // what tickCount() returns
    ScreenSize screen{1024, 768};
    Rect client{0, 0, 640, 458};
    std::deque<std::vector<DialogStep>> dialogScripts;  // one per runDialog, in order
    std::deque<Event> pendingEvents;            // delivered by runMessageLoop
    // Background work runs at once inside run, or waits for runBackgroundTasks.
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
    bool menuItemChecked(int commandId) const;
    // Runs the deferred background work and its completions, in the order posted.
    void runBackgroundTasks();
    // Runs the oldest deferred work and its completion only; false when none waits.
    bool runNextBackgroundTask();
    std::size_t pendingBackgroundTasks() const;
    // Called with every entry as it is recorded, to look at other state at that moment.
    std::function<void(const std::string&)> onRecord;

    // --- The side panel and tool windows, as the player would see them ----------------------
    int sidePanelRoomPixels = 1280;                    // what sidePanelRoom() answers: a wide screen, 1920 less the table
    std::deque<Answer> questionAnswers;                // one per askQuestion; Cancel when empty
    std::deque<std::optional<std::string>> saveFileAnswers;  // one per askSaveFileName; none when empty
    bool pdfWritesFail = false;
    // The height of the row of tabs, and the width of a page's scroll bar.
    static constexpr int sidePanelTabsHeight = 24, sidePanelScrollBarWidth = 16, sidePanelChoicesHeight = 22;
    bool sidePanelShown() const { return !sidePanelPages_.empty(); }
    // The first page's view; an empty one while hidden.
    const RecordedView& sidePanel() const;
    void clickSidePanel(int x, int y);
    // The pages by id: their views, their titles in order, the one in front, and the player's
    // click on a page or on its tab.
    const RecordedView& sidePanelPage(int tabId) const;
    std::vector<std::string> sidePanelTabTitles() const;
    int sidePanelTabInFront() const { return sidePanelInFront_; }
    void clickSidePanelPage(int tabId, int x, int y);
    void chooseSidePanelTab(int tabId);
    // A page's options as it was given them, the one marked (-1 for none), and the player's
    // choice of one, by a click or its mnemonic: as a radio button, a marked one is no change.
    std::vector<std::string> sidePanelChoices(int tabId) const;
    int sidePanelChoice(int tabId) const;
    void chooseSidePanelOption(int tabId, int option);
    struct ToolWindowRecord {
        ToolWindowSpec spec;
        ToolWindowEvents* events = nullptr;
        bool open = true;
        int raised = 0;
        std::map<int, std::uint32_t> canvases;  // part id -> surface
        std::map<int, Plot> plots;
        std::map<int, std::pair<std::vector<TableRow>, TableSort>> tables;
        std::map<int, int> choices;
        std::map<int, bool> disabledButtons;
        std::map<int, std::string> buttonTips;  // why a greyed-out button is
        std::map<int, double> numbers;  // as the number fields show them
        std::map<int, std::string> refusals;  // the message beside a field that holds what it does not take
    };
    // The open tool window with this title; null when there is none.
    ToolWindowRecord* toolWindow(std::string_view title);
    // The player types a number into a field of the window, as the real field takes it: one
    // outside the field's range or with more decimals than it has is refused, and the field
    // says so beside itself. Whether taken.
    bool typeNumber(std::string_view title, int partId, double typed);
    // The player chooses an option of a Choice; a greyed-out one cannot be. Whether chosen.
    bool choose(std::string_view title, int partId, int option);
    const RecordedView* canvasOf(std::string_view title, int partId) const;
    const PrintedPage* lastPrintedPage() const { return printed_ ? &*printed_ : nullptr; }
    // The drawing on a view surface; null for other surfaces.
    const RecordedView* view(SurfaceHandle surface) const;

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
    FontHandle createInterfaceFont(const InterfaceFontSpec& spec) override;
    FontMetrics fontMetrics(FontHandle font) override;
    int textWidth(FontHandle font, std::string_view text) override;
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
    void setMenuItemChecked(int commandId, bool checked) override;

    // --- Desktop extras --------------------------------------------------------------
    using DesktopExtras::showSidePanel;
    View showSidePanel(int width, const SidePanelTab& first, SidePanelEvents& events) override;
    void hideSidePanel() override;
    int sidePanelRoom() override { return sidePanelRoomPixels; }
    View addSidePanelTab(const SidePanelTab& tab, SidePanelEvents& events) override;
    void removeSidePanelTab(int tabId) override;
    void showSidePanelTab(int tabId) override;
    View setSidePanelTabHeight(int tabId, int height) override;
    void setSidePanelTabChoice(int tabId, int option) override;
    ToolWindowHandle openToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events) override;
    void closeToolWindow(ToolWindowHandle window) override;
    void raiseToolWindow(ToolWindowHandle window) override;
    View canvas(ToolWindowHandle window, int partId) override;
    View setCanvasSize(ToolWindowHandle window, int partId, int width, int height) override;
    void setPlot(ToolWindowHandle window, int partId, const Plot& plot) override;
    void setTableRows(ToolWindowHandle window, int partId, const std::vector<TableRow>& rows, TableSort sort) override;
    void setChoice(ToolWindowHandle window, int partId, int option) override;
    void setNumber(ToolWindowHandle window, int partId, double value) override;
    using DesktopExtras::setButtonEnabled;
    void setButtonEnabled(ToolWindowHandle window, int buttonId, bool enabled, const std::string& whyNot) override;

    // --- Boxes and files, background work --------------------------------------------------
    Answer askQuestion(const Question& question) override;
    std::optional<std::string> askSaveFileName(std::string_view title, std::string_view suggestedName,
                                               std::string_view filter) override;
    bool writePdf(const std::string& path, const PrintedPage& page) override;
    void run(std::function<void()> work, std::function<void()> done) override;

    // --- Audio, resources, clock ---------------------------------------------------
    void playWave(std::span<const std::uint8_t> waveImage, PlayMode mode) override;
    std::span<const std::uint8_t> find(ResourceType type, int id) override;
    std::uint32_t tickCount() override { return tick; }

private:
    std::uint32_t newHandle(std::string name);
    std::string surfaceName(SurfaceHandle surface) const;
    void record(std::string entry);
    // The view a surface draws on, or null: its drawing is kept there, not in the log.
    RecordedView* viewOf(SurfaceHandle surface);
    View newView(std::string name, int width, int height);
    ToolWindowRecord* windowOf(ToolWindowHandle window);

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

    std::map<int, bool> menuChecks_;
    mutable std::mutex backgroundLock_;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> background_;

    std::map<std::uint32_t, RecordedView> views_;  // by surface
    std::map<std::uint32_t, InterfaceFontSpec> interfaceFonts_;
    struct SidePanelPage {
        SidePanelTab tab;
        SidePanelEvents* events = nullptr;
        std::uint32_t surface = 0;
        int drawingHeight = 0;  // asked for by the game; 0 for the page's own
        int choice = -1;        // the option marked
    };
    std::vector<SidePanelPage> sidePanelPages_;  // the first is the panel's own, while shown
    int sidePanelWidth_ = 0;
    int sidePanelInFront_ = firstSidePanelTab;
    SidePanelPage* sidePanelPageOf(int tabId);
    const SidePanelPage* sidePanelPageOf(int tabId) const;
    // The pages' views at the sizes the panel gives them now, made anew where they change;
    // the owners hear of it, all but `quiet`'s.
    void layOutSidePanel(const SidePanelPage* quiet);
    std::map<std::uint32_t, ToolWindowRecord> toolWindows_;
    std::optional<PrintedPage> printed_;

    std::map<int, std::vector<std::uint8_t>> resourceBytes_;
    std::map<const std::uint8_t*, int> resourceIds_;
};

}  // namespace zarvik::platform
