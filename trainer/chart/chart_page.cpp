// Draws the chart on its page of the side panel, wrapped to the page, under the line that
// opens its window.
#include "trainer/chart/chart_page.h"

#include "strategy/chart_tiers.h"
#include "trainer/chart/chart_window.h"
#include "trainer/text/chart_text.h"
#include "trainer/text/table_cards.h"
#include "trainer/views/desktop.h"

namespace zarvik::trainer {

namespace {

// The first line of the page: a click on it opens the chart's window.
constexpr std::size_t openLine = 0;
constexpr platform::Rgb linkBlue{0, 64, 192};

}  // namespace

// An exact fit counts as room: 1000 pixels of room beside a panel of 360 leave 640, so a window of
// 640 still fits and one of 641 does not.
bool chartWindowHasNoRoomBeside(int panelWidth, int percent) {
    return extras().sidePanelRoom() - panelWidth < chartWindowWidth(percent);
}

void ChartPage::add(int percent) {
    // The painter comes first because shown() tests it, and draw() does nothing while shown() is
    // false.
    painter_ = std::make_unique<ViewPainter>(percent);
    platform::SidePanelTab tab{chartTab, std::string(chartTabTitle)};
    for (const std::string_view choice : tierChoices) tab.choices.emplace_back(choice);
    view_ = extras().addSidePanelTab(tab, *this);
    tierShown_.reset();
    draw();
}

void ChartPage::remove() {
    if (!shown()) return;
    extras().removeSidePanelTab(chartTab);
    pageClosed();
}

void ChartPage::bringToFront() {
    if (shown()) extras().showSidePanelTab(chartTab);
}

// Redraws only when the picture would differ. The tier is compared too, because it can change
// while the chart is still the same or still none.
void ChartPage::show(const Machine& machine, std::shared_ptr<const MachineChart> chart) {
    const bool same = chart == chart_ && machine.variation == machine_.variation && machine.coins == machine_.coins &&
                      machine.denomination == machine_.denomination;
    machine_ = machine;
    chart_ = std::move(chart);
    if (!same || (tier && tierShown_ != tier())) draw();
}

void ChartPage::draw() {
    if (!shown() || view_.width == 0) return;
    if (tier) {
        tierShown_ = tier();
        extras().setSidePanelTabChoice(chartTab, static_cast<int>(*tierShown_));
    }
    platform::StyledText text{platform::StyledLine().add("Open the chart in a window...", linkBlue, true)};
    // A very narrow page still gets 20 columns: 400 usable pixels at 7 a column give 57, but 100
    // would give only 14.
    const auto columns = static_cast<std::size_t>(std::max(20, (view_.width - 2 * viewMargin) / painter_->columnWidth()));
    if (chart_) {
        Machine made = machine_;
        made = chartMachine(made, *chart_);
        platform::append(text, chartText(chart_->chart, made, columns));
    } else {
        std::string title = "Strategy chart: " + machineText(machine_);
        if (tierShown_) title += " \u00b7 " + std::string(strategy::rulesOf(*tierShown_).title) + " tier";
        text.push_back(platform::StyledLine().add(title, ink, true));
        text.push_back(platform::StyledLine(std::string(workingOutTheChart)));
    }
    // The height is settled before painting because a change of height brings a new view, and the
    // drawing has to go to that one.
    const int height = painter_->height(text, view_.width, viewMargin) + 2 * viewMargin;
    // A shorter chart, as for another tier, leaves no white to scroll to.
    if (height != view_.height) view_ = extras().setSidePanelTabHeight(chartTab, height);
    painter_->clear(view_);
    // Kept so that panelClicked() can tell which line lies under a click.
    drawn_ = painter_->draw(view_, viewMargin, viewMargin, text);
}

void ChartPage::panelClicked(int, int y) {
    if (drawn_.lineAt(y) == openLine && openWindow) openWindow();
}

// The range test guards the cast to a tier. Nothing is stored here; draw() reads the tier in force
// back from tier().
void ChartPage::choiceMade(int option) {
    if (option >= 0 && option < static_cast<int>(strategy::tierCount) && chooseTier) chooseTier(static_cast<strategy::ChartTier>(option));
}

// Without a painter shown() is false. Dropping the chart makes the next show() see a change even
// when it brings the same one.
void ChartPage::pageClosed() {
    painter_.reset();
    view_ = {};
    chart_.reset();
    tierShown_.reset();
}

}  // namespace zarvik::trainer
