// A tool window: a title and a close box only, its parts in rows, following the main window.
#include "platform/qt/qt_tool_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_plot.h"
#include "platform/qt/qt_table.h"
#include "platform/qt/qt_view.h"
#include "platform/qt/qt_window.h"

namespace zarvik::platform {

namespace {

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Title and close box only. A window manager that shows a minimize button all the same
// minimizes this window alone, as it is no transient of the main window.
constexpr Qt::WindowFlags toolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// How long after coming back from the minimized state an activation is the window
// manager's rather than the player's.
constexpr int restoreActivationMilliseconds = 1000;

bool grows(ToolPartKind kind) { return kind == ToolPartKind::Plot || kind == ToolPartKind::Table; }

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
    if (!takesKeyboard_) setAttribute(Qt::WA_ShowWithoutActivating);
    auto* rows = new QVBoxLayout(this);
    QHBoxLayout* row = nullptr;
    bool resizable = false;  // a Plot or a Table grows with the window
    bool fieldsRow = false;  // number fields stand together at the left, each by its label
    const auto endRow = [&] {
        if (row != nullptr && fieldsRow) row->addStretch(1);
    };
    for (const ToolPart& part : spec.parts) {
        if (row == nullptr || part.newRow) {
            endRow();
            row = new QHBoxLayout;
            rows->addLayout(row);
            fieldsRow = true;
        }
        fieldsRow = fieldsRow && part.kind == ToolPartKind::Number;
        QWidget* widget = makePart(part);
        if (grows(part.kind)) {
            // Growing parts share new room as their opening sizes do, and open at those sizes.
            resizable = true;
            row->addWidget(widget, std::max(1, part.width));
            rows->setStretchFactor(row, std::max({1, part.height, rows->stretch(rows->indexOf(row))}));
        } else if (part.kind == ToolPartKind::Buttons) {
            row->addWidget(widget, 1);
        } else {
            row->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
        }
    }
    endRow();
    if (!resizable) rows->setSizeConstraint(QLayout::SetFixedSize);
    rows->activate();
    adjustSize();
    if (resizable) openAtAskedSize();
}

void ToolWindow::openAtAskedSize() {
    // adjustSize holds a window to two thirds of the screen; one whose parts ask for more,
    // such as a plot beside or under a page of figures, opens at their size where the
    // screen has room for it, its frame included.
    const QWidget* owner = window_.frame();
    const QScreen* shown = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (shown == nullptr) return;
    const QSize frame = owner != nullptr ? owner->frameGeometry().size() - owner->size() : QSize();
    resize(size().expandedTo(sizeHint().boundedTo(shown->availableGeometry().size() - frame)));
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
    auto* scroller = new QScrollArea(this);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(false);
    scroller->setWidget(view);
    // Room for the drawing's width beside a vertical bar, for a taller drawing.
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
    scroller->setFixedSize(part.width + bar, part.height);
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
    auto* layout = new QHBoxLayout(box);
    // Room after the unit, so that the next field's label reads as the next field's.
    layout->setContentsMargins(0, 0, fieldGap, 0);
    auto* field = new QDoubleSpinBox(box);
    const NumberField& number = part.number;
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
    const int id = part.id;
    connect(field, &QDoubleSpinBox::valueChanged, this, [this, id](double value) {
        tell([&] { events_.numberChanged(id, value); });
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
    return view->resizeView(size);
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
    QDoubleSpinBox* field = numberField(partId);
    if (field == nullptr) return;
    const QSignalBlocker quiet(field);
    field->setValue(value);
    // The game's number is ready to be typed over, as a field's is when the keyboard comes to
    // it; the window may not be active yet, so it is the field its keyboard goes to that counts.
    if (focusWidget() == field || field->isAncestorOf(focusWidget())) field->selectAll();
}

void ToolWindow::setButtonEnabled(int buttonId, bool enabled) {
    if (QPushButton* shown = button(buttonId)) shown->setEnabled(enabled);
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
