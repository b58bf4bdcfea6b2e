// Sizes the side panel for the advice's columns at the largest text that fits, draws it, and
// maps a click to the hold listed on that line.
#include "trainer/at_table/advice_panel.h"

#include "platform/platform.h"
#include "trainer/views/desktop.h"

namespace zarvik::trainer {

namespace {

constexpr int smallestPercent = 70;
constexpr int percentStep = 5;

int widthFor(const ViewPainter& painter) { return adviceColumns * painter.columnWidth() + 2 * viewMargin; }

}  // namespace

std::unique_ptr<ViewPainter> advicePainterThatFits(int percent) {
    const int room = extras().sidePanelRoom();
    auto painter = std::make_unique<ViewPainter>(percent);
    while (widthFor(*painter) > room && painter->percent() - percentStep >= smallestPercent)
        painter = std::make_unique<ViewPainter>(painter->percent() - percentStep);
    return painter;
}

void AdvicePanel::show(int percent) {
    // A screen too narrow for the panel beside the table gets smaller text, not a cut panel.
    painter_.reset();
    painter_ = advicePainterThatFits(percent);
    view_ = extras().showSidePanel(widthFor(*painter_), {platform::firstSidePanelTab, std::string(adviceTabTitle)}, *this);
    redraw();
}

void AdvicePanel::hide() {
    if (!painter_) return;
    extras().hideSidePanel();
    painter_.reset();
    view_ = {};
}

void AdvicePanel::setText(const platform::StyledText& text, const std::vector<std::optional<HoldMask>>& holdLines) {
    holdLines_ = holdLines;
    if (text == text_) return;
    text_ = text;
    redraw();
}

void AdvicePanel::redraw() {
    if (!painter_) return;
    painter_->clear(view_);
    drawn_ = painter_->draw(view_, viewMargin, viewMargin, text_);
}

void AdvicePanel::pageResized(const platform::View& view) {
    view_ = view;
    redraw();
}

void AdvicePanel::panelClicked(int, int y) {
    if (!painter_ || !holdClicked) return;
    const std::optional<std::size_t> line = drawn_.lineAt(y);
    if (line && *line < holdLines_.size() && holdLines_[*line]) holdClicked(*holdLines_[*line]);
}

}  // namespace zarvik::trainer
