// Trainer → Strategy chart...: the chart of the machine and bet on the table in a window of
// its own, following the table, with its return against perfect play and its cost, and a
// printable card saved as PDF.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "platform/boxes_and_files.h"
#include "platform/desktop_extras.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/text/advice_text.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

inline constexpr std::string_view chartTitle = "Zarvik strategy chart";
inline constexpr std::string_view workingOutTheChart = "Working out the chart...";
// The chart's text is this many characters wide in its window.
inline constexpr int chartColumns = 80;

// The width the chart's window asks for, at the text size given.
int chartWindowWidth(int percent);

// The tiers as the window offers them, by tier, with their keys.
inline constexpr std::array<std::string_view, strategy::tierCount> tierChoices = {"&Beginner", "&Recreational", "B&asic",
                                                                                  "A&dvanced"};

class ChartWindow final : public platform::ToolWindowEvents {
public:
    struct Sources {
        std::function<int()> textPercent;
        // The table's card row in the main window's client pixels, which the window keeps in sight.
        std::function<platform::Rect()> cardRow;
        std::function<strategy::ChartTier()> tier;
        // The player chose another tier.
        std::function<void(strategy::ChartTier)> chooseTier;
    };

    explicit ChartWindow(Sources sources) : sources_(std::move(sources)) {}
    ~ChartWindow() override;

    bool isOpen() const { return window_.value != 0; }
    void open();
    void close();
    // The machine on the table and its chart; none while it is being worked out.
    void show(const Machine& machine, std::shared_ptr<const MachineChart> chart);

    void buttonPressed(int buttonId) override;
    void choiceMade(int partId, int option) override;
    void closeAsked() override { close(); }

    enum Part : int { ChartCanvas = 1, TierChoice, Buttons };
    enum Button : int { SavePdfButton = 21, SaveCardButton, CloseButton };

private:
    void draw();
    // Why the chart on show cannot go on an index card; empty when it can.
    std::string cardRefusal() const;
    void savePdf(platform::Paper paper);

    Sources sources_;
    platform::ToolWindowHandle window_;
    std::unique_ptr<ViewPainter> painter_;
    Machine machine_;
    std::shared_ptr<const MachineChart> chart_;
};

}  // namespace zarvik::trainer
