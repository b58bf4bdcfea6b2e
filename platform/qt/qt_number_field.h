// A tool window's number field: typed freely, and when what it holds is no number it takes,
// it says so under itself, naming its range, instead of dropping the keystroke.
#pragma once

#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>

#include <functional>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

class NumberSpinBox final : public QDoubleSpinBox {
public:
    // `refused` is told when the text stops being a number the field takes, `recovered` when
    // it is one again after that (typed, or put back on leaving the field) with its value.
    NumberSpinBox(const NumberField& field, QWidget* parent, std::function<void()> refused,
                  std::function<void(double)> recovered);

    // The message under the field; hidden while the field holds a number it takes.
    QLabel* message() const { return message_; }
    bool refusing() const { return refusing_; }
    // The game set the number: what was refused is gone.
    void setGameValue(double value);

    QValidator::State validate(QString& text, int& position) const override;

private:
    void textNow(const QString& text);
    bool takes(const QString& text) const;

    QPointer<QLabel> message_;
    bool refusing_ = false;
    std::function<void()> refused_;
    std::function<void(double)> recovered_;
};

}  // namespace zarvik::platform
