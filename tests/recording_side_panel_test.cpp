// The recording platform's side panel, as the game's tests read it: pages behind tabs while
// there are several, their views at the sizes the real panel gives them, and what their
// owners hear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording/recording_platform.h"

namespace zarvik::platform {
namespace {

// Drives the recorded side panel through one life: a single page, a second page behind a tab, a
// click, a changed height, removal and hiding. The event struct turns its callbacks into short
// strings in told, so the test can compare what an owner heard and in which order. Each page has
// its own owner, which shows that news reaches the right one.
struct PageEvents final : SidePanelEvents {
    void panelClicked(int x, int y) override { told.push_back("click " + std::to_string(x) + "," + std::to_string(y)); }
    void pageResized(const View& view) override {
        told.push_back("resized " + std::to_string(view.width) + "x" + std::to_string(view.height));
    }
    void pageShown() override { told.push_back("shown"); }
    void pageClosed() override { told.push_back("closed"); }
    std::vector<std::string> told;
};

TEST(RecordedSidePanel, PagesBehindTabsTakeTheirSizesAndTellTheirOwners) {
    RecordingPlatform recorder;
    PageEvents advice, chart;
    constexpr int full = 458, tabs = RecordingPlatform::sidePanelTabsHeight;
    // Without a panel the call gives back an empty view, and the log compared at the end has no
    // entry for it.
    EXPECT_EQ(recorder.addSidePanelTab({3, "Chart"}, chart), View{}) << "no page without a panel";
    EXPECT_EQ(recorder.showSidePanel(400, {firstSidePanelTab, "Advice"}, advice).height, full);

    // A second page brings the tab strip, which takes its height from both pages. The first owner
    // hears the new size, while the added page gets its own as the return value.
    const View page = recorder.addSidePanelTab({3, "Chart"}, chart);
    EXPECT_EQ(page.width, 400 - RecordingPlatform::sidePanelScrollBarWidth);
    EXPECT_EQ(page.height, full - tabs);
    EXPECT_EQ(recorder.sidePanelTabTitles(), (std::vector<std::string>{"Advice", "Chart"}));
    EXPECT_EQ(recorder.sidePanel().height(), full - tabs);
    EXPECT_EQ(advice.told, std::vector<std::string>{"resized 400x" + std::to_string(full - tabs)});
    EXPECT_EQ(recorder.sidePanelTabInFront(), firstSidePanelTab);

    recorder.chooseSidePanelTab(3);
    recorder.clickSidePanelPage(3, 5, 6);
    EXPECT_EQ(chart.told, (std::vector<std::string>{"shown", "click 5,6"}));
    EXPECT_EQ(recorder.setSidePanelTabHeight(3, 900).height, 900);
    EXPECT_EQ(recorder.sidePanelPage(3).height(), 900);

    // Removing the page in front brings the first one forward, and with one page left it gets the
    // full 458 back.
    recorder.removeSidePanelTab(3);
    EXPECT_EQ(recorder.sidePanelTabInFront(), firstSidePanelTab);
    EXPECT_EQ(recorder.sidePanel().height(), full);
    EXPECT_EQ(advice.told.back(), "resized 400x" + std::to_string(full));
    recorder.addSidePanelTab({3, "Chart"}, chart);
    recorder.hideSidePanel();
    EXPECT_EQ(chart.told.back(), "closed");
    EXPECT_FALSE(recorder.sidePanelShown());
    EXPECT_EQ(recorder.entries({"sidePanel"}),
              (std::vector<std::string>{"sidePanel show 400", "sidePanel tab 3 \"Chart\"", "sidePanel untab 3",
                                        "sidePanel tab 3 \"Chart\"", "sidePanel hide"}));
}

}  // namespace
}  // namespace zarvik::platform
