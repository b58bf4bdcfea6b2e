// Modal dialogs from templates: dialog units, placement, automatic check marks and radio
// groups, the cancel and Enter keys, and ending.
#include <QCheckBox>
#include <QFontDatabase>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_dialog.h"
#include "tests/qt_window_fixture.h"

namespace zarvik::test {
namespace {

using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogControls;
using platform::DialogTemplate;

// A horizontal unit is a quarter of the average width and a vertical one an eighth of the height,
// so 5 across is 5 * 7 / 4 = 8.75. Width and height are rounded on their own, not taken from
// rounded edges: in the third case the right edge, 75 * 7 / 4 = 131.25, would give a width of 131
// - 9 = 122, but 123 is expected.
TEST(DialogUnits, RoundHalfAwayFromZeroOnEachAxis) {
    const platform::DialogBaseUnits units{7, 19};
    struct Case {
        int x, y, w, h;
        QRect pixels;
    };
    const Case cases[] = {
        {0, 0, 0, 0, QRect(0, 0, 0, 0)},
        {4, 8, 4, 8, QRect(7, 19, 7, 19)},
        {5, 65, 70, 15, QRect(9, 154, 123, 36)},  // 8.75, 154.375, 122.5, 35.625
        {2, 4, 6, 12, QRect(4, 10, 11, 29)},      // 3.5, 9.5, 10.5, 28.5: halves go up
        {1, 1, 1, 1, QRect(2, 2, 2, 2)},          // 1.75, 2.375
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::dialogUnitsToPixels(units, c.x, c.y, c.w, c.h), c.pixels)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
}

TEST(DialogUnits, TimesNewRomanBecomesLiberationSerifAtNinetySixDpi) {
    application();
    struct Case {
        int points, pixels;
    };
    // Points become pixels at 96 / 72: 14 points are 18.67, rounded to 19, while 12 and 9 come out
    // whole at 16 and 12.
    for (const Case c : {Case{12, 16}, Case{14, 19}, Case{9, 12}}) {
        const QFont font = platform::dialogFont("Times New Roman", c.points);
        // QFont::family() gives the name asked for, whether or not such a face is installed; the
        // next test asks QFontInfo for the face found.
        EXPECT_EQ(font.family(), "Liberation Serif");
        EXPECT_EQ(font.pixelSize(), c.pixels) << c.points;
    }
    EXPECT_EQ(platform::dialogFont("Arial", 12).family(), "Arial");
}

TEST(DialogUnits, BaseUnitsAreTheRoundedAlphabetAverageAndTheCellHeight) {
    application();
    const QFont font = platform::dialogFont("Times New Roman", 12);
    const QFontMetrics metrics(font);
    const int alphabet = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const auto units = platform::dialogBaseUnits(font);
    // Adding 26, half of 52, before the integer division rounds to the nearest: a sum of 441 gives
    // 8 and 442 gives 9.
    EXPECT_EQ(units.averageWidth, (alphabet + 26) / 52);
    EXPECT_EQ(units.height, metrics.ascent() + metrics.descent());
    // The face really found, not a fallback: the units follow its metrics.
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Serif");
    // The formula above would hold for any face, so this fixed value pins the metrics themselves:
    // the alphabet must measure 442 to 493 pixels.
    EXPECT_EQ(units.averageWidth, 9);
}

// Records each command with the check marks as they stood when it arrived; the test
// steps run from onInit once the dialog shows.
struct ScriptedHandler final : platform::DialogHandler {
    // Both hooks are optional; with an empty one the handler just records.
    void onInit(DialogControls& controls) override {
        initialised = true;
        if (init) init(controls);
    }
    void onCommand(DialogControls& controls, int id) override {
        // The id is recorded before the hook runs, so a hook that ends the dialog still leaves its
        // command in the list.
        commands.push_back(id);
        if (command) command(controls, id);
    }
    bool initialised = false;
    std::vector<int> commands;
    std::function<void(DialogControls&)> init;
    std::function<void(DialogControls&, int)> command;
};

// Fields not named here keep the template's defaults; callers set group, tabStop, isDefault or
// iconResource on the copy they get.
ControlTemplate control(ControlKind kind, int id, const char* caption, int x, int y, int w, int h) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.caption = caption;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    return c;
}

// A small dialog with everything the game's dialogs use: two radio groups, check boxes,
// a group box, an icon and static text.
DialogTemplate sampleDialog() {
    DialogTemplate d;
    d.resourceId = 1500;
    d.caption = "Preferences";
    d.x = 20;
    d.y = 10;
    d.width = 161;
    d.height = 83;
    d.fontFace = "Times New Roman";
    d.fontPointSize = 12;
    auto ok = control(ControlKind::PushButton, 1, "OK", 45, 65, 70, 15);
    ok.isDefault = ok.tabStop = true;
    d.controls.push_back(ok);
    auto first = control(ControlKind::RadioButton, 1700, "", 10, 20, 8, 8);
    // The flag opens a radio group that takes in the radio buttons after it up to the next flagged
    // one, so the order of the pushes matters: 1700 to 1702 form one group, 1800 and 1801 the
    // other.
    first.group = true;
    d.controls.push_back(first);
    d.controls.push_back(control(ControlKind::RadioButton, 1701, "", 10, 45, 8, 8));
    d.controls.push_back(control(ControlKind::RadioButton, 1702, "", 45, 20, 8, 8));
    auto second = control(ControlKind::RadioButton, 1800, "Nickel", 80, 20, 35, 10);
    second.group = true;
    d.controls.push_back(second);
    d.controls.push_back(control(ControlKind::RadioButton, 1801, "Dime", 80, 35, 30, 10));
    auto sounds = control(ControlKind::CheckBox, 1600, "General sounds", 120, 20, 40, 10);
    sounds.tabStop = true;
    d.controls.push_back(sounds);
    // The box comes after the radio buttons it surrounds, so a dialog that stacked its controls in
    // template order would cover them; the placement test checks that they stay on top. Controls
    // sharing the id -1 cannot be told apart by it, and the tests find them by widget type.
    d.controls.push_back(control(ControlKind::GroupBox, -1, "Card back", 5, 5, 150, 55));
    auto icon = control(ControlKind::Icon, -1, "", 20, 15, 18, 20);
    icon.iconResource = 1102;
    d.controls.push_back(icon);
    d.controls.push_back(control(ControlKind::Text, -1, "Version 2.0", 120, 45, 35, 10));
    return d;
}

template <typename W>
W* controlById(QWidget& dialog, int id) {
    // Returns the first widget of type W with this id, or null if there is none. A missing
    // property reads as 0, so id 0 would also match widgets that carry no id.
    for (W* w : dialog.findChildren<W*>())
        if (w->property("controlId").toInt() == id) return w;
    return nullptr;
}

struct TemplateDialog : WindowFixture {
    TemplateDialog() {
        create();
        showAndExpose();
    }
    // Opens the sample dialog; `steps` run on the open dialog, which the test must end.
    int run(ScriptedHandler& handler, std::function<void(QDialog&)> steps) {
        // runDialog blocks until the dialog ends, so the steps have to be registered before it is
        // called; they run from inside its event loop.
        whenModalOpens([steps](QWidget& modal) {
            auto* dialog = qobject_cast<QDialog*>(&modal);
            // ASSERT returns from this closure only, not from the test.
            ASSERT_NE(dialog, nullptr);
            steps(*dialog);
            // A test that leaves its dialog open fails instead of hanging.
            QTimer::singleShot(3000, dialog, [dialog] {
                ADD_FAILURE() << "the dialog was left open";
                dialog->done(-1);
            });
        });
        return window.runDialog(sample, handler);
    }
    // A member, so that a test can alter its own copy before calling run.
    DialogTemplate sample = sampleDialog();
};

TEST_F(TemplateDialog, ControlsStandWhereTheirDialogUnitsSay) {
    ScriptedHandler handler;
    handler.command = [](DialogControls& controls, int) { controls.endDialog(1); };
    // The expected places are computed from the same font as the dialog's, so this test checks the
    // layout while the DialogUnits tests check the numbers.
    const auto units = platform::dialogBaseUnits(platform::dialogFont("Times New Roman", 12));
    auto pixels = [&](int x, int y, int w, int h) { return platform::dialogUnitsToPixels(units, x, y, w, h); };
    // The template's x and y count from the client area's corner, not from the screen's or the
    // frame's.
    const QPoint clientOrigin = window.clientArea()->mapToGlobal(QPoint(0, 0));
    run(handler, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Preferences");
        EXPECT_EQ(dialog.size(), pixels(0, 0, 161, 83).size());
        // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        EXPECT_EQ(dialog.pos(), clientOrigin + pixels(20, 10, 0, 0).topLeft());
        EXPECT_EQ(dialog.parentWidget(), window.frame());
        EXPECT_EQ(dialog.font().family(), "Liberation Serif");
        EXPECT_EQ(controlById<QPushButton>(dialog, 1)->geometry(), pixels(45, 65, 70, 15));
        EXPECT_EQ(controlById<QRadioButton>(dialog, 1701)->geometry(), pixels(10, 45, 8, 8));
        EXPECT_EQ(controlById<QCheckBox>(dialog, 1600)->geometry(), pixels(120, 20, 40, 10));
        EXPECT_EQ(dialog.findChild<QGroupBox*>()->geometry(), pixels(5, 5, 150, 55));
        EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Card back");
        // The icon keeps its natural size at the control's position.
        QLabel* icon = nullptr;
        // Text controls are labels too; the icon is the one that has a pixmap.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->pixmap().isNull()) icon = label;
        ASSERT_NE(icon, nullptr);
        // The template's 18 x 20 units do not set the size: with an average width of 9 they would
        // be 40.5, so 41 pixels wide, instead of 32.
        EXPECT_EQ(icon->geometry(), QRect(pixels(20, 15, 0, 0).topLeft(), QSize(32, 32)));
        EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowTitleHint);
        // The group box's frame lies behind the controls inside it.
        auto* radio = controlById<QRadioButton>(dialog, 1701);
        // childAt returns the topmost child at a point, so a group box stacked above the radio
        // button would be found in its place.
        EXPECT_EQ(dialog.childAt(radio->geometry().center()), radio);
        controlById<QPushButton>(dialog, 1)->click();
    });
    EXPECT_EQ(handler.commands, std::vector<int>{1});
}

TEST_F(TemplateDialog, ATemplateAskingForTheDesktopsFontIsLaidOutInItsUnits) {
    // The sample still names Times New Roman, so the flag has to win over the named face.
    sample.desktopFont = true;
    ScriptedHandler handler;
    handler.command = [](DialogControls& controls, int) { controls.endDialog(1); };
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const auto units = platform::dialogBaseUnits(desktop);
    run(handler, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.font().family(), desktop.family());
        // Without this the test could pass on a desktop whose own font is Liberation Serif, where
        // the two layouts cannot be told apart.
        EXPECT_NE(dialog.font().family(), "Liberation Serif");
        EXPECT_EQ(dialog.size(), platform::dialogUnitsToPixels(units, 0, 0, 161, 83).size());
        EXPECT_EQ(controlById<QPushButton>(dialog, 1)->geometry(), platform::dialogUnitsToPixels(units, 45, 65, 70, 15));
        controlById<QPushButton>(dialog, 1)->click();
    });
}

TEST_F(TemplateDialog, InitRunsBeforeTheDialogShowsAndEndDialogGivesTheResult) {
    ScriptedHandler handler;
    // Starts as true, so the expectation below fails if onInit never ran.
    bool visibleAtInit = true;
    handler.init = [&](DialogControls& controls) {
        // No modal widget is active while onInit runs, so the marks set here are in place before
        // the user sees the dialog.
        visibleAtInit = QApplication::activeModalWidget() != nullptr;
        controls.setChecked(1700, true);
        controls.setChecked(1801, true);
        controls.setChecked(1600, true);
    };
    handler.command = [](DialogControls& controls, int id) {
        if (id == 1) controls.endDialog(42);
    };
    const int result = run(handler, [&](QDialog& dialog) {
        EXPECT_TRUE(controlById<QRadioButton>(dialog, 1700)->isChecked());
        EXPECT_TRUE(controlById<QRadioButton>(dialog, 1801)->isChecked());
        EXPECT_TRUE(controlById<QCheckBox>(dialog, 1600)->isChecked());
        controlById<QPushButton>(dialog, 1)->click();
    });
    EXPECT_TRUE(handler.initialised);
    EXPECT_FALSE(visibleAtInit);
    EXPECT_EQ(result, 42);
}

TEST_F(TemplateDialog, EndingInsideInitReturnsWithoutShowing) {
    ScriptedHandler handler;
    handler.init = [](DialogControls& controls) { controls.endDialog(9); };
    // Called directly, not through run: no modal dialog opens here, so steps waiting for one would
    // never be used.
    EXPECT_EQ(window.runDialog(sample, handler), 9);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TemplateDialog, RadioButtonsClearTheOthersOfTheirGroupOnlyBeforeTheCommand) {
    ScriptedHandler handler;
    handler.init = [](DialogControls& controls) {
        controls.setChecked(1700, true);
        controls.setChecked(1800, true);
    };
    std::map<int, bool> checkedAtCommand;
    run(handler, [&](QDialog& dialog) {
        // Set inside the steps because it needs the open dialog. It reads the buttons while the
        // command is being delivered, which shows that the marks changed before the handler was
        // told.
        handler.command = [&](DialogControls& controls, int id) {
            for (int radio : {1700, 1701, 1702, 1800, 1801})
                checkedAtCommand[radio] = controlById<QRadioButton>(dialog, radio)->isChecked();
            if (id == 1) controls.endDialog(0);
        };
        controlById<QRadioButton>(dialog, 1702)->click();
        // The list holds the click alone, so setChecked in init sent no commands.
        EXPECT_EQ(handler.commands, std::vector<int>{1702});
        EXPECT_EQ(checkedAtCommand, (std::map<int, bool>{{1700, false}, {1701, false}, {1702, true}, {1800, true},
                                                          {1801, false}}));
        // A click on the checked button keeps it checked and still reports.
        controlById<QRadioButton>(dialog, 1702)->click();
        EXPECT_TRUE(checkedAtCommand[1702]);
        controlById<QRadioButton>(dialog, 1801)->click();
        // Only the second group changes: 1800 gives way to 1801, while 1702 keeps its mark.
        EXPECT_EQ(checkedAtCommand, (std::map<int, bool>{{1700, false}, {1701, false}, {1702, true}, {1800, false},
                                                          {1801, true}}));
        controlById<QPushButton>(dialog, 1)->click();
    });
    EXPECT_EQ(handler.commands, (std::vector<int>{1702, 1702, 1801, 1}));
}

TEST_F(TemplateDialog, TheHandlerMayClearACheckedRadioButton) {
    ScriptedHandler handler;
    // Qt refuses to uncheck the checked button of an exclusive group, so this fails if the radio
    // buttons are left to Qt's own exclusivity.
    handler.init = [](DialogControls& controls) {
        controls.setChecked(1701, true);
        controls.setChecked(1701, false);
    };
    run(handler, [&](QDialog& dialog) {
        for (int radio : {1700, 1701, 1702}) EXPECT_FALSE(controlById<QRadioButton>(dialog, radio)->isChecked());
        // Closes the dialog without sending a command, which suits a test that has no handler to
        // end it.
        dialog.done(0);
    });
}

TEST_F(TemplateDialog, CheckBoxesToggleThemselvesBeforeTheCommand) {
    ScriptedHandler handler;
    std::vector<bool> checkedAtCommand;
    run(handler, [&](QDialog& dialog) {
        auto* box = controlById<QCheckBox>(dialog, 1600);
        handler.command = [&](DialogControls&, int) { checkedAtCommand.push_back(box->isChecked()); };
        box->click();
        box->click();
        dialog.done(0);
    });
    EXPECT_EQ(handler.commands, (std::vector<int>{1600, 1600}));
    // The box starts unchecked, and each command already sees the new state: true after the first
    // click, false after the second.
    EXPECT_EQ(checkedAtCommand, (std::vector<bool>{true, false}));
}

TEST_F(TemplateDialog, EscapeSendsCancelAndLeavesTheDialogOpen) {
    ScriptedHandler handler;
    bool openAfterEscape = false;
    run(handler, [&](QDialog& dialog) {
        // QDialog by itself would close on Escape. Here the key becomes a command, and with no
        // hook set yet the handler only records it, so the dialog has to stay open.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        dialog.close();  // the window manager's close asks as well
        // Joined with the earlier result, so that closing on either attempt fails the test.
        openAfterEscape = openAfterEscape && dialog.isVisible();
        // Set only now, so the third request is the one that ends the dialog. All three reach the
        // handler under the same identifier.
        handler.command = [](DialogControls& controls, int) { controls.endDialog(2); };
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(handler.commands, (std::vector<int>{platform::cancelIdentifier, platform::cancelIdentifier,
                                                  platform::cancelIdentifier}));
}

TEST_F(TemplateDialog, EnterPressesTheDefaultButton) {
    ScriptedHandler handler;
    handler.command = [](DialogControls& controls, int id) {
        if (id == 1) controls.endDialog(1);
    };
    const int result = run(handler, [&](QDialog& dialog) {
        auto* box = controlById<QCheckBox>(dialog, 1600);
        // Focus is on the check box to show that Enter goes to the default button from another
        // control. The command list must hold 1 alone, so the box did not toggle.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        // If Enter did nothing, this ends the dialog at once with 0, and the test fails on the
        // result without waiting for run's timer.
        if (dialog.isVisible()) dialog.done(0);
    });
    EXPECT_EQ(handler.commands, std::vector<int>{1});
    EXPECT_EQ(result, 1);
}

TEST_F(TemplateDialog, CaptionsChangeAndEveryStepPutsTheTableOnScreen) {
    ScriptedHandler handler;
    run(handler, [&](QDialog& dialog) {
        handler.command = [&](DialogControls& controls, int) {
            controls.setCaption(1, "$500");
            buffer.image().fill(QColor(0, 0, 200));  // the option dialogs redraw the table live
        };
        PaintSpy table(window.clientArea());
        // Counted after the dialog has opened, so only paint requests caused by the click can
        // change it.
        const std::size_t paintsAsked = log.count(platform::EventKind::Paint);
        controlById<QCheckBox>(dialog, 1600)->click();
        EXPECT_EQ(controlById<QPushButton>(dialog, 1)->text(), "$500");
        // Checked straight after click() with no event loop between, so the repaint must happen
        // within the command itself: once, over the whole client area.
        ASSERT_EQ(table.regions.size(), 1u);
        EXPECT_EQ(table.regions[0].boundingRect(), window.clientArea()->rect());
        // The table reaches the screen from the buffer as the handler left it; no Paint event is
        // sent to ask for a redraw.
        EXPECT_EQ(log.count(platform::EventKind::Paint), paintsAsked);
        dialog.done(0);
    });
}

}  // namespace
}  // namespace zarvik::test
