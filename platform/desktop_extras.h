// What the game's optional additions need of the desktop beyond the specified window: a
// panel docked right of the table, its pages behind tabs, and tool windows made of drawn
// areas, plots, tables, choices, buttons and number fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/styled_text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace zarvik::platform {

// An area the game draws on, as it draws the table: through Graphics, on `surface`, in
// pixels from its top-left corner. What is drawn stays until it is drawn over. The platform
// puts a view's drawing on screen with the table's: after each event, and before the thread
// blocks on a synchronous sound. A new or resized view is white until the game draws it.
struct View {
    SurfaceHandle surface;
    int width = 0;
    int height = 0;
    friend bool operator==(const View&, const View&) = default;
};

// ---- The side panel -----------------------------------------------------------------------

// A page of the side panel. The panel shows a row of tabs above its pages while it has more
// than one; the first page is the one the panel is shown with.
struct SidePanelTab {
    int id = 0;  // what the game knows the page by; the first page's is firstSidePanelTab
    std::string title;  // on its tab
    // Pages added by addSidePanelTab only: a row of radio buttons above the page's drawing, one
    // per option, "&" marking the mnemonic, pressed with Alt while the page is in front. The
    // buttons never take the keyboard from the table. Empty for none.
    std::vector<std::string> choices{};
};
inline constexpr int firstSidePanelTab = 0;

// What a page of the panel hears.
class SidePanelEvents {
public:
    virtual ~SidePanelEvents() = default;
    // A left press on the page, in its view's pixels. The keyboard stays with the table.
    virtual void panelClicked(int x, int y) = 0;
    // The page's view was made anew at another size, white, as the row of tabs came or went.
    virtual void pageResized(const View& /*view*/) {}
    // The player brought the page to the front by its tab.
    virtual void pageShown() {}
    // The player chose another of the page's options, by a click or its mnemonic.
    virtual void choiceMade(int /*option*/) {}
    // The page went with the panel, hidden by another page's owner.
    virtual void pageClosed() {}
};

// ---- Tool windows -------------------------------------------------------------------------

using ToolWindowHandle = Handle<struct ToolWindowTag>;

enum class ToolPartKind {
    Canvas,   // a view the game draws
    Plot,     // a line plot (Plot below)
    Table,    // rows of cells under column headers; the game sorts them
    Choice,   // a row of radio buttons, one per option
    Buttons,  // a row of push buttons, at the right
    // A number the player types (NumberField below). A window with one is typed in, as a
    // dialog is: its fields, choices and buttons take the keyboard by Tab and by their
    // mnemonics, and the first field has it when the window opens.
    Number,
};

struct ToolButton {
    int id = 0;  // for Buttons: what buttonPressed reports; for Choice: unused, the option is the index
    std::string caption;  // "&" marks the mnemonic, pressed with Alt
    bool enabled = true;  // greyed out and never chosen or pressed while false
};

struct TableColumn {
    std::string title;
    bool alignRight = false;  // numbers
};

// The field takes only a number within the range with at most `decimals` decimals, and
// writes it with thousands separated: "10,000.00".
struct NumberField {
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    double step = 1;   // what the Up and Down keys add or take away
    std::string unit;  // after the field: "dollars", "%"
};

struct ToolPart {
    ToolPartKind kind = ToolPartKind::Canvas;
    int id = 0;
    // Canvas: the size of its drawing. Plot and Table: the size they open with; they grow
    // with the window when the player makes it larger.
    int width = 0;
    int height = 0;
    // Canvas only: shown in a scrolled area of `height` pixels; setCanvasSize may make the
    // drawing taller (or wider) than that.
    bool scrolls = false;
    // Starts a new row of parts; otherwise the part stands right of the one before.
    bool newRow = true;
    std::vector<ToolButton> buttons{};   // Buttons and Choice
    std::vector<TableColumn> columns{};  // Table
    // Number and Choice: the words before it; "&" marks the mnemonic that puts the keyboard
    // there, in a window that is typed in.
    std::string label{};
    NumberField number{};  // Number
};

struct ToolWindowSpec {
    std::string title;
    std::vector<ToolPart> parts;  // in rows, top to bottom
    // Opened active, for play from the keyboard; otherwise the window never takes the
    // keyboard from the table when it opens, is raised or changes.
    bool takesKeyboard = false;
    // Client pixels of the main window that it must leave in sight (the card row), as a
    // Question does; empty for none.
    Rect keepClear;
};

struct TableRow {
    int id = 0;  // what tableRowActivated reports
    std::vector<StyledLine> cells;
};

struct TableSort {
    int column = 0;
    bool descending = true;
    friend bool operator==(const TableSort&, const TableSort&) = default;
};

struct PlotPoint {
    double x = 0;
    double y = 0;
};

struct PlotSeries {
    std::string name;  // in the legend
    Rgb colour;
    bool dashed = false;
    bool markersOnly = false;  // points without a line, such as marks on another series
    std::vector<PlotPoint> points;
};

// How an axis writes its numbers.
enum class AxisNumbers {
    Plain,    // as they come: "0.5", "1000"
    Money,    // dollars, thousands separated: "$12,500"
    Percent,  // the values are percentages: "40%"
};

// A line plot with a plain look that prints well: white ground, thin lines, a legend.
struct Plot {
    std::string title;
    std::string xTitle;
    std::string yTitle;
    std::vector<PlotSeries> series;
    AxisNumbers xNumbers = AxisNumbers::Plain;
    AxisNumbers yNumbers = AxisNumbers::Plain;
    // The x axis counts things, such as games: whole-number ticks, and room for a few of
    // them before there are any.
    bool xCounts = false;
    // The x axis by powers of ten, for figures that span several: points at or below 0 are
    // left out, as such an axis has no place for them.
    bool xLogarithmic = false;
};

// A window hears of what it has parts for; the rest is ignored.
class ToolWindowEvents {
public:
    virtual ~ToolWindowEvents() = default;
    virtual void canvasClicked(int /*partId*/, int /*x*/, int /*y*/) {}
    // A key while the window has the keyboard, when no part of it used the key itself.
    virtual void keyPressed(Key /*key*/) {}
    virtual void buttonPressed(int /*buttonId*/) {}
    virtual void choiceMade(int /*partId*/, int /*option*/) {}
    // A click on a column's header.
    virtual void tableSortAsked(int /*partId*/, int /*column*/) {}
    // Enter on the selected row, or a double click on a row.
    virtual void tableRowActivated(int /*partId*/, int /*rowId*/) {}
    // The player changed a number field: told at every keystroke that leaves a number the
    // field takes, so that what depends on it follows the typing.
    virtual void numberChanged(int /*partId*/, double /*value*/) {}
    // The field holds what it does not take: no number, or one out of its range or with too
    // many decimals. It says so beside itself, naming its range; numberChanged follows once
    // it holds a number it takes again, or when leaving it puts back the last one.
    virtual void numberRefused(int /*partId*/) {}
    // The close box, or Escape; the window stays open until closeToolWindow.
    virtual void closeAsked() = 0;
};

class DesktopExtras {
public:
    virtual ~DesktopExtras() = default;

    // ---- Side panel ----
    // Shows the panel right of the table inside the main window, or gives it a new width, with
    // `first` as its first page. The window grows to the right by the panel and stays of fixed
    // size; the table's client area stays exactly where and as it is, and is never covered.
    // The panel is as high as the client area. Returns the first page's view: as wide as
    // `width` clamped to sidePanelRoom(), and as high as the panel less its row of tabs.
    virtual View showSidePanel(int width, const SidePanelTab& first, SidePanelEvents& events) = 0;
    View showSidePanel(int width, SidePanelEvents& events) { return showSidePanel(width, SidePanelTab{}, events); }
    // The window is then exactly as it was without the panel. Every page goes with it; the
    // owners of the pages added to it hear pageClosed.
    virtual void hideSidePanel() = 0;
    // The widest panel that leaves the whole window on the screen (at least the room a
    // small screen leaves; never below 0).
    virtual int sidePanelRoom() = 0;
    // A page behind a tab of its own, after the others, on the shown panel; one of an id it
    // has already gets the new title and events (its choices stay). It stays behind the page in
    // front. Its view is as wide as the panel less a vertical scroll bar and as high as the page
    // less its row of choices; a taller drawing scrolls. The first tab added to a lone page brings the row of tabs, and the first page's
    // owner hears pageResized. None while the panel is hidden.
    virtual View addSidePanelTab(const SidePanelTab& tab, SidePanelEvents& events) = 0;
    // Removes a page added by addSidePanelTab; the last one takes the row of tabs with it.
    virtual void removeSidePanelTab(int tabId) = 0;
    // Brings a page to the front.
    virtual void showSidePanelTab(int tabId) = 0;
    // A new height for the drawing of a page added by addSidePanelTab, never lower than the
    // page; the returned view is white.
    virtual View setSidePanelTabHeight(int tabId, int height) = 0;
    // Marks the option of a page's choices that is in force, without telling its owner.
    virtual void setSidePanelTabChoice(int tabId, int option) = 0;

    // ---- Tool windows ----
    // A window of its own, with the program's icon, a title and a close box, and a maximize box
    // where a part grows. It opens wholly on the screen's available area, where it covers the
    // least of the main window: in free space where there is any, else clear of `keepClear`. It
    // is made lower to fit: down to three fifths of its height for free space, two fifths to
    // keep `keepClear` in sight; its parts then scroll, and a last row of buttons stays below.
    virtual ToolWindowHandle openToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events) = 0;
    virtual void closeToolWindow(ToolWindowHandle window) = 0;
    // Brings it to the front; it takes the keyboard only if it was made to.
    virtual void raiseToolWindow(ToolWindowHandle window) = 0;
    virtual View canvas(ToolWindowHandle window, int partId) = 0;
    // A new size for a canvas's drawing; the returned view is white.
    virtual View setCanvasSize(ToolWindowHandle window, int partId, int width, int height) = 0;
    virtual void setPlot(ToolWindowHandle window, int partId, const Plot& plot) = 0;
    // The rows in the order given, the header showing `sort`; the selection stays on the
    // row of the same id where there is one.
    virtual void setTableRows(ToolWindowHandle window, int partId, const std::vector<TableRow>& rows,
                              TableSort sort) = 0;
    virtual void setChoice(ToolWindowHandle window, int partId, int option) = 0;
    // The game's own setting of a number field, which is not reported back.
    virtual void setNumber(ToolWindowHandle window, int partId, double value) = 0;
    // A greyed-out button may say why it is, in its tooltip.
    virtual void setButtonEnabled(ToolWindowHandle window, int buttonId, bool enabled, const std::string& whyNot) = 0;
    void setButtonEnabled(ToolWindowHandle window, int buttonId, bool enabled) {
        setButtonEnabled(window, buttonId, enabled, std::string());
    }
};

}  // namespace zarvik::platform
