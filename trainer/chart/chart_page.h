// The strategy chart as a page of the side panel, behind a tab next to the advice: where the
// screen leaves no room for the chart's window beside the table, the chart stands there
// instead, following the table, under the window's choice of tier, with a line that opens the
// window.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/desktop_extras.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/text/advice_text.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

inline constexpr std::string_view chartTabTitle = "Chart";
inline constexpr int chartTab = 1;

// Whether the chart's window would cover the table for want of room beside it and a panel of
// `panelWidth` pixels.
bool chartWindowHasNoRoomBeside(int panelWidth, int percent);

class ChartPage final : public platform::SidePanelEvents {
public:
    // Asked for when the player clicks the line that opens the window.
    std::function<void()> openWindow;
    // The tier in force, and the player's choice of another.
    std::function<strategy::ChartTier()> tier;
    std::function<void(strategy::ChartTier)> chooseTier;

    bool shown() const { return painter_ != nullptr; }
    // Adds the page to the shown panel at text of `percent` of the desktop's size.
    void add(int percent);
    void remove();
    void bringToFront();
    // The machine on the table and its chart; none while it is being worked out.
    void show(const Machine& machine, std::shared_ptr<const MachineChart> chart);

    void panelClicked(int x, int y) override;
    void choiceMade(int option) override;
    void pageClosed() override;

private:
    void draw();

    std::unique_ptr<ViewPainter> painter_;
    platform::View view_;
    Machine machine_;
    std::shared_ptr<const MachineChart> chart_;
    std::optional<strategy::ChartTier> tierShown_;
    DrawnText drawn_;
};

}  // namespace zarvik::trainer
