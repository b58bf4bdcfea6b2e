// A tool window's number field: typed freely, and when what it holds is no number it takes,
// it says so under itself, naming its range, instead of dropping the keystroke.
#include "platform/qt/qt_number_field.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "platform/number_field_text.h"

namespace zarvik::platform {

namespace {

// Longer text than any number a field takes is surely not one being typed.
constexpr int longestTyped = 24;

QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace

NumberSpinBox::NumberSpinBox(const NumberField& field, QWidget* parent, std::function<void()> refused,
                             std::function<void(double)> recovered)
    : QDoubleSpinBox(parent), refused_(std::move(refused)), recovered_(std::move(recovered)) {
    message_ = new QLabel(fromUtf8(numberFieldLimits(field)), parent);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    message_->setPalette(palette);
    message_->setAccessibleName(message_->text());
    message_->setWordWrap(true);
    message_->hide();
    // The editor's own text, which the field's signals leave out while it is no number: the
    // field hears of it first, so a number it takes is already its value here.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) { textNow(text); });
    // Leaving the field puts its last number back without a word from the editor.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] { textNow(lineEdit()->text()); });
}

QValidator::State NumberSpinBox::validate(QString& text, int& position) const {
    const QValidator::State own = QDoubleSpinBox::validate(text, position);
    if (own == QValidator::Acceptable) return own;
    // Kept as typed, so that the player sees what was refused and the message says why.
    return text.size() <= longestTyped ? QValidator::Intermediate : QValidator::Invalid;
}

bool NumberSpinBox::takes(const QString& text) const {
    QString copy = text;
    int position = 0;
    return QDoubleSpinBox::validate(copy, position) == QValidator::Acceptable;
}

void NumberSpinBox::textNow(const QString& text) {
    if (!takes(text)) {
        message_->show();
        if (!refusing_) {
            refusing_ = true;
            refused_();
        }
        return;
    }
    message_->hide();
    if (!refusing_) return;
    refusing_ = false;
    recovered_(valueFromText(text));
}

void NumberSpinBox::setGameValue(double value) {
    {
        const QSignalBlocker quiet(this);
        setValue(value);
    }
    message_->hide();
    refusing_ = false;
}

}  // namespace zarvik::platform
