// A tool window: the program's icon, a title and a close box (and a maximize box where a part
// grows), its parts in rows that scroll where the window is smaller than they are.
#include "platform/qt/qt_tool_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMoveEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_number_field.h"
#include "platform/qt/qt_plot.h"
#include "platform/qt/qt_table.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Title and close box. A window manager that shows a minimize button all the same minimizes
// this window alone, as it is no transient of the main window.
constexpr Qt::WindowFlags toolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// How long after coming back from the minimized state an activation is the window
// manager's rather than the player's.
constexpr int restoreActivationMilliseconds = 1000;

// Placed where it covers least, a window is made lower, in fifths of its height: comfortably
// to find free space, and at most to keep the card row in sight. Below, scrolling would hide
// most of what it shows.
constexpr int smallestHeightFifths = 3;
constexpr int leastHeightFifths = 2;
// When, after opening, the frame the window manager made is looked at again.
constexpr int settleMilliseconds[] = {0, 250, 1000, 3000};

// A scrolled canvas the player makes smaller shows no fewer pixels of its drawing.
constexpr int smallestScrolledHeight = 60;

bool grows(const ToolPart& part) {
    return part.kind == ToolPartKind::Plot || part.kind == ToolPartKind::Table ||
           (part.kind == ToolPartKind::Canvas && part.scrolls);
}

// A canvas's scrolled area: it opens at the part's size, room for a vertical bar beside the
// drawing's width, and grows with its window; the ground beyond the drawing is the view's white.
class CanvasScroller final : public QScrollArea {
public:
    CanvasScroller(QSize opening, QWidget* parent) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(false);
        setBackgroundRole(QPalette::Base);
        QPalette ground = palette();
        ground.setColor(QPalette::Base, Qt::white);
        setPalette(ground);
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        opening_ = QSize(opening.width() + bar, opening.height());
        setMinimumSize(opening_.width(), std::min(opening_.height(), smallestScrolledHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    QSize sizeHint() const override { return opening_; }
    QSize minimumSizeHint() const override { return minimumSize(); }

private:
    QSize opening_;
};

bool hasNumberField(const ToolWindowSpec& spec) {
    return std::any_of(spec.parts.begin(), spec.parts.end(),
                       [](const ToolPart& part) { return part.kind == ToolPartKind::Number; });
}

// Between one number field's unit and the next field's label.
constexpr int fieldGap = 12;

// The game writes its numbers in English, whatever the desktop's language.
const QLocale& gameNumbers() {
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

// Words before a part, whose mnemonic puts the keyboard in `buddy`.
QLabel* labelFor(const std::string& words, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(fromUtf8(words), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

ToolWindow::ToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events, QtGraphics& graphics,
                       QtWindow& window)
    : QWidget(nullptr, toolWindowFlags),
      events_(events),
      graphics_(graphics),
      window_(window),
      takesKeyboard_(spec.takesKeyboard),
      typedIn_(hasNumberField(spec)) {
    setWindowTitle(fromUtf8(spec.title));
    if (const QWidget* frame = window.frame()) setWindowIcon(frame->windowIcon());
    if (!takesKeyboard_) setAttribute(Qt::WA_ShowWithoutActivating);
    keepClear_ = QRect(spec.keepClear.left, spec.keepClear.top, spec.keepClear.width(), spec.keepClear.height());
    grows_ = std::any_of(spec.parts.begin(), spec.parts.end(), grows);
    if (grows_) setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);  // Tab goes through the parts, not their frame
    scroller_->setWidgetResizable(true);
    outer->addWidget(scroller_, 1);
    parts_ = new QWidget;
    auto* rows = new QVBoxLayout(parts_);
    // A row of buttons at the end stays in sight under the parts that scroll.
    std::vector<ToolPart> scrolled = spec.parts;
    if (!scrolled.empty() && scrolled.back().kind == ToolPartKind::Buttons && scrolled.back().newRow) {
        footer_ = new QWidget(this);
        auto* buttons = new QHBoxLayout(footer_);
        const QMargins around = rows->contentsMargins();
        buttons->setContentsMargins(around.left(), 0, around.right(), around.bottom());
        buttons->addWidget(makePart(scrolled.back()), 1);
        rows->setContentsMargins(around.left(), around.top(), around.right(), rows->spacing());
        scrolled.pop_back();
    }
    QHBoxLayout* row = nullptr;
    bool fieldsRow = false;  // number fields stand together at the left, each by its label
    const auto endRow = [&] {
        if (row != nullptr && fieldsRow) row->addStretch(1);
    };
    for (const ToolPart& part : scrolled) {
        if (row == nullptr || part.newRow) {
            endRow();
            row = new QHBoxLayout;
            rows->addLayout(row);
            fieldsRow = true;
        }
        fieldsRow = fieldsRow && part.kind == ToolPartKind::Number;
        QWidget* widget = makePart(part);
        if (grows(part)) {
            // Growing parts share new room as their opening sizes do, and open at those sizes.
            row->addWidget(widget, std::max(1, part.width));
            rows->setStretchFactor(row, std::max({1, part.height, rows->stretch(rows->indexOf(row))}));
        } else if (part.kind == ToolPartKind::Buttons) {
            row->addWidget(widget, 1);
        } else {
            row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
        }
    }
    endRow();
    // Without a growing part, what is left over stays below the parts.
    if (!grows_) rows->addStretch(1);
    scroller_->setWidget(parts_);
    if (footer_ != nullptr) outer->addWidget(footer_);
    rows->activate();
    fitSizeLimits();
    resize(preferredSize());
}

QSize ToolWindow::footerSize() const { return footer_ != nullptr ? footer_->sizeHint() : QSize(0, 0); }

QSize ToolWindow::preferredSize() const {
    const QSize parts = parts_->sizeHint(), footer = footerSize();
    return QSize(std::max(parts.width(), footer.width()), parts.height() + footer.height());
}

QSize ToolWindow::fifthsHigh(int fifths) const {
    const QSize preferred = preferredSize();
    const int width = std::max(parts_->minimumSizeHint().width(), footerSize().width());
    return QSize(std::min(width, preferred.width()),
                 std::max((preferred.height() * fifths + 4) / 5, std::min(preferred.height(), 2 * footerSize().height())));
}

QSize ToolWindow::smallestSize() const { return fifthsHigh(smallestHeightFifths); }

QSize ToolWindow::leastSize() const { return fifthsHigh(leastHeightFifths); }

int ToolWindow::scrollBarWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_); }

void ToolWindow::fitSizeLimits() {
    setMinimumSize(leastSize());
    // A window of parts that do not grow has nothing to show beyond them, save the room of a
    // scroll bar while it is shorter than they are.
    if (!grows_) setMaximumSize(preferredSize() + QSize(scrollBarWidth(), 0));
}

QWidget* ToolWindow::makePart(const ToolPart& part) {
    switch (part.kind) {
        case ToolPartKind::Canvas: return makeCanvas(part);
        case ToolPartKind::Plot: {
            auto* plot = new PlotView(QSize(part.width, part.height), this);
            plots_[part.id] = plot;
            return plot;
        }
        case ToolPartKind::Table: {
            auto* table = new StyledTable(part.columns, QSize(part.width, part.height), this);
            const int id = part.id;
            table->sortAsked = [this, id](int column) { tell([&] { events_.tableSortAsked(id, column); }); };
            table->rowActivated = [this, id](int rowId) { tell([&] { events_.tableRowActivated(id, rowId); }); };
            tables_[part.id] = table;
            return table;
        }
        case ToolPartKind::Choice: return makeChoice(part);
        case ToolPartKind::Buttons: return makeButtons(part);
        case ToolPartKind::Number: return makeNumber(part);
    }
    return new QWidget(this);
}

QWidget* ToolWindow::makeCanvas(const ToolPart& part) {
    auto* view = new ViewWidget(graphics_, window_.views(), QSize(part.width, part.height), nullptr);
    const int id = part.id;
    view->pressed = [this, id](QPoint at) { tell([&] { events_.canvasClicked(id, at.x(), at.y()); }); };
    canvases_[part.id] = view;
    if (!part.scrolls) {
        view->setParent(this);
        return view;
    }
    auto* scroller = new CanvasScroller(QSize(part.width, part.height), this);
    scroller->setWidget(view);
    return scroller;
}

QWidget* ToolWindow::makeChoice(const ToolPart& part) {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    if (!part.label.empty()) layout->addWidget(labelFor(part.label, box, box));
    for (std::size_t option = 0; option < part.buttons.size(); ++option) {
        auto* radio = new QRadioButton(fromUtf8(part.buttons[option].caption), box);
        // As on the table, the keyboard stays with the window unless it is typed in; the
        // mnemonics work with Alt.
        radio->setFocusPolicy(partFocus());
        radio->setEnabled(part.buttons[option].enabled);
        group->addButton(radio, int(option));
        layout->addWidget(radio);
    }
    // The label's mnemonic goes to the option chosen, from where the arrow keys choose another;
    // Tab comes to it by the chosen option alone.
    box->setFocusPolicy(typedIn_ ? Qt::ClickFocus : Qt::NoFocus);
    const auto focusChosen = [box, group] {
        QAbstractButton* chosen = group->checkedButton();
        for (QAbstractButton* radio : group->buttons())
            if (chosen == nullptr && radio->isEnabled()) chosen = radio;
        box->setFocusProxy(chosen);
    };
    focusChosen();
    connect(group, &QButtonGroup::idToggled, box, focusChosen);
    const int id = part.id;
    connect(group, &QButtonGroup::idClicked, this, [this, id](int option) {
        tell([&] { events_.choiceMade(id, option); });
    });
    choices_[part.id] = group;
    return box;
}

QWidget* ToolWindow::makeButtons(const ToolPart& part) {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    for (const ToolButton& caption : part.buttons) {
        auto* button = new QPushButton(fromUtf8(caption.caption), box);
        button->setFocusPolicy(partFocus());
        button->setAutoDefault(false);
        button->setEnabled(caption.enabled);
        const int id = caption.id;
        connect(button, &QPushButton::clicked, this, [this, id] { tell([&] { events_.buttonPressed(id); }); });
        buttons_[id] = button;
        layout->addWidget(button);
    }
    return box;
}

QWidget* ToolWindow::makeNumber(const ToolPart& part) {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    // Room after the unit, so that the next field's label reads as the next field's.
    column->setContentsMargins(0, 0, fieldGap, 0);
    column->setSpacing(2);
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(layout);
    const int id = part.id;
    const NumberField& number = part.number;
    // What the field refuses is told, and when it holds a number it takes again, that number,
    // even where it is the one it held before the refusal.
    auto* field = new NumberSpinBox(
        number, box,
        [this, id] {
            showFieldMessages();
            tell([&] { events_.numberRefused(id); });
        },
        [this, id](double value) { tell([&] { events_.numberChanged(id, value); }); });
    field->setLocale(gameNumbers());
    field->setDecimals(number.decimals);
    field->setRange(number.minimum, number.maximum);
    field->setSingleStep(number.step);
    field->setGroupSeparatorShown(true);
    field->setAlignment(Qt::AlignRight);
    field->setAccelerated(true);
    // Every keystroke that leaves a number in range is told at once, for figures that follow
    // the typing; what is left half typed goes back to the last number on leaving the field.
    field->setKeyboardTracking(true);
    field->setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    if (!part.label.empty()) layout->addWidget(labelFor(part.label, field, box));
    layout->addWidget(field);
    if (!number.unit.empty()) layout->addWidget(new QLabel(fromUtf8(number.unit), box));
    // Under the field, wrapped to its width, so that the row of fields keeps its width.
    column->addWidget(field->message());
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, id, field](double value) {
        if (!field->refusing()) tell([&] { events_.numberChanged(id, value); });
    });
    numbers_[part.id] = field;
    if (!firstNumber_) firstNumber_ = field;
    return box;
}

template <typename Report>
void ToolWindow::tell(Report report) {
    report();
    window_.present();
}

void ToolWindow::open() {
    show();
    bringToFront();
    // Opened to be typed in: the first number is ready to be typed over.
    if (takesKeyboard_ && firstNumber_) {
        firstNumber_->setFocus(Qt::ActiveWindowFocusReason);
        firstNumber_->selectAll();
    }
    // The window manager's frame is known only once it has framed the window, and may be
    // larger than the main window's (a resizable window's grip): a frame it makes run off the
    // screen's area is pulled back within it. A window the player has moved or resized since
    // is left alone.
    opened_ = geometry();
    for (const int after : settleMilliseconds) QTimer::singleShot(after, this, [this] { keepFrameOnArea(); });
}

void ToolWindow::keepFrameOnArea() {
    if (!opened_ || !isVisible() || isMaximized() || geometry() != *opened_) return;
    const QScreen* shownOn = screen();
    if (shownOn == nullptr) return;
    const QRect area = shownOn->availableGeometry(), frame = frameGeometry();
    if (area.contains(frame)) return;
    const QRect kept = frame & area;
    if (kept.isEmpty()) return;
    const QMargins decoration(geometry().left() - frame.left(), geometry().top() - frame.top(),
                              frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    setGeometry(kept.marginsRemoved(decoration));
    opened_ = geometry();
}

void ToolWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    keepFrameOnArea();
}

void ToolWindow::bringToFront() {
    if (isMinimized()) {
        if (!takesKeyboard_) {
            keyboardOwner_ = QApplication::activeWindow();
            QTimer::singleShot(restoreActivationMilliseconds, this, [this] { keyboardOwner_.clear(); });
        }
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    raise();
    if (takesKeyboard_) activateWindow();
}

void ToolWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !keyboardOwner_) return;
    keyboardOwner_->activateWindow();
    keyboardOwner_.clear();
}

View ToolWindow::canvas(int partId) const {
    const ViewWidget* view = canvasWidget(partId);
    return view != nullptr ? view->view() : View{};
}

View ToolWindow::setCanvasSize(int partId, QSize size) {
    ViewWidget* view = canvasWidget(partId);
    if (view == nullptr) return {};
    const QSize before = preferredSize();
    const bool atPreferred = this->size() == before || this->size() == before + QSize(scrollBarWidth(), 0);
    const View made = view->resizeView(size);
    // A canvas that does not scroll makes its parts larger: the window grows with them where
    // it stands, as far as the screen's area lets it, unless it was made smaller than they are.
    parts_->layout()->activate();
    fitSizeLimits();
    if (atPreferred && preferredSize() != before) resizeWithinArea(preferredSize());
    return made;
}

void ToolWindow::resizeWithinArea(QSize wanted) {
    if (const QScreen* shownOn = screen(); shownOn != nullptr && isVisible()) {
        const QRect area = shownOn->availableGeometry(), frame = frameGeometry();
        const QSize room(area.left() + area.width() - frame.left(), area.top() + area.height() - frame.top());
        wanted = wanted.boundedTo(room - (frame.size() - this->size()));
    }
    resize(wanted);
}

void ToolWindow::showFieldMessages() {
    // A message under a field makes its row taller: the window grows to show it, as far as
    // the screen's area lets it, and never shrinks for one gone.
    parts_->layout()->activate();
    fitSizeLimits();
    const QSize wanted(width(), std::max(height(), preferredSize().height()));
    if (wanted != size()) resizeWithinArea(wanted);
}

void ToolWindow::setPlot(int partId, const Plot& plot) {
    if (PlotView* view = plotWidget(partId)) view->setPlot(plot);
}

void ToolWindow::setTableRows(int partId, const std::vector<TableRow>& rows, TableSort sort) {
    if (StyledTable* table = tableWidget(partId)) table->setRows(rows, sort);
}

void ToolWindow::setChoice(int partId, int option) {
    QButtonGroup* group = choiceGroup(partId);
    if (group == nullptr) return;
    if (QAbstractButton* radio = group->button(option)) radio->setChecked(true);
}

void ToolWindow::setNumber(int partId, double value) {
    auto* field = static_cast<NumberSpinBox*>(numberField(partId));
    if (field == nullptr) return;
    field->setGameValue(value);
    // The game's number is ready to be typed over, as a field's is when the keyboard comes to
    // it; the window may not be active yet, so it is the field its keyboard goes to that counts.
    if (focusWidget() == field || field->isAncestorOf(focusWidget())) field->selectAll();
}

void ToolWindow::setButtonEnabled(int buttonId, bool enabled, const std::string& whyNot) {
    QPushButton* shown = button(buttonId);
    if (shown == nullptr) return;
    shown->setEnabled(enabled);
    // Qt shows a tooltip over a disabled button too.
    const QString tip = enabled ? QString() : fromUtf8(whyNot);
    shown->setToolTip(tip);
    shown->setStatusTip(tip);
}

namespace {
template <typename Widget>
Widget* found(const std::map<int, QPointer<Widget>>& parts, int id) {
    const auto it = parts.find(id);
    return it == parts.end() ? nullptr : it->second.data();
}
}  // namespace

ViewWidget* ToolWindow::canvasWidget(int partId) const { return found(canvases_, partId); }
PlotView* ToolWindow::plotWidget(int partId) const { return found(plots_, partId); }
StyledTable* ToolWindow::tableWidget(int partId) const { return found(tables_, partId); }
QButtonGroup* ToolWindow::choiceGroup(int partId) const { return found(choices_, partId); }
QPushButton* ToolWindow::button(int buttonId) const { return found(buttons_, buttonId); }
QDoubleSpinBox* ToolWindow::numberField(int partId) const { return found(numbers_, partId); }

void ToolWindow::closeEvent(QCloseEvent* event) {
    // The game closes it, or keeps it.
    event->ignore();
    tell([&] { events_.closeAsked(); });
}

void ToolWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        tell([&] { events_.closeAsked(); });
        return;
    }
    const Key key = gameKey(*event);
    if (key == Key::None) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key is one press, as on the table.
    if (!event->isAutoRepeat() && QApplication::activeModalWidget() == nullptr) tell([&] { events_.keyPressed(key); });
}

}  // namespace zarvik::platform
