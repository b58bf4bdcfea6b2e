// The advice docked beside the table: its text drawn on the side panel with the desktop's
// fonts, at the size chosen or the largest that the screen leaves room for; a click on a
// listed hold reports that hold.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/text/advice_text.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

// The title of the advice's page once the side panel has several.
inline constexpr std::string_view adviceTabTitle = "Advice";

// A painter for the largest text, at most `percent` of the desktop's size, whose columns fit
// beside the table on this screen; on a screen too narrow even for the smallest, the smallest.
std::unique_ptr<ViewPainter> advicePainterThatFits(int percent);

class AdvicePanel final : public platform::SidePanelEvents {
public:
    // Shows the panel for text of `percent` of the desktop's size; again, with a new size.
    void show(int percent);
    void hide();
    bool shown() const { return painter_ != nullptr; }
    // The panel's width, and the text size it fits, while shown.
    int width() const { return view_.width; }
    int percent() const { return painter_ ? painter_->percent() : 0; }
    // Draws the text unless it is what shows. holdLines[i], where set, is the hold on line i.
    void setText(const platform::StyledText& text, const std::vector<std::optional<HoldMask>>& holdLines = {});
    // Redraws what it shows, as after a change of the text's size.
    void redraw();

    std::function<void(HoldMask)> holdClicked;
    void panelClicked(int x, int y) override;
    // The row of tabs came or went: the same text on the new view.
    void pageResized(const platform::View& view) override;

private:
    std::unique_ptr<ViewPainter> painter_;
    platform::View view_;
    platform::StyledText text_;
    DrawnText drawn_;  // where its lines stand, wrapped or not
    std::vector<std::optional<HoldMask>> holdLines_;
};

}  // namespace zarvik::trainer
