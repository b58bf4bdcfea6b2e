// The desktop extras on Qt's offscreen platform: the tool window never takes the focus,
// stands where it should and asks before it closes; the two-button question; check marks
// and the letter key of a menu item; background work handed back to the event loop.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <atomic>

#include "platform/qt/qt_extras.h"
#include "tests/qt_window_fixture.h"

namespace zarvik::test {
namespace {

struct ExtrasFixture : WindowFixture {
    ExtrasFixture() {
        menu = {.resourceId = 1401,
                .popups = {{.text = "&File", .items = {{1005, "&Exit"}}},
                           {.text = "&Trainer",
                            .items = {{1010, "&Advice window", true}, {1012, "&Hint", false, 'H'}}},
                           {.text = "Help", .atRightEnd = true, .items = {{1006, "&Contents..."}}}}};
    }
    ~ExtrasFixture() override { extras.closeToolWindow(); }
    QAction* action(int id) {
        for (QAction* a : window.menuBar()->findChildren<QAction*>())
            if (a->data().toInt() == id && !a->menu()) return a;
        return nullptr;
    }
    std::vector<int> menuCommands() const {
        std::vector<int> ids;
        for (const auto& e : log.events)
            if (e.kind == platform::EventKind::Command && !e.source) ids.push_back(e.commandId);
        return ids;
    }
    platform::QtDesktopExtras extras{window};
};

TEST_F(ExtrasFixture, TheToolWindowShowsTextWithoutTakingTheFocus) {
    create(0, 40);
    showAndExpose();
    window.frame()->activateWindow();
    extras.openToolWindow("Zarvik trainer", std::nullopt, 1010);
    extras.setToolWindowText("Jacks or better, 1 coin");
    QWidget* tool = extras.toolWindow();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
    EXPECT_EQ(tool->windowTitle(), "Zarvik trainer");
    EXPECT_TRUE(tool->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(tool->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(tool->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(tool->findChild<QLabel*>()->text(), "Jacks or better, 1 coin");
    EXPECT_NE(QApplication::activeWindow(), tool);
    // No room right of the table on this screen: it keeps to the screen's right edge.
    const QRect screen = window.frame()->screen()->availableGeometry();
    const QRect main = window.frame()->frameGeometry();
    const int besideX = main.right() + 1 + 8;
    if (besideX + tool->width() <= screen.right() + 1) {
        EXPECT_EQ(tool->pos().x(), besideX);
    } else {
        EXPECT_EQ(tool->frameGeometry().right(), screen.right());
    }
    EXPECT_EQ(tool->pos().y(), main.top());
}

TEST_F(ExtrasFixture, AKeptPositionOnTheScreenIsUsedAndReportedBack) {
    create(0, 40);
    showAndExpose();
    extras.openToolWindow("Zarvik trainer", platform::ScreenPoint{20, 60}, 1010);
    EXPECT_EQ(extras.toolWindowPosition(), (platform::ScreenPoint{20, 60}));
    extras.closeToolWindow();
    EXPECT_FALSE(extras.toolWindowPosition().has_value());
    // Off every screen: placed as if none was kept.
    extras.openToolWindow("Zarvik trainer", platform::ScreenPoint{-5000, 60}, 1010);
    EXPECT_GE(extras.toolWindowPosition()->x, 0);
}

TEST_F(ExtrasFixture, TheCloseBoxSendsTheCommandAndLeavesTheClosingToTheGame) {
    create(0, 40);
    showAndExpose();
    extras.openToolWindow("Zarvik trainer", std::nullopt, 1010);
    extras.toolWindow()->close();
    EXPECT_EQ(menuCommands(), std::vector<int>{1010});
    EXPECT_TRUE(extras.toolWindow()->isVisible());
}

TEST_F(ExtrasFixture, TheQuestionAnswersByItsButtonsAndEscapeIsTheSecond) {
    create(0, 40);
    showAndExpose();
    struct Case {
        const char* press;  // a button's text, or none for Escape
        int answer;
    };
    for (const Case c : {Case{"Draw anyway", 0}, Case{"Change hold", 1}, Case{nullptr, 1}}) {
        whenModalOpens([c](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Strategy check");
            EXPECT_EQ(box->text(), "Worth less");
            ASSERT_EQ(box->buttons().size(), 2);
            if (c.press == nullptr) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == c.press) button->click();
        });
        EXPECT_EQ(extras.askQuestion("Worth less", "Strategy check", "Draw anyway", "Change hold"), c.answer)
            << (c.press ? c.press : "Escape");
    }
}

TEST_F(ExtrasFixture, CheckItemsShowTheirMarkAndTheLetterKeyRunsItsItem) {
    create(0, 40);
    showAndExpose();
    ASSERT_NE(action(1010), nullptr);
    EXPECT_TRUE(action(1010)->isCheckable());
    EXPECT_FALSE(action(1010)->isChecked());
    extras.setMenuItemChecked(1010, true);
    EXPECT_TRUE(action(1010)->isChecked());
    extras.setMenuItemChecked(1010, false);
    EXPECT_FALSE(action(1010)->isChecked());

    EXPECT_EQ(action(1012)->shortcut(), QKeySequence(Qt::Key_H));
    window.frame()->activateWindow();
    QTest::keyClick(window.clientArea(), Qt::Key_H);
    EXPECT_EQ(menuCommands(), std::vector<int>{1012});
}

TEST_F(ExtrasFixture, BackgroundWorkRunsOffTheMainThreadAndItsEndOnIt) {
    std::atomic<bool> workOnMain{true};
    bool doneOnMain = false, done = false;
    extras.runInBackground([&] { workOnMain = QThread::currentThread() == qApp->thread(); },
                           [&] {
                               doneOnMain = QThread::currentThread() == qApp->thread();
                               done = true;
                           });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(doneOnMain);
}

}  // namespace
}  // namespace zarvik::test
