// The desktop extras on Qt: the text tool window, the two-button question, menu check
// marks, background work on Qt's thread pool and the hook before a blocking sound.
#include "platform/qt/qt_extras.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QThreadPool>
#include <QVBoxLayout>

#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Room for the longest advice line and the longest list.
constexpr int toolColumns = 50;
constexpr int toolRows = 22;
constexpr int toolMargin = 6;
constexpr int gapToMainWindow = 8;

// A window that never takes the focus from the table; its close box asks the game.
class ToolFrame final : public QWidget {
public:
    ToolFrame(QtWindow& window, QWidget* owner, int closeCommand)
        : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint),
          window_(window),
          closeCommand_(closeCommand) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFocusPolicy(Qt::NoFocus);
    }
    void setCloseCommand(int command) { closeCommand_ = command; }

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        window_.dispatch(Event::menuCommand(closeCommand_));
    }
    // Where the window system activates it all the same (a click on it), the keyboard
    // goes back to the table.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::ActivationChange && isActiveWindow() && parentWidget() != nullptr &&
            parentWidget()->isVisible())
            parentWidget()->activateWindow();
    }

private:
    QtWindow& window_;
    int closeCommand_;
};

QFont toolFont() {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    return font;
}

bool onSomeScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame.topLeft()) &&
            screen->availableGeometry().intersects(frame))
            return true;
    return false;
}

}  // namespace

QtDesktopExtras::QtDesktopExtras(QtWindow& window) : window_(window) {}

QtDesktopExtras::~QtDesktopExtras() { delete tool_.data(); }

void QtDesktopExtras::openToolWindow(std::string_view title, std::optional<ScreenPoint> position, int closeCommand) {
    QWidget* owner = window_.frame();
    if (!tool_) {
        auto* frame = new ToolFrame(window_, owner, closeCommand);
        auto* label = new QLabel(frame);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFont(toolFont());
        label->setFocusPolicy(Qt::NoFocus);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(toolMargin, toolMargin, toolMargin, toolMargin);
        layout->addWidget(label);
        const QFontMetrics metrics(label->font());
        frame->setFixedSize(metrics.horizontalAdvance(QString(toolColumns, QLatin1Char('M'))) + 2 * toolMargin,
                            metrics.lineSpacing() * toolRows + 2 * toolMargin);
        tool_ = frame;
        text_ = label;
    } else {
        static_cast<ToolFrame*>(tool_.data())->setCloseCommand(closeCommand);
    }
    tool_->setWindowTitle(toQString(title));

    // Its frame is not known before it is first shown; the main window's is the same kind.
    QSize size = tool_->size();
    if (owner != nullptr) size += owner->frameGeometry().size() - owner->size();
    QPoint at;
    if (position && onSomeScreen(QRect(QPoint(position->x, position->y), size))) {
        at = QPoint(position->x, position->y);
    } else if (owner != nullptr) {
        const QRect main = owner->frameGeometry();
        const QScreen* screen = owner->screen();
        const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
        at = QPoint(main.right() + 1 + gapToMainWindow, main.top());
        // Without room on the right it keeps to the screen's right edge, over the table.
        if (!room.isEmpty() && at.x() + size.width() > room.right() + 1)
            at.setX(std::max(room.left(), room.right() + 1 - size.width()));
    }
    tool_->move(at);
    tool_->show();
    tool_->raise();
}

void QtDesktopExtras::closeToolWindow() {
    if (tool_) tool_->hide();
}

void QtDesktopExtras::setToolWindowText(std::string_view text) {
    if (text_) text_->setText(toQString(text));
}

std::optional<ScreenPoint> QtDesktopExtras::toolWindowPosition() {
    if (!tool_ || !tool_->isVisible()) return std::nullopt;
    return ScreenPoint{tool_->pos().x(), tool_->pos().y()};
}

int QtDesktopExtras::askQuestion(std::string_view text, std::string_view title, std::string_view firstButton,
                                 std::string_view secondButton) {
    window_.present();
    QMessageBox box(QMessageBox::Question, toQString(title), toQString(text), QMessageBox::NoButton,
                    window_.frame() != nullptr && window_.frame()->isVisible() ? window_.frame() : nullptr);
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* first = box.addButton(toQString(firstButton), QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(toQString(secondButton), QMessageBox::RejectRole);
    box.setEscapeButton(second);
    box.setDefaultButton(second);
    box.exec();
    return box.clickedButton() == first ? 0 : 1;
}

void QtDesktopExtras::setMenuItemChecked(int commandId, bool checked) {
    QMenuBar* bar = window_.menuBar();
    if (bar == nullptr) return;
    for (QAction* action : bar->findChildren<QAction*>())
        if (action->isCheckable() && action->data().toInt() == commandId) action->setChecked(checked);
}

void QtDesktopExtras::runInBackground(std::function<void()> work, std::function<void()> done) {
    QThreadPool::globalInstance()->start([work = std::move(work), done = std::move(done)] {
        work();
        // Work that ends while the program shuts down has nobody left to tell.
        if (QCoreApplication::instance() != nullptr && !QCoreApplication::closingDown())
            QMetaObject::invokeMethod(qApp, done, Qt::QueuedConnection);
    });
}

void QtDesktopExtras::beforeBlocking() {
    if (beforeBlocking_) beforeBlocking_();
}

QWidget* QtDesktopExtras::toolWindow() const { return tool_.data(); }

}  // namespace zarvik::platform
