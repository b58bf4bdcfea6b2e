// Number fields of tool windows on Qt's offscreen platform: the words around the field, what
// it takes as it is typed and what it tells the game, and the keyboard of a window that is
// typed in: the first field ready at once, Tab, mnemonics, arrow keys in a choice, Escape.
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

#include "platform/qt/qt_number_field.h"
#include "platform/qt/qt_tool_window.h"
#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::ToolPart;
using platform::ToolPartKind;
using platform::ToolWindowSpec;

constexpr int moneyPart = 1, countPart = 2, speedPart = 3, buttonsPart = 4;
constexpr int closeButton = 41;

// A planner typed in: two fields, a choice with a greyed-out option, a button.
ToolWindowSpec plannerSpec() {
    return {.title = "Planner",
            .parts = {{.kind = ToolPartKind::Number,
                       .id = moneyPart,
                       .label = "&Money",
                       .number = {.minimum = 0, .maximum = 100000, .decimals = 2, .step = 100, .unit = "dollars"}},
                      {.kind = ToolPartKind::Number,
                       .id = countPart,
                       .newRow = false,
                       .label = "&Count",
                       .number = {.minimum = 1, .maximum = 5000, .decimals = 0, .step = 1, .unit = "deals"}},
                      {.kind = ToolPartKind::Choice,
                       .id = speedPart,
                       .buttons = {{0, "Slow"}, {0, "Fast"}, {0, "Faster (coming)", false}, {0, "Fastest"}},
                       .label = "&Speed"},
                      {.kind = ToolPartKind::Buttons, .id = buttonsPart, .buttons = {{closeButton, "Close"}}}},
            .takesKeyboard = true};
}

struct NumberFields : ExtrasFixture {
    void SetUp() override {
        createShown();
        window.frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
        handle = extras.openToolWindow(plannerSpec(), reports);
        tool = extras.toolWindow(handle);
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
        extras.setNumber(handle, moneyPart, 1000);
        extras.setNumber(handle, countPart, 200);
        extras.setChoice(handle, speedPart, 1);
        QApplication::processEvents();
    }
    QDoubleSpinBox* money() const { return tool->numberField(moneyPart); }
    QDoubleSpinBox* count() const { return tool->numberField(countPart); }
    static QLabel* messageOf(QDoubleSpinBox* field) { return static_cast<platform::NumberSpinBox*>(field)->message(); }
    QAbstractButton* option(int o) const { return tool->choiceGroup(speedPart)->button(o); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Whether the keyboard is in the field: its own line edit has it.
    static bool typingIn(QDoubleSpinBox* field) { return field->hasFocus(); }
    void type(const QString& keys) { QTest::keyClicks(focused(), keys); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(focused(), key, modifiers);
    }

    platform::ToolWindowHandle handle;
    platform::ToolWindow* tool = nullptr;
    ToolReports reports;
};

TEST_F(NumberFields, StandBetweenTheirLabelAndUnitAndShowTheGamesNumberWithThousandsSeparated) {
    ASSERT_NE(money(), nullptr);
    EXPECT_EQ(money()->text(), "1,000.00");
    EXPECT_EQ(count()->text(), "200");
    EXPECT_TRUE(reports.reports.empty());  // the game's own setting is not reported back
    auto labels = money()->parentWidget()->findChildren<QLabel*>();
    labels.removeOne(messageOf(money()));  // says what the field refuses, when it does
    EXPECT_FALSE(messageOf(money())->isVisible());
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), "&Money");
    EXPECT_EQ(labels[0]->buddy(), money());
    EXPECT_EQ(labels[1]->text(), "dollars");
    const auto at = [&](QWidget* w) { return w->mapTo(tool, QPoint(0, 0)); };
    EXPECT_LT(at(labels[0]).x(), at(money()).x());
    EXPECT_GT(at(labels[1]).x(), at(money()).x() + money()->width() - 1);
    EXPECT_GT(at(count()).x(), at(labels[1]).x());  // the next field in the same row
    // The greyed-out option cannot be chosen.
    EXPECT_FALSE(option(2)->isEnabled());
    QTest::mouseClick(option(2), Qt::LeftButton);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(NumberFields, OpenWithTheFirstFieldReadyToBeTypedOverAndTellEveryKeystrokeThatLeavesANumber) {
    EXPECT_TRUE(typingIn(money()));
    EXPECT_EQ(money()->findChild<QLineEdit*>()->selectedText(), "1,000.00");
    type("2500");
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"number 1 2", "number 1 25", "number 1 250", "number 1 2500"}));
    reports.reports.clear();
    type(".12");
    EXPECT_EQ(money()->value(), 2500.12);
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"number 1 2500.1", "number 1 2500.12"}));
}

// What the field does not take stays as typed, and the field says under itself what it
// takes; the game hears it refused once, and the number once the field holds one again.
TEST_F(NumberFields, SayWhatTheyRefuseBesideThemselvesAndKeepItAsTyped) {
    struct Case {
        const char* typed;
        const char* why;
        const char* putBack;  // the last number it took, as typed or as the game set it
        const char* told;     // what the game hears again of it
    };
    const std::vector<Case> cases = {
        {"-500", "below the least", "1,000.00", "number 1 1000"},
        {"123456", "past the most", "12,345.00", "number 1 12345"},
        {"25.125", "a third decimal", "25.12", "number 1 25.12"},
        {"12x", "no number", "12.00", "number 1 12"},
    };
    QLabel* message = messageOf(money());
    const auto at = [&](QWidget* w) { return w->mapTo(tool, QPoint(0, 0)); };
    EXPECT_EQ(message->text(), "A number from 0.00 to 100,000.00 dollars");
    EXPECT_FALSE(message->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        money()->selectAll();
        type(c.typed);
        EXPECT_EQ(money()->text(), c.typed);
        EXPECT_TRUE(message->isVisible());
        EXPECT_GE(at(message).y(), at(money()).y() + money()->height()) << "under the field";
        EXPECT_LT(at(message).x(), at(count()).x()) << "the row of fields keeps its width";
        EXPECT_LE(at(message).y() + message->height(), tool->height()) << "the window grows to show it";
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "wholly";
        EXPECT_EQ(reports.reports.back(), "refused 1");
        EXPECT_EQ(std::count(reports.reports.begin(), reports.reports.end(), "refused 1"), 1) << "told once";
        // Leaving the field puts back its last number, which the game hears again.
        press(Qt::Key_Tab);
        EXPECT_EQ(money()->text(), c.putBack);
        EXPECT_FALSE(message->isVisible());
        EXPECT_EQ(reports.reports.back(), c.told);
        reports.reports.clear();
        press(Qt::Key_M, Qt::AltModifier);
    }
    // Typed right again, the field takes the number at once.
    money()->selectAll();
    type("-");
    EXPECT_TRUE(message->isVisible());
    money()->selectAll();
    type("750");
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"refused 1", "number 1 7", "number 1 75", "number 1 750"}));
    // The game's own number clears a refusal without being told back.
    type("x");
    reports.reports.clear();
    extras.setNumber(handle, moneyPart, 300);
    EXPECT_FALSE(message->isVisible());
    EXPECT_EQ(money()->text(), "300.00");
    EXPECT_TRUE(reports.reports.empty());
}

TEST_F(NumberFields, WhatIsLeftHalfTypedGoesBackToTheLastNumberOnLeavingTheField) {
    press(Qt::Key_Tab);
    ASSERT_TRUE(typingIn(count()));
    press(Qt::Key_Backspace);  // all was selected on the way in
    EXPECT_EQ(reports.reports, std::vector<std::string>{"refused 2"}) << "an empty field is no number";
    press(Qt::Key_0);  // below the least it takes
    EXPECT_EQ(reports.reports, std::vector<std::string>{"refused 2"});
    press(Qt::Key_Tab);
    EXPECT_EQ(count()->text(), "200");
    EXPECT_EQ(count()->value(), 200);
    EXPECT_EQ(reports.reports, (std::vector<std::string>{"refused 2", "number 2 200"}));
}

TEST_F(NumberFields, TabMnemonicsAndArrowsReachEveryPartAndEscapeCloses) {
    press(Qt::Key_Tab);
    EXPECT_TRUE(typingIn(count()));
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), option(1)) << "a choice is entered at its chosen option";
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), tool->button(closeButton));
    press(Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(typingIn(money()));
    press(Qt::Key_Up);  // by its step
    EXPECT_EQ(reports.reports, std::vector<std::string>{"number 1 1100"});
    reports.reports.clear();
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(focused(), option(1));
    press(Qt::Key_Right);  // past the greyed-out option
    EXPECT_TRUE(option(3)->isChecked());
    EXPECT_EQ(reports.reports, std::vector<std::string>{"choice 3 3"});
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(typingIn(count()));
    reports.reports.clear();
    press(Qt::Key_Escape);
    EXPECT_EQ(reports.reports, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace zarvik::test
