// Trainer → Bankroll...: how much money to bring, in a window of its own that follows the
// machine, bet and meter on the table. The player types the bankroll, the trip and the
// cashback and chooses the hands a deal and the strategy; the lifetime and trip risks of
// ruin, the bankrolls for each risk and a picture of both follow as they are worked out.
#pragma once

#include <functional>
#include <memory>
#include <set>

#include "platform/desktop_extras.h"
#include "trainer/bankroll/bankroll_inputs.h"
#include "trainer/bankroll/bankroll_work.h"
#include "trainer/text/advice_text.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

class BankrollWindow final : public platform::ToolWindowEvents {
public:
    struct Sources {
        std::function<int()> textPercent;
        std::function<BankrollInputs()> inputs;  // as the settings keep them
        // The player changed the inputs; and, once the window closes after a change, they
        // are to be written.
        std::function<void(const BankrollInputs&)> keep;
        std::function<void()> save;
        // The table's card row in the main window's client pixels, which the window keeps in sight.
        std::function<platform::Rect()> cardRow;
    };

    explicit BankrollWindow(Sources sources);
    ~BankrollWindow() override;

    bool isOpen() const { return window_.value != 0; }
    // Opens it on the table's machine, ready to type the bankroll, or brings it to the front.
    void open(const Machine& table);
    void close();
    // The machine, the bet or the meter on the table now.
    void follow(const Machine& table);

    void numberChanged(int partId, double value) override;
    void numberRefused(int partId) override;
    void choiceMade(int partId, int option) override;
    void buttonPressed(int buttonId) override;
    void closeAsked() override { close(); }

    // The parts, for tests.
    enum Part : int {
        BankrollField = 1, TripField, CashbackField, PlaysChoice, StrategyChoice, FiguresCanvas, RiskPlot, Buttons,
        MoneyAxisChoice  // the plot's money axis: even, or by powers of ten
    };
    enum Button : int { CloseButton = 81 };

private:
    void changed(const BankrollInputs& inputs);
    void draw();

    Sources sources_;
    platform::ToolWindowHandle window_;
    std::unique_ptr<ViewPainter> painter_;
    std::unique_ptr<BankrollWork> work_;
    Machine table_;
    BankrollInputs inputs_;
    bool inputsChanged_ = false;  // since it opened
    std::set<int> refused_;       // the fields that hold what they do not take
    bool logarithmicMoney_ = false;
};

}  // namespace zarvik::trainer
