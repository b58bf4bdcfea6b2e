// Modal dialogs built from templates: dialog units, fonts, controls and their commands.
#include "platform/qt/qt_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <cmath>
#include <map>
#include <string_view>

#include "platform/qt/qt_resources.h"

namespace zarvik::platform {

namespace {

struct FaceSubstitute {
    std::string_view asked;
    const char* installed;
};
// Faces the templates name that this system carries under another name, metrics alike.
constexpr std::array<FaceSubstitute, 1> faceSubstitutes = {{{"Times New Roman", "Liberation Serif"}}};

constexpr int pointsPerInch = 72;
constexpr int pixelsPerInch = 96;
constexpr int iconSize = 32;
// The string whose width over 52 is the average character width.
constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// a * b / c, rounded half away from zero.
int mulDiv(int a, int b, int c) {
    // The product is widened before multiplying, so two large ints cannot overflow it. Half of c
    // is then added away from zero and the division truncates: 5 * 1 / 2 becomes (5 + 1) / 2 = 3,
    // and -5 * 1 / 2 becomes -3. This holds for a positive c, which is what the callers here pass.
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// A string_view need not end in a zero byte, so its length is passed along.
QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// A dialog that leaves its decisions to the handler: clicks, the cancel key and the window's close
// all go through command(), and the handler answers through the DialogControls methods. It closes
// when the handler calls endDialog. The handler and the owner are held by reference, so both must
// outlive it; the template is read only while constructing.
class TemplateDialog final : public QDialog, public DialogControls {
public:
    TemplateDialog(const DialogTemplate& dialog, DialogHandler& handler, const DialogOwner& owner)
        : QDialog(owner.owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
          handler_(handler),
          owner_(owner) {
        setWindowTitle(toQString(dialog.caption));
        setModal(true);
        const QFont font = dialog.desktopFont ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                              : dialogFont(dialog.fontFace, dialog.fontPointSize);
        setFont(font);
        // Measured on the very font the controls inherit, so that the layout grows and shrinks
        // with the text in it.
        const DialogBaseUnits units = dialogBaseUnits(font);
        const QRect area = dialogUnitsToPixels(units, dialog.x, dialog.y, dialog.width, dialog.height);
        setFixedSize(area.size());
        move(owner.ownerClientOrigin + area.topLeft());

        // A flagged control starts a new group and those after it join it: flags 1, 0, 1, 0 give
        // groups 1, 1, 2, 2. Controls before the first flag are group 0. Only radio buttons make
        // use of the number.
        int group = 0;
        for (const ControlTemplate& control : dialog.controls) {
            if (control.group) ++group;
            addControl(control, dialogUnitsToPixels(units, control.x, control.y, control.width, control.height), group);
        }
    }

    int run() {
        handler_.onInit(*this);
        afterStep();
        // The handler may already end the dialog in onInit. It is not visible then, so endDialog
        // only notes the result, and exec() has to be skipped or the dialog would open with
        // nothing left to close it.
        if (!ended_) exec();
        return result_;
    }

    void setChecked(int controlId, bool checked) override {
        // Several controls may share an identifier, and the change applies to each of them that is
        // a button.
        for (auto [it, end] = controls_.equal_range(controlId); it != end; ++it) {
            auto* button = qobject_cast<QAbstractButton*>(it->second);
            if (button == nullptr) continue;
            // An exclusive group refuses to clear its checked button; the handler may.
            QButtonGroup* group = button->group();
            const bool exclusive = group != nullptr && group->exclusive();
            if (exclusive && !checked) group->setExclusive(false);
            // setChecked does not emit clicked, so a change the handler makes does not come back
            // to it as another command.
            button->setChecked(checked);
            // Exclusive again straight away, so that the next click on a member clears the others
            // as before.
            if (exclusive && !checked) group->setExclusive(true);
        }
    }

    void setCaption(int controlId, std::string_view caption) override {
        const QString text = toQString(caption);
        for (auto [it, end] = controls_.equal_range(controlId); it != end; ++it) {
            QWidget* widget = it->second;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
            else if (auto* box = qobject_cast<QGroupBox*>(widget)) box->setTitle(text);
            else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
            // Shown at once: the handler may block on a sound right after.
            if (widget->isVisible()) widget->repaint();
        }
    }

    void endDialog(int result) override {
        result_ = result;
        // Set before done(), so that a close or a cancel arriving from here on no longer reaches
        // the handler.
        ended_ = true;
        if (isVisible()) done(result);
    }

protected:
    // The cancel key and the window manager's close ask the handler; neither closes.
    void reject() override {
        if (!ended_) command(cancelIdentifier);
    }
    void closeEvent(QCloseEvent* event) override {
        if (ended_) return QDialog::closeEvent(event);
        // Ignored before the handler is asked: the dialog stays open unless the handler calls
        // endDialog, which closes it through done().
        event->ignore();
        command(cancelIdentifier);
    }

private:
    // Makes the widget for one control as a child of the dialog, which deletes it. An identifier
    // of -1 means the control has none: it sends no command and cannot be reached by setChecked or
    // setCaption.
    void addControl(const ControlTemplate& control, const QRect& where, int group) {
        const QString caption = toQString(control.caption);
        QWidget* widget = nullptr;
        QAbstractButton* button = nullptr;
        switch (control.kind) {
            case ControlKind::PushButton: {
                auto* push = new QPushButton(caption, this);
                push->setDefault(control.isDefault);
                button = push;
                break;
            }
            case ControlKind::CheckBox:
                button = new QCheckBox(caption, this);
                break;
            case ControlKind::RadioButton: {
                auto* radio = new QRadioButton(caption, this);
                // All radio buttons here share the dialog as their parent, and Qt's automatic
                // exclusion would treat them as one set. The button groups keep the template's
                // groups apart instead.
                radio->setAutoExclusive(false);
                // A reference to the map's slot, which is null the first time a group number is
                // seen. The first radio button of a group thus creates the QButtonGroup, exclusive
                // by default, and later ones find it.
                QButtonGroup*& members = radioGroups_[group];
                if (members == nullptr) members = new QButtonGroup(this);
                members->addButton(radio);
                button = radio;
                break;
            }
            case ControlKind::GroupBox: {
                auto* box = new QGroupBox(caption, this);
                box->setFocusPolicy(Qt::NoFocus);
                widget = box;
                break;
            }
            case ControlKind::Icon: {
                auto* label = new QLabel(this);
                QPixmap picture;
                if (owner_.resources != nullptr) picture = iconPixmap(*owner_.resources, control.iconResource);
                label->setPixmap(picture);
                // Only the position comes from the template; the size is fixed in pixels, which is
                // why the general setGeometry below leaves icons out.
                label->setGeometry(where.x(), where.y(), iconSize, iconSize);
                widget = label;
                break;
            }
            case ControlKind::Text: {
                auto* label = new QLabel(caption, this);
                label->setWordWrap(true);
                label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                widget = label;
                break;
            }
        }
        if (button != nullptr) {
            widget = button;
            // Without a tab stop the keyboard passes the button by, but a click still gives it the
            // focus.
            button->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            if (control.id != -1) {
                const int id = control.id;
                connect(button, &QAbstractButton::clicked, this, [this, id] { command(id); });
            }
        }
        if (control.kind != ControlKind::Icon) widget->setGeometry(where);
        if (control.kind == ControlKind::GroupBox) widget->lower();  // its frame stays behind the rest
        widget->setProperty("controlId", control.id);
        if (control.id != -1) controls_.emplace(control.id, widget);
    }

    void command(int controlId) {
        handler_.onCommand(*this, controlId);
        // Runs even when the handler has just ended the dialog; endDialog hides it but does not
        // delete it, so the members are still valid.
        afterStep();
    }

    void afterStep() {
        // The callback is optional, and calling an empty std::function would throw.
        if (owner_.afterEachCommand) owner_.afterEachCommand();
    }

    DialogHandler& handler_;
    const DialogOwner& owner_;
    // Does not own the widgets; they are children of the dialog. A multimap, because identifiers
    // may repeat.
    std::multimap<int, QWidget*> controls_;
    std::map<int, QButtonGroup*> radioGroups_;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace

int runTemplateDialog(const DialogTemplate& dialog, DialogHandler& handler, const DialogOwner& owner) {
    // On the stack is enough, since run() returns only after the modal loop has ended. The
    // controls go with it.
    TemplateDialog shown(dialog, handler, owner);
    return shown.run();
}

QFont dialogFont(const std::string& face, int pointSize) {
    QString family = QString::fromStdString(face);
    for (const FaceSubstitute& substitute : faceSubstitutes)
        if (substitute.asked == face) family = QString::fromLatin1(substitute.installed);
    QFont font(family);
    // Set in pixels, so the desktop's own resolution setting does not change the layout: 8 points
    // give 8 * 96 / 72 = 10.67, rounded to 11 pixels.
    font.setPixelSize(mulDiv(pointSize, pixelsPerInch, pointsPerInch));
    return font;
}

DialogBaseUnits dialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The array's size counts the terminating zero, which is no letter: 52 remain. An alphabet 340
    // pixels wide then gives an average of 6.54, rounded to 7.
    const int letters = int(sizeof(alphabet) - 1);
    return {mulDiv(metrics.horizontalAdvance(QString::fromLatin1(alphabet)), 1, letters), metrics.height()};
}

QRect dialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height) {
    // Position and size are rounded separately. With an average width of 6 and a height of 13, a
    // control of 50 by 14 units becomes 50 * 6 / 4 = 75 by 14 * 13 / 8 = 22.75, so 23 pixels.
    return QRect(mulDiv(x, units.averageWidth, 4), mulDiv(y, units.height, 8), mulDiv(width, units.averageWidth, 4),
                 mulDiv(height, units.height, 8));
}

}  // namespace zarvik::platform
