// The question: a modal box with styled text, a confirm and a cancel button, standing clear
// of what it must not cover.
#include "platform/qt/qt_question.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include "platform/qt/qt_placement.h"
#include "platform/qt/qt_styled_html.h"

namespace zarvik::platform {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A dialog's frame: a title and a close box.
constexpr Qt::WindowFlags questionFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// A message box that moves clear of a screen rectangle once its size is known, before it
// is mapped, and is never minimized.
class QuestionBox final : public QMessageBox {
public:
    QuestionBox(QWidget* owner, QRect keepClearOnScreen)
        : QMessageBox(owner), keepClear_(keepClearOnScreen) {
        setWindowFlags(questionFlags);
    }

protected:
    // Some window managers offer a minimize box all the same, and minimize the game with the
    // box it owns: the box comes straight back, and the game with it, as it waits for an answer.
    void changeEvent(QEvent* event) override {
        QMessageBox::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
        QTimer::singleShot(0, this, [this] {
            if (QWidget* owner = parentWidget(); owner != nullptr && owner->isMinimized())
                owner->setWindowState(owner->windowState() & ~Qt::WindowMinimized);
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            raise();
            activateWindow();
        });
    }
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);  // sizes the box
        if (keepClear_.isEmpty() || event->spontaneous()) return;
        const QWidget* owner = parentWidget();
        const QScreen* shownOn = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        if (shownOn == nullptr) return;
        if (owner == nullptr) {
            move(clearOf(keepClear_, keepClear_, size(), shownOn->availableGeometry()));
            return;
        }
        placeFrame(*this, clearOf(keepClear_, owner->frameGeometry(), framedSize(*this, *owner), shownOn->availableGeometry()),
                   *owner);
    }

private:
    QRect keepClear_;
};

}  // namespace

Answer runQuestion(const Question& question, QWidget* owner, QPoint clientOrigin) {
    const Rect& clear = question.keepClear;
    const QRect keepClear = clear.width() > 0 && clear.height() > 0
                                ? QRect(clear.left, clear.top, clear.width(), clear.height()).translated(clientOrigin)
                                : QRect();
    QuestionBox box(owner, keepClear);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(fromUtf8(question.title));
    box.setTextFormat(Qt::RichText);
    box.setText(styledTextHtml(question.text));
    box.setWindowModality(Qt::ApplicationModal);
    // A box's buttons take plain keys for their mnemonics too.
    QPushButton* confirm = box.addButton(fromUtf8(question.confirmButton), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(fromUtf8(question.cancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == confirm ? Answer::Confirm : Answer::Cancel;
}

}  // namespace zarvik::platform
