// A small program over the real platform for checking the window by eye: menu, buttons,
// drawing, a synchronous sound; with --panel WIDTH the side panel, with --tool (or
// --keyboard-tool) a tool window of a canvas, a plot, a table and buttons, with --pdf PATH a
// printed page written there; --switch hides and shows the window, --hide-panel hides the
// panel, --raise-tool brings the last tool window back, --question asks one. With --commands it takes the same commands from standard input, with --quit-after
// MS it ends itself.
#include <QApplication>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "platform/qt/qt_platform.h"

using namespace zarvik::platform;

namespace {

// Opens a real main window and lets a person or a script exercise the platform's services one at a
// time. Demo answers the main window's events, while Panel and Tool draw the side panel and the
// tool window and answer their clicks. Commands turns a name and a value into a call on these
// objects or on the platform. The main function creates the window and its buttons, queues the
// command-line options on timers and enters the message loop, which ends after the window is
// destroyed.
MenuTemplate demoMenu() {
    // Demo::command compares against these item ids, so a change here needs the same change there.
    return {.resourceId = 1401,
            .popups = {{.text = "&File", .items = {{1009, "&Choose machine..."}, {1005, "&Exit"}}},
                       {.text = "Help", .atRightEnd = true, .items = {{1006, "&Contents..."}, {1007, "&About..."}}}}};
}

// Fills in what all the dialog's controls share. Push buttons and check boxes become tab stops; a
// caller that wants it for another kind, as the radio buttons do, sets it afterwards.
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
    // ClosingOnOk ends the dialog on the command id okIdentifier, so this id has to agree with it.
    auto ok = control(ControlKind::PushButton, 1, "OK", 45, 65, 70, 15);
    ok.isDefault = true;
    d.controls.push_back(ok);
    for (int k = 0; k < 8; ++k) {
        // Buttons run down and then across, two to a column. Button 5 stands at x 80, y 45; the
        // last column is set by hand at 120, where the formula would give 115.
        const int column = k / 2 == 3 ? 120 : 10 + 35 * (k / 2);
        auto radio = control(ControlKind::RadioButton, 1700 + k, "", column, 20 + 25 * (k % 2), 8, 8);
        // The first button alone opens a group, so that all eight belong together and checking one
        // clears the others.
        radio.group = k == 0;
        radio.tabStop = true;
        d.controls.push_back(radio);
    }
    d.controls.push_back(control(ControlKind::GroupBox, -1, "Card back", 5, 5, 150, 55));
    for (int k = 0; k < 8; ++k) {
        // Each icon sits 10 to the right of its radio button and 5 higher: icon 5 is at x 90, y
        // 40, beside the button at 80, 45.
        const int column = k / 2 == 3 ? 130 : 20 + 35 * (k / 2);
        auto icon = control(ControlKind::Icon, -1, "", column, 15 + 25 * (k % 2), 18, 20);
        // The eight icons use the consecutive resources 1102 to 1109, in the order of the radio
        // buttons.
        icon.iconResource = 1102 + k;
        d.controls.push_back(icon);
    }
    return d;
}

class ClosingOnOk final : public DialogHandler {
public:
    // Checks the third radio button, the upper one of the second column, so the group starts with
    // a choice made.
    void onInit(DialogControls& dialog) override { dialog.setChecked(1702, true); }
    // Commands from other controls leave the dialog open. The id passed on is the dialog's result.
    void onCommand(DialogControls& dialog, int id) override {
        if (id == okIdentifier) dialog.endDialog(id);
    }
};

constexpr Rgb black{0, 0, 0}, red{200, 0, 0}, green{0, 120, 0}, blue{0, 0, 200};

// Advice in the panel, drawn in the interface fonts with suit symbols.
class Panel final : public SidePanelEvents {
public:
    // The fonts and the ground brush are made once and reused, because draw() runs again for each
    // click.
    explicit Panel(Platform platform) : p_(platform) {
        title_ = p_.graphics->createInterfaceFont({.percent = 120, .bold = true});
        text_ = p_.graphics->createInterfaceFont({});
        fixed_ = p_.graphics->createInterfaceFont({.fixedPitch = true});
        ground_ = p_.graphics->createSolidBrush({250, 250, 240});
    }
    // Keeps the returned view, whose surface and size draw() needs, so show() has to come before
    // any drawing. The panel passes itself as the receiver of clicks and must therefore outlive
    // the side panel.
    void show(int width) {
        view_ = p_.extras->showSidePanel(width, *this);
        draw();
    }
    void panelClicked(int x, int y) override {
        // Clicks are remembered rather than drawn once, because draw() rebuilds the whole panel
        // from its data.
        clicks_.push_back(std::to_string(x) + "," + std::to_string(y));
        draw();
    }

private:
    // Moves y down by the height of the font just used, so that lines in fonts of different sizes
    // follow one another without overlapping.
    void line(FontHandle font, Rgb colour, int& y, const std::string& text) {
        p_.graphics->selectFont(view_.surface, font);
        p_.graphics->setTextColor(view_.surface, colour);
        p_.graphics->textOut(view_.surface, 10, y, text);
        y += p_.graphics->fontMetrics(font).lineHeight;
    }
    void draw() {
        const SurfaceHandle s = view_.surface;
        // Clears the whole panel first: transparent text leaves what is beneath it, and the
        // earlier drawing would show through.
        p_.graphics->fillRect(s, {0, 0, view_.width, view_.height}, ground_);
        p_.graphics->setBackgroundMode(s, BackgroundMode::Transparent);
        int y = 8;
        line(title_, black, y, "Advice: Jacks or better");
        line(text_, black, y, "Dealt  K♠ Q♥ 7♣ 7♦ 2♠");
        line(text_, green, y, "Best: hold 7♣ 7♦ (pair), 0.82 coins");
        line(text_, red, y, "Yours: hold K♠ Q♥, 0.47 coins — 0.35 less");
        y += 6;
        line(fixed_, black, y, "Hold        Return");
        line(fixed_, blue, y, "7♣ 7♦       0.8237");
        line(fixed_, blue, y, "K♠ Q♥       0.4741");
        line(fixed_, blue, y, "K♠          0.4622");
        y += 6;
        // Switches to opaque for one line, so its yellow ground can be compared with the lines
        // around it. The mode goes back to transparent before the clicks are listed.
        p_.graphics->setBackgroundMode(s, BackgroundMode::Opaque);
        p_.graphics->setBackgroundColor(s, {255, 255, 0});
        line(text_, black, y, "Opaque text on yellow ♥♦");
        p_.graphics->setBackgroundMode(s, BackgroundMode::Transparent);
        for (const std::string& click : clicks_) line(text_, black, y, "Clicked at " + click);
        // Rows count from zero, so height - 1 is the last one inside the view; a line at the
        // height itself would fall outside.
        p_.graphics->moveTo(s, 0, view_.height - 1);
        p_.graphics->lineTo(s, view_.width, view_.height - 1);
    }

    Platform p_;
    View view_;
    FontHandle title_, text_, fixed_;
    BrushHandle ground_;
    std::vector<std::string> clicks_;
};

// These ids tie the parts listed in open() to the later calls that draw on the canvas or set the
// plot and the table rows.
constexpr int cardsPart = 1, plotPart = 2, tablePart = 3, buttonsPart = 4;
constexpr int dealButton = 41, closeButton = 42;

// A review-like window: a canvas, a plot, a table the demo sorts, and buttons.
class Tool final : public ToolWindowEvents {
public:
    explicit Tool(Platform platform) : p_(platform) {
        font_ = p_.graphics->createInterfaceFont({.percent = 150, .bold = true});
        // Computed rather than random, so each run shows the same table. Hand 1 costs 14 - 11 = 3
        // and hand 2 costs 5 - 11 = -6; costs lie between -11 and 11.
        for (int i = 1; i <= 20; ++i) rows_.push_back({i, (i * 37) % 23 - 11});
    }
    void open(bool takesKeyboard) {
        ToolWindowSpec spec;
        spec.title = "Zarvik session";
        spec.takesKeyboard = takesKeyboard;
        spec.parts = {{.kind = ToolPartKind::Canvas, .id = cardsPart, .width = 300, .height = 90},
                      {.kind = ToolPartKind::Plot, .id = plotPart, .width = 420, .height = 220},
                      {.kind = ToolPartKind::Table,
                       .id = tablePart,
                       .width = 420,
                       .height = 180,
                       .columns = {{"Hand"}, {"Dealt"}, {"Cost", true}}},
                      {.kind = ToolPartKind::Buttons, .id = buttonsPart, .buttons = {{dealButton, "&Deal"}, {closeButton, "&Close"}}}};
        // The handle has to be stored before the canvas, plot and table are filled, as those calls
        // use it. Opening a second window replaces it, so raising and closing then act on the
        // newest one. The sort order and the deal count carry over.
        window_ = p_.extras->openToolWindow(spec, *this);
        drawCards();
        Plot plot;
        plot.title = "Credits over the session";
        plot.xTitle = "Hand";
        plot.yTitle = "Credits";
        PlotSeries credits = series("Credits", blue), expected = series("Expected", green), mistakes = series("Mistakes", red);
        expected.dashed = true;
        mistakes.markersOnly = true;
        double value = 100;
        for (int i = 0; i <= 60; ++i) {
            // The remainder runs from 0 to 12, so credits move by -6.2 to +5.8 a step. Hand 0
            // gives 100 + 0 - 6.2 = 93.8, and hand 1 adds 2 - 6.2 for 89.6.
            value += ((i * 7919) % 13) - 6.2;
            credits.points.push_back({double(i), value});
            expected.points.push_back({double(i), 100 - 0.05 * i});
            // Marks hands 5, 16, 27, 38, 49 and 60, using the credits value so that the markers
            // lie on that curve.
            if (i % 11 == 5) mistakes.points.push_back({double(i), value});
        }
        // The list copies the series, so their points and flags must be complete by now.
        plot.series = {credits, expected, mistakes};
        p_.extras->setPlot(window_, plotPart, plot);
        showRows();
    }
    void raise() { p_.extras->raiseToolWindow(window_); }
    void canvasClicked(int, int, int) override { drawCards(); }
    void keyPressed(Key key) override {
        std::printf("tool window key %u\n", static_cast<unsigned>(key));
        // Output to a pipe is buffered; without the flush a script reading it would not see the
        // key in time.
        std::fflush(stdout);
    }
    void buttonPressed(int id) override {
        if (id == closeButton) closeAsked();
        if (id == dealButton) {
            // The count must go up before the drawing, which uses it to choose the faces.
            ++deals_;
            drawCards();
        }
    }
    void tableSortAsked(int, int column) override {
        // A newly chosen column starts descending, and choosing the same one again reverses it.
        // From the initial ascending column 0, a click on column 2 sorts it descending and a
        // second click ascending.
        sort_ = TableSort{column, sort_.column == column ? !sort_.descending : true};
        showRows();
    }
    // Serves both the Close button and a request from the window itself, so both end in the same
    // call.
    void closeAsked() override { p_.extras->closeToolWindow(window_); }

private:
    static PlotSeries series(const char* name, Rgb colour) {
        PlotSeries made;
        made.name = name;
        made.colour = colour;
        return made;
    }
    void drawCards() {
        // Asks for the canvas of the current window at each drawing, so no view from an earlier
        // window is used.
        const View view = p_.extras->canvas(window_, cardsPart);
        const BrushHandle felt = p_.graphics->createSolidBrush({0, 110, 0});
        const BrushHandle card = p_.graphics->createSolidBrush({255, 255, 255});
        p_.graphics->fillRect(view.surface, {0, 0, view.width, view.height}, felt);
        const char* faces[] = {"K♠", "Q♥", "7♣", "7♦", "2♠"};
        p_.graphics->selectFont(view.surface, font_);
        p_.graphics->setBackgroundMode(view.surface, BackgroundMode::Transparent);
        for (int i = 0; i < 5; ++i) {
            // Cards are 50 wide and start 58 apart, from x 8 to x 240. The last ends at 290,
            // inside the canvas width of 300.
            const int x = 8 + i * 58;
            p_.graphics->fillRect(view.surface, {x, 10, x + 50, 80}, card);
            // Positions 1 and 3 of the face list are the heart and the diamond. After one deal the
            // first card shows face 1, the queen of hearts, so colour and face must use the same
            // shifted index.
            const bool redSuit = (i + deals_) % 5 == 1 || (i + deals_) % 5 == 3;
            p_.graphics->setTextColor(view.surface, redSuit ? red : black);
            p_.graphics->textOut(view.surface, x + 6, 30, faces[(i + deals_) % 5]);
        }
        // The brushes are made anew at each drawing, so they are released here; otherwise every
        // click would leave two more behind.
        p_.graphics->deleteBrush(felt);
        p_.graphics->deleteBrush(card);
    }
    void showRows() {
        // Sorts a copy, so rows_ keeps the order of the hands.
        std::vector<std::pair<int, int>> sorted = rows_;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) {
            // Column 2 compares the costs; the other columns, the dealt cards included, compare
            // the hand numbers.
            const int left = sort_.column == 2 ? a.second : a.first, right = sort_.column == 2 ? b.second : b.first;
            return sort_.descending ? left > right : left < right;
        });
        std::vector<TableRow> shown;
        for (const auto& [hand, cost] : sorted)
            shown.push_back({hand, {StyledLine(std::to_string(hand)),
                                    StyledLine().add("K♠ Q♥ ", black).add("7♣ 7♦", green).add(" 2♠", black),
                                    StyledLine().add(std::to_string(cost) + ".00", cost < 0 ? red : black)}});
        // The rows arrive already in order, and sort_ goes with them so that the table is told
        // which order that is.
        p_.extras->setTableRows(window_, tablePart, shown, sort_);
    }

    Platform p_;
    ToolWindowHandle window_;
    FontHandle font_;
    std::vector<std::pair<int, int>> rows_;
    TableSort sort_{0, false};
    int deals_ = 0;
};

// Builds forty rows whose five cells follow the order of the columns. Some texts contain angle
// brackets or an ampersand, which would be lost or garbled in the page if they were taken as
// markup.
PrintedPage samplePage() {
    PrintedPage page;
    page.title = "Zarvik session review";
    page.heading = {StyledLine("Jacks or better, 5 coins: 40 hands, 6 mistakes"),
                    StyledLine().add("Cost of the mistakes: ").add("2.35 coins", red, true)};
    page.columns = {{"Hand"}, {"Dealt"}, {"Held"}, {"Best hold"}, {"Cost", true}};
    for (int r = 1; r <= 40; ++r)
        page.rows.push_back({StyledLine(std::to_string(r)), StyledLine("K♠ Q♥ 7♣ 7♦ 2♠", true),
                             StyledLine("K♠ Q♥ <none>", true), StyledLine().add("7♣ 7♦", green),
                             StyledLine(std::to_string(r % 7) + ".25")});
    page.footing = {StyledLine("Printed by Zarvik & friends")};
    return page;
}

// Draws the table area and turns menu and button commands into platform calls. The surface and the
// brushes come from the Created event, which has to arrive before the first paint uses them.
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
                // A change of focus repaints everything as well, so the picture is always built
                // from the same calls.
                repaintAll();
                break;
            case EventKind::CloseRequest:
                // Closing goes in two steps: this destroys the window, and the Destroyed event
                // then posts the quit that ends the message loop. Exit, the quit command and the
                // timed end join the same path.
                p_.window->destroyMainWindow();
                break;
            case EventKind::Destroyed:
                p_.window->postQuit(0);
                break;
            case EventKind::LeftButtonDown:
                // Fills an 8 by 8 square around the click. It is not recorded, so the next full
                // repaint removes it.
                p_.graphics->fillRect(surface_, {event.x - 4, event.y - 4, event.x + 4, event.y + 4}, mark_);
                break;
            case EventKind::Command:
                command(event);
                break;
            case EventKind::KeyPress:
                std::printf("table key %u\n", static_cast<unsigned>(event.key));
                std::fflush(stdout);
                break;
            default:
                break;
        }
    }

    // Set by main once the buttons exist. Commands are matched against deal to recognise its
    // button.
    ButtonHandle deal, bet;

private:
    // Starts with the background over the whole client area, which wipes click marks and the
    // second rectangle drawn by the deal button.
    void repaintAll() {
        const Rect client = p_.window->clientRect();
        p_.graphics->fillRect(surface_, client, table_);
        p_.graphics->fillRect(surface_, {4, 40, 124, 200}, mark_);
        p_.graphics->setBackgroundMode(surface_, BackgroundMode::Transparent);
        p_.graphics->setTextColor(surface_, {255, 255, 0});
        p_.graphics->textOut(surface_, 150, 60, "Zarvik window check");
    }

    void command(const Event& event) {
        // The button is recognised by its handle before the menu ids are tried. The synchronous
        // sound comes last, since the handler does not go on until it has finished playing.
        if (event.source == deal) {
            p_.window->setButtonCaption(deal, "Draw cards");
            p_.graphics->fillRect(surface_, {132, 40, 252, 200}, mark_);
            p_.audio->playWave(p_.resources->find(ResourceType::Wave, 1304), PlayMode::Synchronous);
        } else if (event.commandId == 1009) {
            // The handler lives on the stack and must stay alive while the dialog runs.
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

// What the demo can be told, on its command line ("--panel 370") or, with --commands, one
// line at a time on standard input ("panel 370"), so that a script can step it.
class Commands {
public:
    // Holds references to the panel and the tool, so both have to outlive this object; main
    // declares them before it.
    Commands(Platform platform, Panel& panel, Tool& tool) : p_(platform), panel_(panel), tool_(tool) {}

    // A known name ends with a "done" line on standard output, flushed so that a script can wait
    // for it before sending the next command. An unknown name returns without that line.
    void run(const std::string& name, const std::string& value) {
        if (name == "panel") {
            std::printf("side panel room %d\n", p_.extras->sidePanelRoom());
            // A missing or non-numeric value becomes 0 through atoi and is passed on as the width.
            panel_.show(std::atoi(value.c_str()));
        } else if (name == "hide-panel") {
            p_.extras->hideSidePanel();
        } else if (name == "tool" || name == "keyboard-tool") {
            tool_.open(name == "keyboard-tool");
        } else if (name == "raise-tool") {
            tool_.raise();
        } else if (name == "question") {
            Question question;
            question.title = "Strategy check";
            question.text = {StyledLine("Holding K♠ Q♥ returns less than the best hold:"),
                             StyledLine().add("Best  7♣ 7♦   0.8237", green, true),
                             StyledLine().add("Yours K♠ Q♥   0.4741", red),
                             StyledLine("Draw <anyway> & see?")};
            // The address test gives the fixed pitch to all lines but the first, and the next
            // statement takes it back from the last. The two middle lines keep it, so their cards
            // and returns line up.
            for (StyledLine& line : question.text) line.fixedPitch = &line != &question.text.front();
            question.text.back().fixedPitch = false;
            question.confirmButton = "&Draw anyway";
            question.cancelButton = "Change hold";
            // Left, top, right and bottom, in the order of the button rectangles in main: nearly
            // the full width of the 640 client area, from y 80 to 240.
            question.keepClear = {4, 80, 636, 240};
            // The loop is held up here until there is an answer, so "done question" is printed
            // after it.
            const Answer answer = p_.boxes->askQuestion(question);
            std::printf("answer %s\n", answer == Answer::Confirm ? "confirm" : "cancel");
        } else if (name == "switch") {
            // The game hides and shows its window when the presentation switches.
            p_.window->showMainWindow(false);
            p_.window->showMainWindow(true);
        } else if (name == "pdf") {
            // A failed write is reported on standard error, and the "done" line still follows on
            // standard output.
            if (!p_.boxes->writePdf(value, samplePage())) std::fprintf(stderr, "cannot write %s\n", value.c_str());
        } else if (name == "quit") {
            p_.window->destroyMainWindow();
        } else {
            return;
        }
        std::printf("done %s\n", name.c_str());
        std::fflush(stdout);
    }

private:
    Platform p_;
    Panel& panel_;
    Tool& tool_;
};

// The objects that receive events are locals of main, so they stay alive for the whole message
// loop. They are declared after the host and so are destroyed before it.
int main(int argc, char** argv) {
    QtPlatformHost host(argc, argv);
    const Platform platform = host.platform();
    install(platform);
    // The window specification holds a pointer to this menu, so it needs a name and a lifetime
    // beyond that statement.
    const MenuTemplate menu = demoMenu();
    Demo demo(platform);
    const ScreenSize screen = platform.window->screenSize();
    // Centres the 640 by 480 window: a screen of 1920 by 1080 gives x 640 and y 300.
    MainWindowSpec spec{.title = "Zarvik",
                        .iconResource = 1100,
                        .menu = &menu,
                        .x = (screen.width - 640) >> 1,
                        .y = (screen.height - 480) >> 1};
    platform.window->createMainWindow(spec, demo);
    // The rectangle gives left, top, right and bottom, so this button is 100 wide and 40 high. It
    // needs the main window created above.
    demo.deal = platform.window->createButton("Deal cards", {20, 245, 120, 285});
    demo.bet = platform.window->createButton("Change bet", {520, 245, 620, 285});
    platform.window->showButton(demo.deal, true);
    platform.window->showButton(demo.bet, true);
    platform.window->showMainWindow(true);
    Panel panel(platform);
    Tool tool(platform);
    Commands commands(platform, panel, tool);
    // Those of the command line run once the window manager has framed the window, so that
    // the room beside it is known, in the order given.
    int delay = 300;
    // In "--panel 370 --tool", the panel runs after 300 ms with the value 370 and the tool after
    // 600 ms with none. The value is not skipped explicitly: the next turn passes over it because
    // it lacks the dashes.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--", 2) != 0) continue;
        const std::string name = argv[i] + 2;
        const bool valued = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0;
        const std::string value = valued ? argv[i + 1] : "";
        if (name == "quit-after") {
            // Capturing by reference works because the timer fires inside the message loop, while
            // main's locals still exist.
            QTimer::singleShot(std::atoi(value.c_str()), [&] { platform.window->destroyMainWindow(); });
        } else if (name == "commands") {
            // Descriptor 0 is standard input. The notifier lets commands arrive through the event
            // loop, so the window stays responsive between them.
            auto* input = new QSocketNotifier(0, QSocketNotifier::Read, qApp);
            QObject::connect(input, &QSocketNotifier::activated, [&commands, input] {
                std::string line;
                if (!std::getline(std::cin, line)) {
                    // Input at its end stays readable, so an enabled notifier would fire again and
                    // again.
                    input->setEnabled(false);
                    return;
                }
                const std::size_t space = line.find(' ');
                // "panel 370" splits into "panel" and "370". Without a space the whole line is the
                // name and the value is empty.
                commands.run(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
            });
        } else {
            // The name and the value are copied, since the loop's own strings are gone when the
            // timer fires.
            QTimer::singleShot(delay, [&commands, name, value] { commands.run(name, value); });
            // Spacing the commands keeps them in the order given and leaves the window time to
            // settle between them. The quit timer and the input reader take no slot.
            delay += 300;
        }
    }
    return platform.window->runMessageLoop();
}
