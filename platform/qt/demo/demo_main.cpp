// A small program over the real platform for checking the window by eye: menu, buttons,
// drawing, a synchronous sound. With --quit-after MS it ends itself.
#include <QString>
#include <QTimer>
#include <cstdlib>
#include <cstring>

#include "platform/qt/qt_platform.h"

using namespace zarvik::platform;

namespace {

MenuTemplate demoMenu() {
    return {.resourceId = 1401,
            .popups = {{.text = "&File", .items = {{1009, "&Choose machine..."}, {1005, "&Exit"}}},
                       {.text = "Help", .atRightEnd = true, .items = {{1006, "&Contents..."}, {1007, "&About..."}}}}};
}

ControlTemplate control(ControlKind kind, int id, const char* caption, int x, int y, int w, int h) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.caption = caption;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.tabStop = kind == ControlKind::PushButton || kind == ControlKind::CheckBox;
    return c;
}

// A dialog like the game's card-back chooser, with radio buttons, icons and a group box.
DialogTemplate demoDialog() {
    DialogTemplate d{.resourceId = 1508, .caption = "Preferences", .x = 20, .y = 10, .width = 161, .height = 83,
                     .fontFace = "Times New Roman", .fontPointSize = 12, .controls = {}};
    auto ok = control(ControlKind::PushButton, 1, "OK", 45, 65, 70, 15);
    ok.isDefault = true;
    d.controls.push_back(ok);
    for (int k = 0; k < 8; ++k) {
        const int column = k / 2 == 3 ? 120 : 10 + 35 * (k / 2);
        auto radio = control(ControlKind::RadioButton, 1700 + k, "", column, 20 + 25 * (k % 2), 8, 8);
        radio.group = k == 0;
        radio.tabStop = true;
        d.controls.push_back(radio);
    }
    d.controls.push_back(control(ControlKind::GroupBox, -1, "Card back", 5, 5, 150, 55));
    for (int k = 0; k < 8; ++k) {
        const int column = k / 2 == 3 ? 130 : 20 + 35 * (k / 2);
        auto icon = control(ControlKind::Icon, -1, "", column, 15 + 25 * (k % 2), 18, 20);
        icon.iconResource = 1102 + k;
        d.controls.push_back(icon);
    }
    return d;
}

class ClosingOnOk final : public DialogHandler {
public:
    void onInit(DialogControls& dialog) override { dialog.setChecked(1702, true); }
    void onCommand(DialogControls& dialog, int id) override {
        if (id == okIdentifier) dialog.endDialog(id);
    }
};

class Demo final : public EventHandler {
public:
    explicit Demo(Platform platform) : p_(platform) {}

    void handleEvent(const Event& event) override {
        switch (event.kind) {
            case EventKind::Created:
                surface_ = p_.graphics->windowSurface();
                table_ = p_.graphics->createSolidBrush({0, 128, 0});
                mark_ = p_.graphics->createSolidBrush({200, 0, 0});
                break;
            case EventKind::Paint:
            case EventKind::FocusGained:
            case EventKind::FocusLost:
                repaintAll();
                break;
            case EventKind::CloseRequest:
                p_.window->destroyMainWindow();
                break;
            case EventKind::Destroyed:
                p_.window->postQuit(0);
                break;
            case EventKind::LeftButtonDown:
                p_.graphics->fillRect(surface_, {event.x - 4, event.y - 4, event.x + 4, event.y + 4}, mark_);
                break;
            case EventKind::Command:
                command(event);
                break;
            default:
                break;
        }
    }

    ButtonHandle deal, bet;

private:
    void repaintAll() {
        const Rect client = p_.window->clientRect();
        p_.graphics->fillRect(surface_, client, table_);
        p_.graphics->fillRect(surface_, {4, 40, 124, 200}, mark_);
        p_.graphics->setBackgroundMode(surface_, BackgroundMode::Transparent);
        p_.graphics->setTextColor(surface_, {255, 255, 0});
        p_.graphics->textOut(surface_, 150, 60, "Zarvik window check");
    }

    void command(const Event& event) {
        if (event.source == deal) {
            p_.window->setButtonCaption(deal, "Draw cards");
            p_.graphics->fillRect(surface_, {132, 40, 252, 200}, mark_);
            p_.audio->playWave(p_.resources->find(ResourceType::Wave, 1304), PlayMode::Synchronous);
        } else if (event.commandId == 1009) {
            ClosingOnOk handler;
            p_.window->runDialog(demoDialog(), handler);
        } else if (event.commandId == 1005) {
            p_.window->destroyMainWindow();
        } else if (event.commandId == 1006) {
            p_.window->openHelp("zarvik.hlp", 1);
        } else if (event.commandId == 1007) {
            p_.window->messageBox("Zarvik\nVersion 2.0", "About", MessageIcon::Information, Modality::Application);
        }
    }

    Platform p_;
    SurfaceHandle surface_;
    BrushHandle table_, mark_;
};

}  // namespace

int main(int argc, char** argv) {
    QtPlatformHost host(argc, argv);
    const Platform platform = host.platform();
    install(platform);
    const MenuTemplate menu = demoMenu();
    Demo demo(platform);
    const ScreenSize screen = platform.window->screenSize();
    MainWindowSpec spec{.title = "Zarvik",
                        .iconResource = 1100,
                        .menu = &menu,
                        .x = (screen.width - 640) >> 1,
                        .y = (screen.height - 480) >> 1};
    platform.window->createMainWindow(spec, demo);
    demo.deal = platform.window->createButton("Deal cards", {20, 245, 120, 285});
    demo.bet = platform.window->createButton("Change bet", {520, 245, 620, 285});
    platform.window->showButton(demo.deal, true);
    platform.window->showButton(demo.bet, true);
    platform.window->showMainWindow(true);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after") == 0)
            QTimer::singleShot(std::atoi(argv[i + 1]), [&] { platform.window->destroyMainWindow(); });
    return platform.window->runMessageLoop();
}
