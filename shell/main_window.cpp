// The main window: start-up and shut-down in their order, the two button sets,
// repainting, and the routing of every window event.
#include "shell/main_window.h"

#include <array>
#include <string>

#include "engine/deck.h"
#include "engine/evaluator.h"
#include "engine/program_state.h"
#include "persistence/preferences.h"
#include "persistence/session_journal.h"
#include "persistence/statistics_file.h"
#include "platform/platform.h"
#include "play/play_control.h"
#include "presentation/buttons.h"
#include "presentation/card_row.h"
#include "presentation/graphics_resources.h"
#include "presentation/panel.h"
#include "presentation/sounds.h"
#include "shell/menu_commands.h"
#include "shell/resources/menu_template.h"
#include "shell/keyboard_play.h"
#include "shell/screen_reader/screen_reader.h"
#include "trainer/at_table/trainer.h"

namespace zarvik {

// Drives the program from start to exit. runProgram creates the window, and the Created event
// fills it through createWindowContents; then come the buttons, the trainer and the message loop.
// MainWindowEvents sends each event on: button presses through buttonRoutes, keys as the press or
// card click they stand for, other commands to the menu, paint and focus events to repaintAll. The
// Destroyed event runs shutDown, which saves, releases and posts the quit.
platform::Rect clientRect;

namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 480;
constexpr int programIcon = 1100;

bool creationFailed = false;
// A session is open from the window's creation until the save that ends it.
bool sessionOpen = false;
// The session ends without asking (a signal, a logout): no box may be shown.
bool endingQuietly = false;
// The journal against a crash: the real program keeps it; tests of other steps need not.
bool journalOn = false;
// What the player is told once the table shows.
std::string startNote;

platform::Window& window() { return *platform::current().window; }

// Returns false when the card sheet could not be read: the program then ends.
bool createWindowContents() {
    if (!createGraphics()) return false;
    loadSounds();
    loadPreferences();
    openStatisticsFile();
    startNote.clear();
    if (journalOn && applyJournal() == JournalOutcome::Applied) {
        startNote += "Zarvik did not end normally last time. Your money and the statistics of the machine you "
                     "played have been brought back as they were after your last completed game.";
    }
    if (statisticsFileIsReadOnly()) {
        if (!startNote.empty()) startNote += "\n\n";
        startNote += "ZARVIK.DAT is read-only. The statistics it holds are shown, but what you play now cannot "
                     "be saved in it.";
    }
    loadMachineRecord();
    returnStrandedCoins();
    clientRect = window().clientRect();
    state.table.rngSeed = platform::current().clock->tickCount();
    configureVariation(state.table.variation, state.deck, state.table.minPairRank);
    restoreLastHand(state.slots, state.lastHand);
    applyPresentationColours();
    sessionOpen = true;
    endingQuietly = false;
    if (journalOn) beginJournal();
    return true;
}

// The shut-down's writes in their order: the machine record, then the preferences. The
// journal goes only once both are saved; otherwise it keeps them for the next start.
bool saveSession() {
    sessionOpen = false;
    bool saved = saveMachineRecord() || statisticsFileIsReadOnly();
    closeStatisticsFile();
    saved = savePreferences() && saved;
    if (saved && journalOn) removeJournal();
    return saved;
}

void shutDown() {
    if (sessionOpen && !saveSession() && !endingQuietly) {
        window().messageBox("Your money or statistics could not be saved: the disk may be full, or zarvik.ini or "
                            "ZARVIK.DAT cannot be written. Zarvik will bring them back at its next start if it can.",
                            "Zarvik", platform::MessageIcon::Stop, platform::Modality::Application);
    }
    stopTrainer();
    stopScreenReader();
    releaseCardSheet();
    unloadSounds();
    releaseGraphics();
    window().postQuit(0);
}

// Buttons are told apart by their handles, compared in this order.
struct ButtonRoute {
    ButtonId button;
    void (*press)();
};

// The route table holds plain functions without arguments, so the card slot is fixed as a template
// argument: DiscardButton3 maps to discard<2>, which calls onDiscard(2).
template <std::uint32_t Slot>
void discard() {
    onDiscard(Slot);
}

constexpr std::array<ButtonRoute, buttonCount> buttonRoutes = {{
    {DealDrawButton, onDealDraw},
    {PlayMaxButton, onPlayMax},
    {BetOneButton, onBetOne},
    {InsertButton, onInsert},
    {CashOutButton, onCashOut},
    {DiscardButton1, discard<0>},
    {DiscardButton2, discard<1>},
    {DiscardButton3, discard<2>},
    {DiscardButton4, discard<3>},
    {DiscardButton5, discard<4>},
    {DealButton, onDealButton},
    {BetButton, onBetButton},
}};

void routeCommand(const platform::Event& event) {
    if (event.source) {
        for (const ButtonRoute& route : buttonRoutes) {
            if (buttonHandles[route.button] == event.source) {
                if (!trainerAllowsPress(route.button)) return;
                if (refusedForMoney(route.button)) screenReaderNoteRefusal();
                route.press();
                return;
            }
        }
        return;
    }
    runMenuCommand(event.commandId);
}

class MainWindowEvents final : public platform::EventHandler {
public:
    void handleEvent(const platform::Event& event) override {
        using platform::EventKind;
        const ScreenReaderEvent saidAfterwards;
        switch (event.kind) {
            case EventKind::Created: creationFailed = !createWindowContents(); break;
            case EventKind::Destroyed: shutDown(); break;
            case EventKind::Paint:
            case EventKind::FocusGained:
            case EventKind::FocusLost:
            case EventKind::QueryNewPalette:
            case EventKind::PaletteChanged: repaintAll(); break;
            case EventKind::CloseRequest:
                if (state.table.gameState == Idle) {
                    window().destroyMainWindow();
                } else {
                    showBusyRefusal();
                }
                break;
            case EventKind::SessionEnding:
                if (!sessionOpen) break;
                endingQuietly = true;
                collectForSessionEnd();
                window().destroyMainWindow();
                return;
            case EventKind::Command: routeCommand(event); break;
            case EventKind::LeftButtonDown: onTableClick(event.x, event.y); break;
            // A key is the press or card click it stands for, with that press's routing and guards.
            case EventKind::KeyPress:
                if (readAloudForKey(event.key)) break;
                if (const auto binding = bindingForKey(event.key)) {
                    if (!binding->isCard) {
                        handleEvent(platform::Event::buttonCommand(buttonHandles[binding->button]));
                        return;
                    }
                    onToggleCard(binding->slot);
                }
                break;
        }
        if (sessionOpen && journalOn) keepJournal();
    }
};

// Has static lifetime, since the window goes on using it after createMainWindow returns.
MainWindowEvents mainWindowEvents;

}  // namespace

// Hides the main window while the two sets change over, so that the player does not see a mixture,
// and shows it again at the end. The button handles must already have been created.
void showModeButtons() {
    const bool casino = isOn(state.table.casinoMode);
    window().showMainWindow(false);
    // The standard pair first, then the casino set in creation order.
    for (int i = 0; i < buttonCount; ++i) {
        if (!buttonTable[i].casino) window().showButton(buttonHandles[i], !casino);
    }
    for (int i = 0; i < buttonCount; ++i) {
        if (buttonTable[i].casino) window().showButton(buttonHandles[i], casino);
    }
    window().showMainWindow(true);
}

void showBusyRefusal() {
    window().messageBox("Please complete this game first.", "NOT RIGHT NOW!", platform::MessageIcon::Stop,
                        platform::Modality::Application);
}

// The sheet's palette is selected only for the length of the painting, and the previous one is put
// back at the end. The background is filled first because it would otherwise cover the hand and
// the panel.
void repaintAll() {
    platform::Graphics& g = *platform::current().graphics;
    const platform::PaletteHandle previous = g.selectPalette(graphics.windowSurface, graphics.sheetPalette, false);
    g.realizePalette(graphics.windowSurface);
    g.fillRect(graphics.windowSurface, clientRect, graphics.backgroundBrush);
    drawHand();
    redrawPanel();
    g.selectPalette(graphics.windowSurface, previous, false);
}

int runProgram() {
    const platform::ScreenSize screen = window().screenSize();
    platform::MainWindowSpec spec;
    spec.title = "Zarvik";
    spec.iconResource = programIcon;
    spec.menu = &mainMenu();
    spec.x = (screen.width - windowWidth) >> 1;  // arithmetic shift: negative on a small screen
    spec.y = (screen.height - windowHeight) >> 1;
    spec.width = windowWidth;
    spec.height = windowHeight;
    creationFailed = false;
    window().createMainWindow(spec, mainWindowEvents);
    // A card sheet that cannot be read ends the program at once, with status 0.
    if (creationFailed) return 0;
    for (int i = 0; i < buttonCount; ++i) {
        buttonHandles[i] = window().createButton(buttonTable[i].caption, buttonTable[i].where);
    }
    showModeButtons();
    startTrainer();
    startScreenReader();
    if (!startNote.empty()) {
        window().messageBox(startNote, "Zarvik", platform::MessageIcon::Information, platform::Modality::Application);
    }
    return window().runMessageLoop();
}

void keepSessionJournal(bool on) { journalOn = on; }

void saveSessionAtExit() {
    if (!sessionOpen) return;
    endingQuietly = true;
    collectForSessionEnd();
    saveSession();
}

}  // namespace zarvik
