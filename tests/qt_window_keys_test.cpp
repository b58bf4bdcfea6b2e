// Keys on the main window of the real platform: which reach the game and with which code,
// and that the menu bar, the push buttons and open boxes keep their own keyboard handling.
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "tests/qt_window_fixture.h"

namespace zarvik::test {
namespace {

using platform::Event;
using platform::EventKind;
using platform::Key;
using platform::characterKey;

// Drives the real window with key clicks and checks what comes out in the inherited event log. A
// click sent to the window handle takes the route of a real key and needs an active window, so
// set-up shows the frame, activates it and waits until the window system agrees. That set-up logs
// events of its own, which is why the log is cleared before keys are sent. The keys found in the
// log are then compared, in order, with the expected list.
struct KeyWindow : WindowFixture {
    void createActive() {
        create();
        showAndExpose();
        window.frame()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
        log.events.clear();
    }
    std::vector<Key> keysReceived() const {
        std::vector<Key> keys;
        // Keeps duplicates and the order of arrival, so comparing the result with a list also
        // catches a key delivered twice.
        for (const Event& e : log.events)
            if (e.kind == EventKind::KeyPress) keys.push_back(e.key);
        return keys;
    }
};

TEST_F(KeyWindow, KeysReachTheGameWithOurCodesAndChordsDoNot) {
    createActive();
    struct Case {
        Qt::Key qtKey;
        Qt::KeyboardModifiers modifiers;
        // An empty list means that no key press may arrive: Ctrl+C gives {}, while Shift+N still
        // gives characterKey('N').
        std::vector<Key> expected;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, {Key::Return}},
        {Qt::Key_Enter, Qt::KeypadModifier, {Key::Return}},
        {Qt::Key_Space, Qt::NoModifier, {Key::Space}},
        {Qt::Key_Backspace, Qt::NoModifier, {Key::Backspace}},
        {Qt::Key_1, Qt::NoModifier, {characterKey('1')}},
        {Qt::Key_5, Qt::KeypadModifier, {characterKey('5')}},
        {Qt::Key_B, Qt::NoModifier, {characterKey('B')}},
        {Qt::Key_N, Qt::ShiftModifier, {characterKey('N')}},
        {Qt::Key_C, Qt::ControlModifier, {}},
        {Qt::Key_I, Qt::MetaModifier, {}},
        {Qt::Key_Escape, Qt::NoModifier, {}},
        {Qt::Key_F1, Qt::NoModifier, {}},
        {Qt::Key_F10, Qt::NoModifier, {}},
    };
    for (const Case& c : cases) {
        // Without this the second case would see two Return presses, its own and the one before
        // it.
        log.events.clear();
        // Through the window system's path: focus, shortcuts and modality all apply.
        QTest::keyClick(window.frame()->windowHandle(), c.qtKey, c.modifiers);
        EXPECT_EQ(keysReceived(), c.expected) << QKeySequence(c.qtKey | c.modifiers).toString().toStdString();
        EXPECT_EQ(log.count(EventKind::Command), 0u);
    }
}

TEST_F(KeyWindow, AHeldKeyIsOnePress) {
    createActive();
    for (bool repeat : {false, true, true}) {
        // One real press and then two auto-repeats, as a held key gives; the last argument marks
        // the repeat.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", repeat);
        QApplication::sendEvent(window.frame(), &press);
    }
    EXPECT_EQ(keysReceived(), std::vector<Key>{Key::Return});
}

TEST_F(KeyWindow, SpaceAfterAButtonWasClickedIsOneKeyAndNoSecondPress) {
    create();
    const auto deal = window.createButton("Deal cards", {20, 245, 120, 285});
    showAndExpose();
    window.showButton(deal, true);
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    QTest::mouseClick(window.button(deal), Qt::LeftButton);
    // Shows that the click itself worked. The log is cleared before the keys, so the later count
    // of 0 is about them alone.
    ASSERT_EQ(log.count(EventKind::Command), 1u);
    EXPECT_NE(QApplication::focusWidget(), window.button(deal)) << "a button never takes the keyboard";
    log.events.clear();
    // Space presses a push button that has the focus, which would show up as a Command instead of
    // a key.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) QTest::keyClick(window.frame()->windowHandle(), key);
    EXPECT_EQ(keysReceived(), (std::vector<Key>{Key::Space, Key::Return}));
    EXPECT_EQ(log.count(EventKind::Command), 0u);
}

TEST_F(KeyWindow, AltAndAMnemonicStillOpenTheMenuAndSendNoKey) {
    createActive();
    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = window.menuBar()->actions()[0]->menu();
    // The popup may open only after further events, so this runs the event loop for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    // Keys in the open popup are the menu's: Return here picks an item, not a deal.
    QTest::keyClick(file, Qt::Key_Escape);
    EXPECT_TRUE(keysReceived().empty());
    file->hide();
}

TEST_F(KeyWindow, NoKeyReachesTheGameWhileABoxIsOpen) {
    createActive();
    // A value that no check expects: if the box never opened, the test fails instead of passing
    // with 0.
    std::size_t keysWhileOpen = 99;
    // Has to be set up before messageBox, which blocks until the box is closed; the action runs
    // from a timer inside that call.
    whenModalOpens([&](QWidget& box) {
        QTest::keyClick(window.frame()->windowHandle(), Qt::Key_Return);
        // Even sent straight to the window, past the window system's blocking.
        QTest::keyClick(window.frame(), Qt::Key_Space);
        keysWhileOpen = keysReceived().size();
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    window.messageBox("Please complete this game first.", "NOT RIGHT NOW!", platform::MessageIcon::Stop,
                      platform::Modality::Application);
    EXPECT_EQ(keysWhileOpen, 0u);
    QTest::keyClick(window.frame()->windowHandle(), Qt::Key_Space);
    // The log was not cleared after the box, so a single Space also shows that the blocked keys
    // were dropped and not delivered late.
    EXPECT_EQ(keysReceived(), std::vector<Key>{Key::Space}) << "keys play again once the box is closed";
}

}  // namespace
}  // namespace zarvik::test
