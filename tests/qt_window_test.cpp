// The main window on Qt's offscreen platform: geometry, menu, buttons, presses, closing,
// painting from the back buffer, focus and the event loop.
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "tests/qt_window_fixture.h"

namespace zarvik::test {
namespace {

using platform::Event;
using platform::EventKind;

using MainWindow = WindowFixture;

// Searches the bar and everything below it, so the popups of the corner bar are found too. The
// text must match exactly, with its ampersand; the first match wins, and null means there is none.
QAction* findAction(QMenuBar& bar, const QString& text) {
    for (QMenu* menu : bar.findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->text() == text) return action;
    return nullptr;
}

TEST_F(MainWindow, CreatedArrivesBeforeCreateReturnsWithTheBufferAtClientSize) {
    QSize bufferAtCreation;
    // Set before create, because Created is sent from inside it. ImageBuffer starts at 640 by 480
    // and the client area is lower by the menu bar, so equal sizes show that the buffer was
    // resized before the event went out.
    log.onEvent = [&](const Event& e) {
        if (e.kind == EventKind::Created) bufferAtCreation = buffer.image().size();
    };
    create();
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].kind, EventKind::Created);
    EXPECT_EQ(bufferAtCreation, window.clientArea()->size());
    EXPECT_FALSE(window.frame()->isVisible());
}

TEST_F(MainWindow, ClientAreaFillsTheFixedWindowUnderTheMenuBar) {
    create(30, 40);
    showAndExpose();
    QWidget* frame = window.frame();
    const int barHeight = window.menuBar()->height();
    ASSERT_GT(barHeight, 10);
    // The size is that of the whole window with its menu bar: a bar 22 high would leave a client
    // area of 640 by 458 starting at y 22. clientRect is in the client area's own coordinates and
    // so starts at 0, 0.
    EXPECT_EQ(frame->size(), QSize(640, 480));
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(window.menuBar()->geometry(), QRect(0, 0, 640, barHeight));
    EXPECT_EQ(window.clientArea()->geometry(), QRect(0, barHeight, 640, 480 - barHeight));
    EXPECT_EQ(window.clientRect(), (platform::Rect{0, 0, 640, 480 - barHeight}));
    EXPECT_EQ(frame->windowTitle(), "Zarvik");
    EXPECT_FALSE(frame->windowIcon().isNull());
    EXPECT_EQ(frame->pos(), QPoint(30, 40));
}

TEST_F(MainWindow, RightEndPopupSitsAtTheRightOfTheBar) {
    create();
    showAndExpose();
    QMenuBar* bar = window.menuBar();
    // The right-end popup lives in a second menu bar, set as the corner widget of the first, so
    // each bar has one action of its own.
    auto* corner = qobject_cast<QMenuBar*>(bar->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->actions().size(), 1);
    EXPECT_EQ(corner->actions()[0]->text(), "Help");
    EXPECT_EQ(bar->actions().size(), 1);  // only "&File" on the left
    EXPECT_EQ(bar->actions()[0]->text(), "&File");
    EXPECT_GE(corner->geometry().right(), 640 - 8);
    EXPECT_GT(corner->geometry().left(), bar->actionGeometry(bar->actions()[0]).right());
}

TEST_F(MainWindow, MenuItemsSendTheirCommandWithoutASource) {
    create();
    for (auto [text, id] : {std::pair{"&Choose machine...", 1009}, {"&Exit", 1005}, {"&About...", 1007}}) {
        // Clearing on each turn makes the size check below mean one event per trigger. trigger
        // works without opening the popup, so the window need not be shown.
        log.events.clear();
        QAction* action = findAction(*window.menuBar(), text);
        ASSERT_NE(action, nullptr) << text;
        action->trigger();
        ASSERT_EQ(log.events.size(), 1u) << text;
        EXPECT_EQ(log.events[0].kind, EventKind::Command);
        EXPECT_EQ(log.events[0].commandId, id);
        // An empty source is what tells a menu command from a button press.
        EXPECT_FALSE(log.events[0].source);
    }
}

TEST_F(MainWindow, AltAndTheMnemonicOpensThePopup) {
    create();
    showAndExpose();
    // Qt matches mnemonics only in the active window, so the key would be lost without this
    // activation and the wait for it.
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    QTest::keyClick(window.frame(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = window.menuBar()->actions()[0]->menu();
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    file->hide();
}

TEST_F(MainWindow, ArrowKeysMoveBetweenFileAndTheRightEndHelp) {
    create();
    showAndExpose();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    QMenu* file = window.menuBar()->actions()[0]->menu();
    auto* corner = qobject_cast<QMenuBar*>(window.menuBar()->cornerWidget(Qt::TopRightCorner));
    ASSERT_NE(corner, nullptr);
    QMenu* help = corner->actions()[0]->menu();
    QTest::keyClick(window.frame(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    // An open popup takes the keys, so they are sent to the popup on screen and not to the frame.
    // File and Help sit in two separate menu bars, so an arrow has to cross from one bar to the
    // other, closing the popup it leaves and opening the next.
    QTest::keyClick(file, Qt::Key_Right);
    EXPECT_TRUE(QTest::qWaitFor([&] { return help->isVisible(); }, 2000));
    EXPECT_FALSE(file->isVisible());
    QTest::keyClick(help, Qt::Key_Left);
    EXPECT_TRUE(QTest::qWaitFor([&] { return file->isVisible(); }, 2000));
    EXPECT_FALSE(help->isVisible());
    file->hide();
}

TEST_F(MainWindow, ButtonsStandAtTheirRectanglesHiddenAndWithoutFocus) {
    create();
    // The order is left, top, right, bottom: the first is 120 - 20 = 100 wide and 285 - 245 = 40
    // high, the second 100 by 20.
    const platform::Rect deal{20, 245, 120, 285}, insert{270, 415, 370, 435};
    const auto dealButton = window.createButton("Deal cards", deal);
    const auto insertButton = window.createButton("Insert", insert);
    ASSERT_TRUE(dealButton);
    ASSERT_NE(dealButton, insertButton);
    for (auto [handle, rect] : {std::pair{dealButton, deal}, {insertButton, insert}}) {
        QPushButton* b = window.button(handle);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->parentWidget(), window.clientArea());
        EXPECT_EQ(b->geometry(), QRect(rect.left, rect.top, rect.width(), rect.height()));
        // isHidden reads the button's own state. isVisible would be false here even for a button
        // that is switched on, because the frame has not been shown.
        EXPECT_TRUE(b->isHidden());
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(window.button(dealButton)->text(), "Deal cards");
    window.setButtonCaption(dealButton, "Draw cards");
    EXPECT_EQ(window.button(dealButton)->text(), "Draw cards");
    window.showButton(dealButton, true);
    EXPECT_FALSE(window.button(dealButton)->isHidden());
    window.showButton(dealButton, false);
    EXPECT_TRUE(window.button(dealButton)->isHidden());
}

TEST_F(MainWindow, AButtonPressSendsACommandFromThatButton) {
    create();
    const auto first = window.createButton("Deal cards", {20, 245, 120, 285});
    const auto second = window.createButton("Change bet", {520, 245, 620, 285});
    showAndExpose();
    window.showButton(first, true);
    window.showButton(second, true);
    // Drops the events from creating and showing the window, so that what is counted below comes
    // from the click.
    log.events.clear();
    QTest::mouseClick(window.button(second), Qt::LeftButton);
    ASSERT_EQ(log.count(EventKind::Command), 1u);
    const Event& command = *std::find_if(log.events.begin(), log.events.end(),
                                         [](const Event& e) { return e.kind == EventKind::Command; });
    EXPECT_EQ(command.source, second);
    EXPECT_EQ(command.commandId, 0);
    EXPECT_EQ(log.count(EventKind::LeftButtonDown), 0u);  // a press on a button is not a table click
}

TEST_F(MainWindow, LeftPressesInTheClientAreaCarryClientCoordinates) {
    create();
    showAndExpose();
    log.events.clear();
    // The count of one below also shows that the right click was not taken for a left press.
    QTest::mouseClick(window.clientArea(), Qt::LeftButton, {}, QPoint(300, 123));
    QTest::mouseClick(window.clientArea(), Qt::RightButton, {}, QPoint(10, 10));
    ASSERT_EQ(log.count(EventKind::LeftButtonDown), 1u);
    const Event& press = *std::find_if(log.events.begin(), log.events.end(),
                                       [](const Event& e) { return e.kind == EventKind::LeftButtonDown; });
    EXPECT_EQ(press.x, 300);
    EXPECT_EQ(press.y, 123);
}

TEST_F(MainWindow, ADoubleClickArrivesAsTwoPresses) {
    create();
    showAndExpose();
    log.events.clear();
    // What X11 delivers for a double click: the second press comes as a double click only.
    QWidget* client = window.clientArea();
    const QPointF at(50, 60), global = client->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        // The buttons value holds what is still down after the event, which is nothing on a
        // release. sendEvent delivers straight away, so the count can be read without running the
        // loop.
        const auto buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, global, Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(client, &event);
    }
    EXPECT_EQ(log.count(EventKind::LeftButtonDown), 2u);
}

TEST_F(MainWindow, TheCloseBoxAsksAndNeverClosesByItself) {
    create();
    showAndExpose();
    log.events.clear();
    // close returns false when the close event is ignored. The log just records the request, and
    // since nothing calls destroyMainWindow the window stays.
    EXPECT_FALSE(window.frame()->close());
    EXPECT_TRUE(window.frame()->isVisible());
    EXPECT_EQ(log.count(EventKind::CloseRequest), 1u);
}

TEST_F(MainWindow, DestroyingFromTheCloseRequestSendsDestroyedAndHides) {
    create();
    showAndExpose();
    // Becomes null when the widget is deleted, so the test can tell hidden from deleted without a
    // dangling pointer.
    QPointer<QWidget> frame = window.frame();
    log.onEvent = [&](const Event& e) {
        // Runs inside frame->close(), with the frame's close handling still in progress, so the
        // frame has to outlive this call: it is hidden now and deleted later.
        if (e.kind == EventKind::CloseRequest) window.destroyMainWindow();
    };
    frame->close();
    EXPECT_EQ(log.events.back().kind, EventKind::Destroyed);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->isVisible());
    // No event loop runs here, so the deferred deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frame);
    EXPECT_EQ(window.frame(), nullptr);
}

TEST_F(MainWindow, AnExposeAsksTheGameToPaintBeforeTheBufferIsShown) {
    create();
    // Set before the window is shown, so that the first expose already paints green. Finding that
    // color in the grabbed picture means the game painted before the buffer was shown, and the
    // second pixel, in the far corner, that the picture reaches the end of the client area.
    log.onEvent = [&](const Event& e) {
        if (e.kind == EventKind::Paint) buffer.image().fill(QColor(0, 128, 0));
    };
    showAndExpose();
    EXPECT_GE(log.count(EventKind::Paint), 1u);
    const QImage shown = window.clientArea()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(0, 128, 0));
    EXPECT_EQ(shown.pixelColor(639, shown.height() - 1), QColor(0, 128, 0));
}

TEST_F(MainWindow, WorkLeftForAfterTheFirstFrameRunsOnceFromTheLoopAfterThatPaint) {
    create();
    std::vector<std::size_t> paintsSeenAtEachRun;
    // A run records how many paints had arrived by then, so the length of the list counts the runs
    // and its values give the order.
    window.whenFirstFrameShown([&] { paintsSeenAtEachRun.push_back(log.count(EventKind::Paint)); });
    QApplication::processEvents();
    EXPECT_TRUE(paintsSeenAtEachRun.empty()) << "ran before the window was shown";
    // EventLog stores an event before it calls onEvent, so a count of 1 inside a Paint means that
    // this is the first one.
    bool ranBeforeFirstPaint = false;
    log.onEvent = [&](const Event& e) {
        // Inside the first paint the frame is not on screen yet.
        if (e.kind == EventKind::Paint && log.count(EventKind::Paint) == 1) ranBeforeFirstPaint = !paintsSeenAtEachRun.empty();
    };
    showAndExpose();
    QApplication::processEvents();
    EXPECT_FALSE(ranBeforeFirstPaint);
    ASSERT_EQ(paintsSeenAtEachRun.size(), 1u);
    EXPECT_GE(paintsSeenAtEachRun[0], 1u);
    // Forces another paint at once; the work must have been dropped after its one run.
    window.clientArea()->repaint();
    QApplication::processEvents();
    EXPECT_EQ(paintsSeenAtEachRun.size(), 1u) << "ran again on a later paint";
}

TEST_F(MainWindow, AfterEachEventOnlyWhatChangedIsPutOnScreenWithoutAPaintEvent) {
    create();
    const auto button = window.createButton("Deal cards", {20, 245, 120, 285});
    showAndExpose();
    window.showButton(button, true);
    QApplication::processEvents();
    // Installed once pending paints are done, so that it records those caused by the clicks.
    PaintSpy spy(window.clientArea());
    log.events.clear();
    bool draw = true;
    log.onEvent = [&](const Event& e) {
        if (e.kind != EventKind::Command || !draw) return;
        QPainter painter(&buffer.image());
        painter.fillRect(QRect(200, 100, 30, 20), Qt::red);
    };
    // click does everything before it returns: the command, the drawing in the handler and the
    // repaint of what changed. No turn of the loop comes before the checks, so a repaint merely
    // queued for later would fail them.
    window.button(button)->click();
    ASSERT_EQ(spy.regions.size(), 1u);
    EXPECT_EQ(spy.regions[0].boundingRect(), QRect(200, 100, 30, 20));
    EXPECT_EQ(log.count(EventKind::Paint), 0u);

    draw = false;  // an event that draws nothing puts nothing on screen
    window.button(button)->click();
    EXPECT_EQ(spy.regions.size(), 1u);
}

TEST_F(MainWindow, AWriteBeforeTheCopyOfTheFirstFrameIsShownAtTheNextEventThenOnlyChangesAre) {
    create();
    const auto button = window.createButton("Deal cards", {20, 245, 120, 285});
    // Runs from the loop after the first paint, before the shown picture is copied.
    window.whenFirstFrameShown([&] { buffer.image().fill(Qt::red); });
    showAndExpose();
    window.showButton(button, true);
    QApplication::processEvents();

    PaintSpy spy(window.clientArea());
    // A null rectangle counts as empty and keeps the handler from drawing, so the first click can
    // show only what was left over. That is the red fill, made outside any event, and it covers
    // the whole buffer. Giving drawn a 30 by 20 rectangle turns drawing on for the second click,
    // which must show just that part.
    QRect drawn;
    log.onEvent = [&](const Event& e) {
        if (e.kind != EventKind::Command || drawn.isEmpty()) return;
        QPainter painter(&buffer.image());
        painter.fillRect(drawn, Qt::blue);
    };
    window.button(button)->click();  // draws nothing itself
    ASSERT_EQ(spy.regions.size(), 1u);
    EXPECT_EQ(spy.regions[0].boundingRect(), QRect(QPoint(0, 0), buffer.image().size())) << "the red fill not shown";

    QApplication::processEvents();  // the loop runs between two presses
    drawn = QRect(200, 100, 30, 20);
    window.button(button)->click();
    ASSERT_EQ(spy.regions.size(), 2u);
    EXPECT_EQ(spy.regions[1].boundingRect(), drawn);
}

TEST_F(MainWindow, ActivationSendsFocusGainedAndLost) {
    create();
    showAndExpose();
    window.frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame()));
    // At least one, because showing the window may already have activated it. For the same reason
    // the log is not cleared before this check.
    EXPECT_GE(log.count(EventKind::FocusGained), 1u);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_GE(log.count(EventKind::FocusLost), 1u);
    EXPECT_EQ(log.events.back().kind, EventKind::FocusLost);
}

TEST_F(MainWindow, QuitEndsTheLoopWithItsCode) {
    create();
    window.postQuit(3);  // asked for before the loop runs: the loop ends at once
    EXPECT_EQ(window.runMessageLoop(), 3);
    // The first code must not linger: if the 3 were kept, this run would end at once with it. Here
    // the quit comes from a timer that fires within the loop.
    QTimer::singleShot(10, [&] { window.postQuit(7); });
    EXPECT_EQ(window.runMessageLoop(), 7);
}

TEST_F(MainWindow, MessageBoxShowsTitleTextStopIconAndOnlyOk) {
    create();
    showAndExpose();
    bool seen = false;
    // The callback runs in the box's own loop while messageBox waits. The seen flag proves that
    // the checks inside it ran at all; if messageBox returned without opening a box, they would be
    // skipped.
    whenModalOpens([&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "NOT RIGHT NOW!");
        EXPECT_EQ(box->text(), "Please complete this game first.");
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box->parentWidget(), window.frame());
        box->button(QMessageBox::Ok)->click();
    });
    window.messageBox("Please complete this game first.", "NOT RIGHT NOW!", platform::MessageIcon::Stop,
                      platform::Modality::Application);
    EXPECT_TRUE(seen);
}

TEST_F(MainWindow, MessageBoxBeforeTheWindowIsShownStillAppears) {
    bool seen = false;
    // The box opens from inside the Created event, before createMainWindow returns and while the
    // frame is still hidden, and a hidden frame must not keep it off the screen. Set before create
    // for that reason; other events return early and open no box.
    log.onEvent = [&](const Event& e) {
        if (e.kind != EventKind::Created) return;
        whenModalOpens([&](QWidget& modal) {
            seen = modal.isVisible();
            static_cast<QMessageBox&>(modal).button(QMessageBox::Ok)->click();
        });
        window.messageBox("Cannot load CARD.PCX", "FATAL ERROR!", platform::MessageIcon::Stop,
                          platform::Modality::System);
    };
    create();
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace zarvik::test
