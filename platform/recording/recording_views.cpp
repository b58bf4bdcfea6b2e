// The recording platform's side panel, tool windows, question, save dialog and printed page:
// their lifetimes go to the log, what is drawn on them to views that tests read.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/recording/recording_platform.h"

#include "platform/number_field_text.h"

namespace zarvik::platform {

namespace {

// Quotes inside the text are copied as they are, so a title containing a quote mark shows up
// unescaped in the log.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Lets an accessor that returns a reference answer "no such page" without a pointer. The one empty
// view lives until the program ends, so the reference stays valid.
const RecordedView& noView() {
    static const RecordedView none;
    return none;
}

}  // namespace

// Gives null for a handle that was never made or whose view was since erased. Resizing erases a
// view and makes another under a new handle, so neither pointer nor handle should be kept across
// one.
RecordedView* RecordingPlatform::viewOf(SurfaceHandle surface) {
    const auto found = views_.find(surface.value);
    return found == views_.end() ? nullptr : &found->second;
}

const RecordedView* RecordingPlatform::view(SurfaceHandle surface) const {
    const auto found = views_.find(surface.value);
    return found == views_.end() ? nullptr : &found->second;
}

// One handle is the key in both surfaces_ and views_, which is why each removal in this file
// erases from both maps.
View RecordingPlatform::newView(std::string name, int width, int height) {
    const std::uint32_t handle = newHandle(name);
    SurfaceState& surface = surfaces_[handle];
    surface.name = name;
    surface.font = systemFont_;
    // The name is moved only here, after the surface has taken its copy; moving it earlier would
    // leave the surface's name unspecified.
    views_[handle] = RecordedView(std::move(name), width, height);
    return View{SurfaceHandle{handle}, width, height};
}

// ---- The side panel ---------------------------------------------------------------------

RecordingPlatform::SidePanelPage* RecordingPlatform::sidePanelPageOf(int tabId) {
    // The pointer returned points into a vector, so adding or removing a page makes it stale.
    for (SidePanelPage& page : sidePanelPages_)
        if (page.tab.id == tabId) return &page;
    return nullptr;
}

const RecordingPlatform::SidePanelPage* RecordingPlatform::sidePanelPageOf(int tabId) const {
    // Shares the one search with the non-const form. The search itself changes nothing, and the
    // result goes back out as const.
    return const_cast<RecordingPlatform*>(this)->sidePanelPageOf(tabId);
}

// Brings each page to the size it should have now. A page whose view already fits keeps it; any
// other gets a new view under a new handle, and its owner hears of it through pageResized. The
// page passed as `quiet` is left out of the telling, because the caller hands that view back
// itself.
void RecordingPlatform::layOutSidePanel(const SidePanelPage* quiet) {
    // The tab strip takes room only from the second page on, so adding the first extra tab shrinks
    // the first page, and removing the last extra tab lets it grow again.
    const int pageHeight = client.height() - (sidePanelPages_.size() > 1 ? sidePanelTabsHeight : 0);
    for (SidePanelPage& page : sidePanelPages_) {
        const bool first = &page == &sidePanelPages_.front();
        const int width = first ? sidePanelWidth_ : std::max(0, sidePanelWidth_ - sidePanelScrollBarWidth);
        const int choicesHeight = page.tab.choices.empty() ? 0 : sidePanelChoicesHeight;
        // A page other than the first is at least as tall as the room it has, and taller if its
        // drawing needs it. With pageHeight 500 and choicesHeight 30, a drawingHeight of 800 gives
        // 800, while one of 100 gives 470.
        const int height = first ? pageHeight : std::max(pageHeight - choicesHeight, page.drawingHeight);
        if (page.surface != 0) {
            const RecordedView& now = views_.at(page.surface);
            if (now.width() == width && now.height() == height) continue;
            views_.erase(page.surface);
            surfaces_.erase(page.surface);
        }
        // Surface 0 marks a page that has no view yet. This must be read before the new handle is
        // stored below, or a brand new page would be told that it was resized.
        const bool made = page.surface != 0;
        const View view = newView(first ? "sidePanel" : "sidePanel page " + std::to_string(page.tab.id), width, height);
        page.surface = view.surface.value;
        // The new handle is stored before the owner is told. A handler must not add or remove
        // tabs, as that would change the vector this loop is walking.
        if (made && &page != quiet) page.events->pageResized(view);
    }
}

// Shows the panel, or replaces the first page of one already shown while its other tabs stay.
// Those others are told through pageResized if the new width changes their size; the first page's
// owner gets its view as the result.
View RecordingPlatform::showSidePanel(int width, const SidePanelTab& first, SidePanelEvents& events) {
    // The clamped width is what is kept and logged: a negative width becomes 0, and one above
    // sidePanelRoomPixels becomes that limit.
    sidePanelWidth_ = std::clamp(width, 0, sidePanelRoomPixels);
    record("sidePanel show " + std::to_string(sidePanelWidth_));
    if (sidePanelPages_.empty()) {
        sidePanelPages_.push_back({first, &events});
        sidePanelInFront_ = first.id;
    } else {
        // Must run before the tab is replaced, as it compares with the old id. If the first page
        // was in front, it stays so under its new id.
        if (sidePanelInFront_ == sidePanelPages_.front().tab.id) sidePanelInFront_ = first.id;
        sidePanelPages_.front().tab = first;
        sidePanelPages_.front().events = &events;
    }
    // The first page is made anew at each show, as a new width would make it.
    if (const std::uint32_t old = std::exchange(sidePanelPages_.front().surface, 0); old != 0) {
        views_.erase(old);
        surfaces_.erase(old);
    }
    layOutSidePanel(&sidePanelPages_.front());
    const RecordedView& shown = views_.at(sidePanelPages_.front().surface);
    return View{SurfaceHandle{sidePanelPages_.front().surface}, shown.width(), shown.height()};
}

void RecordingPlatform::hideSidePanel() {
    if (sidePanelPages_.empty()) return;
    record("sidePanel hide");
    // Owners are gathered first and told after the pages are cleared, so a handler finds the panel
    // already gone, and may even show it again without disturbing the loop that tells them. The
    // first page's owner is not told.
    std::vector<SidePanelEvents*> told;
    for (const SidePanelPage& page : sidePanelPages_) {
        if (&page != &sidePanelPages_.front()) told.push_back(page.events);
        views_.erase(page.surface);
        surfaces_.erase(page.surface);
    }
    sidePanelPages_.clear();
    for (SidePanelEvents* events : told) events->pageClosed();
}

// Needs a shown panel and an id other than the first page's; otherwise the result is an empty View
// and nothing is logged. An id already present takes only the new title and events, keeping its
// view, choices and chosen option.
View RecordingPlatform::addSidePanelTab(const SidePanelTab& tab, SidePanelEvents& events) {
    if (sidePanelPages_.empty() || tab.id == sidePanelPages_.front().tab.id) return {};
    record("sidePanel tab " + std::to_string(tab.id) + " " + quoted(tab.title));
    SidePanelPage* page = sidePanelPageOf(tab.id);
    if (page != nullptr) {
        page->tab.title = tab.title;
        page->events = &events;
    } else {
        sidePanelPages_.push_back({tab, &events});
        // Taken again after push_back, which may move the pages in memory.
        page = &sidePanelPages_.back();
        layOutSidePanel(page);
    }
    const RecordedView& shown = views_.at(page->surface);
    return View{SurfaceHandle{page->surface}, shown.width(), shown.height()};
}

void RecordingPlatform::removeSidePanelTab(int tabId) {
    const SidePanelPage* page = sidePanelPageOf(tabId);
    if (page == nullptr || page == &sidePanelPages_.front()) return;
    record("sidePanel untab " + std::to_string(tabId));
    views_.erase(page->surface);
    surfaces_.erase(page->surface);
    // Turns the pointer into an index: for the third page the difference is 2. From here on `page`
    // no longer points to the removed page, so its surface had to be erased first.
    sidePanelPages_.erase(sidePanelPages_.begin() + (page - sidePanelPages_.data()));
    if (sidePanelInFront_ == tabId) sidePanelInFront_ = sidePanelPages_.front().tab.id;
    // No page is quiet here, so if only the first page is left, its owner is told about the height
    // it gains from the tab strip.
    layOutSidePanel(nullptr);
}

// The program's own way to bring a tab forward: it is logged and calls no event.
// chooseSidePanelTab is the counterpart that calls pageShown.
void RecordingPlatform::showSidePanelTab(int tabId) {
    if (sidePanelPageOf(tabId) == nullptr) return;
    record("sidePanel front " + std::to_string(tabId));
    sidePanelInFront_ = tabId;
}

View RecordingPlatform::setSidePanelTabHeight(int tabId, int height) {
    SidePanelPage* page = sidePanelPageOf(tabId);
    if (page == nullptr || page == &sidePanelPages_.front()) return {};
    page->drawingHeight = std::max(0, height);
    views_.erase(page->surface);
    surfaces_.erase(page->surface);
    // With surface 0 the layout makes a new view even when the size comes out the same, and does
    // not call pageResized; the caller gets the view as the result.
    page->surface = 0;
    layOutSidePanel(page);
    const RecordedView& shown = views_.at(page->surface);
    return View{SurfaceHandle{page->surface}, shown.width(), shown.height()};
}

void RecordingPlatform::setSidePanelTabChoice(int tabId, int option) {
    SidePanelPage* page = sidePanelPageOf(tabId);
    // Options count from 0, so three choices allow 0 to 2, and a page without choices allows none.
    if (page == nullptr || option < 0 || option >= static_cast<int>(page->tab.choices.size())) return;
    page->choice = option;
}

std::vector<std::string> RecordingPlatform::sidePanelChoices(int tabId) const {
    const SidePanelPage* page = sidePanelPageOf(tabId);
    return page == nullptr ? std::vector<std::string>{} : page->tab.choices;
}

int RecordingPlatform::sidePanelChoice(int tabId) const {
    const SidePanelPage* page = sidePanelPageOf(tabId);
    return page == nullptr ? -1 : page->choice;
}

// Unlike setSidePanelTabChoice, this tells the owner. It works only on the tab in front, and
// picking the option already chosen does nothing.
void RecordingPlatform::chooseSidePanelOption(int tabId, int option) {
    SidePanelPage* page = sidePanelPageOf(tabId);
    if (page == nullptr || sidePanelInFront_ != tabId || option < 0 ||
        option >= static_cast<int>(page->tab.choices.size()) || option == page->choice)
        return;
    page->choice = option;
    page->events->choiceMade(option);
}

const RecordedView& RecordingPlatform::sidePanel() const {
    if (sidePanelPages_.empty()) return noView();
    // Every page has a view once it is laid out, so at() finds it. The reference ends with that
    // view, at the next show, hide or change of size.
    return views_.at(sidePanelPages_.front().surface);
}

const RecordedView& RecordingPlatform::sidePanelPage(int tabId) const {
    const SidePanelPage* page = sidePanelPageOf(tabId);
    return page == nullptr ? noView() : views_.at(page->surface);
}

std::vector<std::string> RecordingPlatform::sidePanelTabTitles() const {
    std::vector<std::string> titles;
    for (const SidePanelPage& page : sidePanelPages_) titles.push_back(page.tab.title);
    return titles;
}

// Goes to the first page whichever tab is in front.
void RecordingPlatform::clickSidePanel(int x, int y) {
    if (!sidePanelPages_.empty()) sidePanelPages_.front().events->panelClicked(x, y);
}

void RecordingPlatform::clickSidePanelPage(int tabId, int x, int y) {
    if (SidePanelPage* page = sidePanelPageOf(tabId)) page->events->panelClicked(x, y);
}

void RecordingPlatform::chooseSidePanelTab(int tabId) {
    SidePanelPage* page = sidePanelPageOf(tabId);
    if (page == nullptr || sidePanelInFront_ == tabId) return;
    sidePanelInFront_ = tabId;
    page->events->pageShown();
}

// ---- Tool windows -------------------------------------------------------------------------

RecordingPlatform::ToolWindowRecord* RecordingPlatform::windowOf(ToolWindowHandle window) {
    // A record marked as not open counts as missing, so the methods taking a handle quietly do
    // nothing for it.
    const auto found = toolWindows_.find(window.value);
    return found == toolWindows_.end() || !found->second.open ? nullptr : &found->second;
}

RecordingPlatform::ToolWindowRecord* RecordingPlatform::toolWindow(std::string_view title) {
    for (auto& [handle, window] : toolWindows_)
        if (window.open && window.spec.title == title) return &window;
    return nullptr;
}

// Stops at the first open window with this title: if that one lacks the canvas the result is null,
// even if another window of the same title has it.
const RecordedView* RecordingPlatform::canvasOf(std::string_view title, int partId) const {
    for (const auto& [handle, window] : toolWindows_) {
        if (!window.open || window.spec.title != title) continue;
        const auto canvas = window.canvases.find(partId);
        return canvas == window.canvases.end() ? nullptr : view(SurfaceHandle{canvas->second});
    }
    return nullptr;
}

ToolWindowHandle RecordingPlatform::openToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events) {
    const std::uint32_t handle = newHandle("toolWindow " + spec.title);
    record("toolWindow open " + quoted(spec.title) + (spec.takesKeyboard ? " active" : " inactive"));
    ToolWindowRecord& window = toolWindows_[handle];
    window.spec = spec;
    // Only the address is kept, so the events object must outlive the window.
    window.events = &events;
    for (const ToolPart& part : spec.parts) {
        if (part.kind == ToolPartKind::Canvas)
            window.canvases[part.id] =
                newView(spec.title + " canvas " + std::to_string(part.id), part.width, part.height).surface.value;
    }
    return ToolWindowHandle{handle};
}

void RecordingPlatform::closeToolWindow(ToolWindowHandle handle) {
    ToolWindowRecord* window = windowOf(handle);
    if (window == nullptr) return;
    record("toolWindow close " + quoted(window->spec.title));
    for (const auto& [part, surface] : window->canvases) {
        views_.erase(surface);
        surfaces_.erase(surface);
    }
    // Comes last, because `window` and its list of canvases end with the record.
    toolWindows_.erase(handle.value);
}

void RecordingPlatform::raiseToolWindow(ToolWindowHandle handle) {
    if (ToolWindowRecord* window = windowOf(handle)) {
        record("toolWindow raise " + quoted(window->spec.title));
        ++window->raised;
    }
}

View RecordingPlatform::canvas(ToolWindowHandle handle, int partId) {
    ToolWindowRecord* window = windowOf(handle);
    if (window == nullptr) return {};
    const auto found = window->canvases.find(partId);
    if (found == window->canvases.end()) return {};
    const RecordedView& drawn = views_.at(found->second);
    return View{SurfaceHandle{found->second}, drawn.width(), drawn.height()};
}

// Always makes a new view, even at the same size, so what was drawn is gone and the old handle
// finds nothing. Callers must go on with the View returned.
View RecordingPlatform::setCanvasSize(ToolWindowHandle handle, int partId, int width, int height) {
    ToolWindowRecord* window = windowOf(handle);
    if (window == nullptr) return {};
    const auto found = window->canvases.find(partId);
    if (found == window->canvases.end()) return {};
    views_.erase(found->second);
    surfaces_.erase(found->second);
    const View made = newView(window->spec.title + " canvas " + std::to_string(partId), width, height);
    found->second = made.surface.value;
    return made;
}

void RecordingPlatform::setPlot(ToolWindowHandle handle, int partId, const Plot& plot) {
    // Kept under the part id without checking that the window's spec has such a part; the setters
    // for rows, choices and numbers do the same.
    if (ToolWindowRecord* window = windowOf(handle)) window->plots[partId] = plot;
}

void RecordingPlatform::setTableRows(ToolWindowHandle handle, int partId, const std::vector<TableRow>& rows,
                                     TableSort sort) {
    if (ToolWindowRecord* window = windowOf(handle)) window->tables[partId] = {rows, sort};
}

void RecordingPlatform::setChoice(ToolWindowHandle handle, int partId, int option) {
    if (ToolWindowRecord* window = windowOf(handle)) window->choices[partId] = option;
}

void RecordingPlatform::setNumber(ToolWindowHandle handle, int partId, double value) {
    // The program's value is stored without the limits check and without an event, unlike one that
    // comes in through typeNumber.
    if (ToolWindowRecord* window = windowOf(handle)) window->numbers[partId] = value;
}

namespace {

// Both id and kind must match, so typing a number into a canvas or choosing in a number field is
// turned down.
const ToolPart* partOf(const ToolWindowSpec& spec, int partId, ToolPartKind kind) {
    for (const ToolPart& part : spec.parts)
        if (part.id == partId && part.kind == kind) return &part;
    return nullptr;
}

}  // namespace

// Acts as a user typing into the field. A refused number leaves the earlier value in place and
// stores the field's limits as the refusal; an accepted one clears that refusal. State is stored
// before the event, so a handler sees it, and the window is not touched afterwards.
bool RecordingPlatform::typeNumber(std::string_view title, int partId, double typed) {
    ToolWindowRecord* window = toolWindow(title);
    const ToolPart* part = window == nullptr ? nullptr : partOf(window->spec, partId, ToolPartKind::Number);
    if (part == nullptr) return false;
    if (!numberFieldTakes(part->number, typed)) {
        window->refusals[partId] = numberFieldLimits(part->number);
        window->events->numberRefused(partId);
        return false;
    }
    window->refusals.erase(partId);
    window->numbers[partId] = typed;
    window->events->numberChanged(partId, typed);
    return true;
}

// The option is an index into the part's buttons and must name an enabled one. Choosing the
// current option again still calls choiceMade, which the side panel's choice does not.
bool RecordingPlatform::choose(std::string_view title, int partId, int option) {
    ToolWindowRecord* window = toolWindow(title);
    const ToolPart* part = window == nullptr ? nullptr : partOf(window->spec, partId, ToolPartKind::Choice);
    if (part == nullptr || option < 0 || static_cast<std::size_t>(option) >= part->buttons.size() ||
        !part->buttons[static_cast<std::size_t>(option)].enabled)
        return false;
    window->choices[partId] = option;
    window->events->choiceMade(partId, option);
    return true;
}

void RecordingPlatform::setButtonEnabled(ToolWindowHandle handle, int buttonId, bool enabled, const std::string& whyNot) {
    ToolWindowRecord* window = windowOf(handle);
    if (window == nullptr) return;
    // Enabling stores false and does not remove the entry, so look at the value: an entry alone
    // does not mean disabled.
    window->disabledButtons[buttonId] = !enabled;
    window->buttonTips[buttonId] = enabled ? std::string() : whyNot;
}

// ---- Boxes and files ----------------------------------------------------------------------

Answer RecordingPlatform::askQuestion(const Question& question) {
    // With no answer queued the question counts as cancelled. Each question uses up one queued
    // answer, in order.
    Answer answer = Answer::Cancel;
    if (!questionAnswers.empty()) {
        answer = questionAnswers.front();
        questionAnswers.pop_front();
    }
    const Rect& clear = question.keepClear;
    // plainText ends every line with a newline, so the logged text has one just before its closing
    // quote.
    record("question " + quoted(question.title) + " " + quoted(plainText(question.text)) + " " +
           quoted(question.confirmButton) + " " + quoted(question.cancelButton) + " clear " +
           std::to_string(clear.left) + "," + std::to_string(clear.top) + "," + std::to_string(clear.right) + "," +
           std::to_string(clear.bottom) + " -> " + (answer == Answer::Confirm ? "confirm" : "cancel"));
    return answer;
}

std::optional<std::string> RecordingPlatform::askSaveFileName(std::string_view title, std::string_view suggestedName,
                                                              std::string_view filter) {
    // Left empty, it means cancel. An answer that is an empty name is still an answer, and is
    // logged as a pair of quotes.
    std::optional<std::string> answer;
    if (!saveFileAnswers.empty()) {
        answer = saveFileAnswers.front();
        saveFileAnswers.pop_front();
    }
    record("saveFile " + quoted(title) + " " + quoted(suggestedName) + " " + quoted(filter) + " -> " +
           (answer ? quoted(*answer) : "cancel"));
    return answer;
}

bool RecordingPlatform::writePdf(const std::string& path, const PrintedPage& page) {
    record("pdf " + quoted(path) + " " + quoted(page.title) + (pdfWritesFail ? " failed" : ""));
    // The failure is logged before this, and printed_ keeps the page of the last write that
    // succeeded.
    if (pdfWritesFail) return false;
    printed_ = page;
    return true;
}

}  // namespace zarvik::platform
