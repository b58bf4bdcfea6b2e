// Trainer → Strategy chart...: the chart of the machine and bet on the table in a window of
// its own, following the table, with its return against perfect play and its cost, and a
// printable card saved as PDF.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/desktop_extras.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/text/advice_text.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

inline constexpr std::string_view chartTitle = "Zarvik strategy chart";
inline constexpr std::string_view workingOutTheChart = "Working out the chart...";
// The chart's text is this many characters wide in its window.
inline constexpr int chartColumns = 100;

// The width the chart's window asks for, at the text size given.
int chartWindowWidth(int percent);

class ChartWindow final : public platform::ToolWindowEvents {
public:
    // `cardRow`: the table's card row in the main window's client pixels, which the window keeps in sight.
    ChartWindow(std::function<int()> textPercent, std::function<platform::Rect()> cardRow)
        : textPercent_(std::move(textPercent)), cardRow_(std::move(cardRow)) {}
    ~ChartWindow() override;

    bool isOpen() const { return window_.value != 0; }
    void open();
    void close();
    // The machine on the table and its chart; none while it is being worked out.
    void show(const Machine& machine, std::shared_ptr<const MachineChart> chart);

    void buttonPressed(int buttonId) override;
    void closeAsked() override { close(); }

    enum Part : int { ChartCanvas = 1, Buttons };
    enum Button : int { SavePdfButton = 21, CloseButton };

private:
    void draw();
    void savePdf();

    std::function<int()> textPercent_;
    std::function<platform::Rect()> cardRow_;
    platform::ToolWindowHandle window_;
    std::unique_ptr<ViewPainter> painter_;
    Machine machine_;
    std::shared_ptr<const MachineChart> chart_;
};

}  // namespace zarvik::trainer
