// The desktop extras on Qt's offscreen platform: the question's answers, text and place; the
// save dialog; check marks and the letter key of a menu item; background work handed back
// to the event loop.
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QThread>
#include <atomic>

#include "tests/qt_extras_fixture.h"

namespace zarvik::test {
namespace {

using platform::Answer;
using platform::Question;
using platform::StyledLine;

// The box's label as the player reads it.
QString shownText(const QMessageBox& box) { return QTextDocumentFragment::fromHtml(box.text()).toPlainText(); }

// Asks a question through the real box and acts on it while it is open. askQuestion does not
// return until the box closes, so each test does its checks and its closing inside the callback
// given to ask().
struct TheQuestion : ExtrasFixture {
    Question question() const {
        Question q;
        q.title = "Strategy check";
        // Each line tries something different: characters that would be read as markup if not
        // escaped, an empty line, a red run inside a plain line, and a fixed-pitch line whose
        // double spaces must survive.
        q.text = {StyledLine("Hold <K♠ K♥> & draw?"), StyledLine{},
                  StyledLine().add("Worth ").add("0.8 less", {200, 0, 0}, true),
                  StyledLine("K♠  K♥  7♣", true)};
        q.confirmButton = "&Draw anyway";
        q.cancelButton = "Change hold";
        // Left, top, right and bottom in the client area's coordinates, not the screen's.
        q.keepClear = {4, 80, 636, 240};  // the card row
        return q;
    }
    // Asks, doing `act` to the box once it is open; returns the answer.
    Answer ask(const Question& q, std::function<void(QMessageBox&)> act) {
        // Registered before the question is asked, because the call below blocks. `act` has to end
        // with the box closed, or the answer never comes.
        whenModalOpens([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            // Lets pending layout and paint events run first, so that `act` sees the box at its
            // final place and fully drawn.
            QApplication::processEvents();
            act(*box);
        });
        return boxes.askQuestion(q);
    }
    // Compares the raw caption, mnemonic ampersand included: "&Draw anyway" finds the button,
    // "Draw anyway" gives null.
    static QAbstractButton* buttonCaptioned(QMessageBox& box, const QString& caption) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == caption) return button;
        return nullptr;
    }
};

// All the cases run on one game window, each with a newly asked question, so an answer left over
// from the case before would show up as a wrong one.
TEST_F(TheQuestion, AnswersByItsButtonsTheirKeysAndCancelIsTheDefaultEscapeAndCloseBox) {
    createShown();
    struct Case {
        const char* how;
        std::function<void(QMessageBox&)> act;
        Answer answer;
    } cases[] = {
        {"confirm button", [](QMessageBox& b) { buttonCaptioned(b, "&Draw anyway")->click(); }, Answer::Confirm},
        {"cancel button", [](QMessageBox& b) { buttonCaptioned(b, "Change hold")->click(); }, Answer::Cancel},
        {"plain mnemonic", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_D); }, Answer::Confirm},
        {"Alt and mnemonic", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_D, Qt::AltModifier); },
         Answer::Confirm},
        {"Return", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, Answer::Cancel},
        {"Escape", [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); }, Answer::Cancel},
        {"close box", [](QMessageBox& b) { b.close(); }, Answer::Cancel},
    };
    for (const Case& c : cases) {
        // Starts false, so a case whose box never opened fails as well. The owner is read inside
        // the callback, while the box still exists.
        bool ownedByTheTable = false;
        const Answer answer = ask(question(), [&](QMessageBox& box) {
            ownedByTheTable = box.parentWidget() == window.frame();
            c.act(box);
        });
        EXPECT_EQ(answer, c.answer) << c.how;
        EXPECT_TRUE(ownedByTheTable) << c.how;
    }
}

TEST_F(TheQuestion, HasADialogsFrameAndComesBackWithTheGameWhenMinimized) {
    createShown();
    ask(question(), [&](QMessageBox& box) {
        const Qt::WindowFlags flags = box.windowFlags();
        // The masked type is compared whole because Qt's window types share bits: Qt::Tool
        // contains all the bits of Qt::Dialog and would pass a plain flag test.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // As a window manager that minimizes a box's owner with it.
        window.frame()->setWindowState(Qt::WindowMinimized);
        box.setWindowState(Qt::WindowMinimized);
        // Waits with the event loop running, as the restoring may take several events. Both
        // windows must be up at the same moment; either one alone does not end the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isMinimized() && !window.frame()->isMinimized(); }, 5000))
            << "the question and the game stay minimized";
        EXPECT_TRUE(box.isVisible());
        box.close();
    });
}

TEST_F(TheQuestion, ShowsTheTitleAndTheStyledTextAsWrittenWithItsColours) {
    createShown();
    ask(question(), [&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Strategy check");
        EXPECT_EQ(box.buttons().size(), 2);
        // Escaped: the angle brackets and the ampersand show as they are; spaces of the
        // fixed-pitch line are kept.
        EXPECT_EQ(shownText(box).replace(QChar(0xa0), QLatin1Char(' ')),
                  QString::fromUtf8("Hold <K♠ K♥> & draw?\n \nWorth 0.8 less\nK♠  K♥  7♣"));
        // Renders the box itself into an image, so the colour is checked as painted and not merely
        // as present in the label's markup.
        const QImage shown = box.grab().toImage();
        int redPixels = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // Adds 1 for a strongly red pixel. The text's (200, 0, 0) counts; black text fails
                // on red, and an edge pixel blended halfway to white, about (227, 127, 127), fails
                // on green.
                redPixels += pixel.red() > 150 && pixel.green() < 80 && pixel.blue() < 80;
            }
        EXPECT_GT(redPixels, 10);
        box.close();
    });
}

// With the window at 20 the cards end near 260 of the screen's 768 rows, which leaves ample room
// below. At 270 they end near 720, so the box must go above their top, near 570. Frame and menu
// bar shift these figures a little.
TEST_F(TheQuestion, StandsBelowTheCardsWhereTheScreenHasRoomElseAbove) {
    struct Case {
        int windowY;
        platform::Rect keepClear;
        bool below;
    } cases[] = {
        {20, {4, 80, 636, 240}, true},
        {270, {4, 300, 636, 450}, false},  // the bottom of a low window: no room below it
    };
    for (const Case& c : cases) {
        createShown(20, c.windowY);
        Question q = question();
        q.keepClear = c.keepClear;
        // The same rectangle in screen coordinates, built from a corner and a size as QRect wants,
        // so that it can be compared with the box's geometry.
        const QRect keepClear = QRect(c.keepClear.left, c.keepClear.top, c.keepClear.width(), c.keepClear.height())
                                    .translated(window.clientArea()->mapToGlobal(QPoint(0, 0)));
        QRect box;
        ask(q, [&](QMessageBox& shown) {
            // Taken with the frame, since a title bar over the cards would hide them too, and
            // taken before closing, while the box still stands where it was placed.
            box = shown.frameGeometry();
            shown.close();
        });
        EXPECT_FALSE(box.intersects(keepClear)) << c.windowY;
        // Also catches a box that never opened: QRect's contains() is false for a null rectangle,
        // though such a rectangle passes the overlap check above.
        EXPECT_TRUE(available().contains(box)) << c.windowY;
        EXPECT_EQ(box.top() > keepClear.bottom(), c.below) << c.windowY;
        // Each case needs a window at another height, so this one goes before createShown() makes
        // the next.
        window.destroyMainWindow();
    }
}

TEST_F(TheQuestion, TheTableIsOnScreenBeforeTheBoxOpens) {
    createShown();
    fill(graphics.windowSurface(), {0, 0, 100, 100}, {0, 0, 255});
    // A default QColor is invalid and differs from blue, so the test also fails if the callback
    // never runs.
    QColor shownWhenOpen;
    ask(question(), [&](QMessageBox& box) {
        // Reads the window system's picture, not the drawing surface, at the middle of the 100 x
        // 100 fill.
        shownWhenOpen = onScreen(window.clientArea()).pixelColor(50, 50);
        box.close();
    });
    EXPECT_EQ(shownWhenOpen, QColor(0, 0, 255));
}

// Drives the file dialog from inside its own modal loop, with the same register-then-ask order as
// the question's fixture.
struct SaveDialog : ExtrasFixture {
    // Asks, then types `name` into the dialog and accepts it, or cancels when none.
    std::optional<std::string> save(std::optional<QString> name, QString* folderShown = nullptr) {
        whenModalOpens([&](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Save the session");
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->selectedNameFilter(), "PDF files (*.pdf)");
            if (folderShown != nullptr) *folderShown = dialog->directory().absolutePath();
            // Read before anything is typed, so it holds the name the game proposed, stripped of
            // its folder.
            if (!dialog->selectedFiles().isEmpty()) suggested = QFileInfo(dialog->selectedFiles().front()).fileName();
            if (!name) {
                dialog->reject();
                return;
            }
            // Typed as a player types it: selectFile leaves the name field alone while it
            // has the keyboard, which depends on whether the desktop gave the dialog focus.
            auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameField, nullptr);
            nameField->setText(*name);
            // QFileDialog makes accept() protected, so it is invoked by name through the
            // meta-object, which still runs the dialog's own override.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        return boxes.askSaveFileName("Save the session", "session.pdf", "PDF files (*.pdf)");
    }
    QString suggested;
};

// The extension is matched without regard to case, so "REPORT.PDF" stays as typed, while a
// different one does not count: "notes.txt" becomes "notes.txt.pdf".
TEST_F(SaveDialog, SuggestsTheNameInTheDocumentsFolderAndAddsAMissingExtension) {
    createShown();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The folder may not exist yet for the account running the tests; mkpath also succeeds when it
    // does.
    ASSERT_TRUE(QDir().mkpath(documents));
    struct Case {
        QString typed;
        QString saved;
    } cases[] = {
        {"session.pdf", "session.pdf"},
        {"report", "report.pdf"},
        {"REPORT.PDF", "REPORT.PDF"},
        {"notes.txt", "notes.txt.pdf"},
    };
    for (const Case& c : cases) {
        QString folder;
        const std::optional<std::string> chosen = save(c.typed, &folder);
        EXPECT_EQ(folder, QDir(documents).absolutePath());
        EXPECT_EQ(suggested, "session.pdf");
        ASSERT_TRUE(chosen.has_value()) << c.typed.toStdString();
        EXPECT_EQ(QString::fromStdString(*chosen), QDir(documents).filePath(c.saved));
    }
}

TEST_F(SaveDialog, CancellingGivesNoName) {
    createShown();
    EXPECT_EQ(save(std::nullopt), std::nullopt);
}

struct MenuAndWork : ExtrasFixture {
    MenuAndWork() {
        // Replaces the fixture's menu before create() hands it to the window. Item 1010 carries a
        // check mark and 1012 the letter key H.
        menu = {.resourceId = 1401,
                .popups = {{.text = "&File", .items = {{1005, "&Exit"}}},
                           {.text = "&Trainer",
                            .items = {{1010, "&Advice panel", true}, {1012, "&Hint", false, 'H'}}},
                           {.text = "Help", .atRightEnd = true, .items = {{1006, "&Contents..."}}}}};
    }
    QAction* action(int id) {
        for (QAction* a : window.menuBar()->findChildren<QAction*>())
            if (a->data().toInt() == id && !a->menu()) return a;
        return nullptr;
    }
    // Ids of the logged commands that carry no source, in the order they came.
    std::vector<int> menuCommands() const {
        std::vector<int> ids;
        for (const auto& e : log.events)
            if (e.kind == platform::EventKind::Command && !e.source) ids.push_back(e.commandId);
        return ids;
    }
};

TEST_F(MenuAndWork, CheckItemsShowTheirMarkAndTheLetterKeyRunsItsItem) {
    createShown();
    ASSERT_NE(action(1010), nullptr);
    EXPECT_TRUE(action(1010)->isCheckable());
    EXPECT_FALSE(action(1010)->isChecked());
    window.setMenuItemChecked(1010, true);
    EXPECT_TRUE(action(1010)->isChecked());
    window.setMenuItemChecked(1010, false);
    EXPECT_FALSE(action(1010)->isChecked());

    EXPECT_EQ(action(1012)->shortcut(), QKeySequence(Qt::Key_H));
    // Qt runs a shortcut only in the active window, so the frame is activated before the key is
    // sent.
    window.frame()->activateWindow();
    QTest::keyClick(window.clientArea(), Qt::Key_H);
    // Exactly one command: H ran its item once, and setting and clearing the check mark from code
    // logged none.
    EXPECT_EQ(menuCommands(), std::vector<int>{1012});
}

TEST_F(MenuAndWork, BackgroundWorkRunsOffTheMainThreadAndItsEndOnIt) {
    // Starts true, so work that never ran fails the check below. It is atomic because another
    // thread writes it; the two plain flags are written by the end callback, expected on this
    // thread.
    std::atomic<bool> workOnMain{true};
    bool doneOnMain = false, done = false;
    background.run([&] { workOnMain = QThread::currentThread() == qApp->thread(); },
                           [&] {
                               doneOnMain = QThread::currentThread() == qApp->thread();
                               done = true;
                           });
    // The end is delivered through the event loop, which this wait keeps running. The wait also
    // keeps the captured locals alive until both callbacks are through.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_FALSE(workOnMain);
    EXPECT_TRUE(doneOnMain);
}

}  // namespace
}  // namespace zarvik::test
