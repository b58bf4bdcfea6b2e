// A tool window: the program's icon, a title and a close box (and a maximize box where a part
// grows), its parts in rows that scroll where the window is smaller than they are.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <optional>

#include "platform/desktop_extras.h"

class QButtonGroup;
class QDoubleSpinBox;
class QPushButton;
class QScrollArea;

namespace zarvik::platform {

class PlotView;
class QtGraphics;
class QtWindow;
class StyledTable;
class ViewWidget;

class ToolWindow final : public QWidget {
public:
    // Built hidden. It belongs to the program's windows as a whole rather than to the main
    // window alone: window managers minimize a window's own transients together with it, so
    // minimizing the tool window would take the game with it.
    ToolWindow(const ToolWindowSpec& spec, ToolWindowEvents& events, QtGraphics& graphics, QtWindow& window);

    // Shows it, active only if it takes the keyboard.
    void open();
    // The size it opens with where there is room: its parts at their own sizes.
    QSize preferredSize() const;
    // The smallest it is made to find free space: as wide as its parts need, three fifths as high.
    QSize smallestSize() const;
    // The least it is made, to keep the card row in sight: two fifths as high.
    QSize leastSize() const;
    // The width its scroll bar takes when its parts are taller than it.
    int scrollBarWidth() const;
    // Client pixels of the main window it leaves in sight; empty for none.
    QRect keepClear() const { return keepClear_; }
    // To the front, out of the minimized state; active only if it takes the keyboard.
    void bringToFront();
    bool takesKeyboard() const { return takesKeyboard_; }

    View canvas(int partId) const;
    View setCanvasSize(int partId, QSize size);
    void setPlot(int partId, const Plot& plot);
    void setTableRows(int partId, const std::vector<TableRow>& rows, TableSort sort);
    void setChoice(int partId, int option);
    void setNumber(int partId, double value);
    void setButtonEnabled(int buttonId, bool enabled, const std::string& whyNot = {});

    // The parts, for tests; null for an unknown id.
    ViewWidget* canvasWidget(int partId) const;
    PlotView* plotWidget(int partId) const;
    StyledTable* tableWidget(int partId) const;
    QButtonGroup* choiceGroup(int partId) const;
    QPushButton* button(int buttonId) const;
    QDoubleSpinBox* numberField(int partId) const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    QWidget* makePart(const ToolPart& part);
    QWidget* makeCanvas(const ToolPart& part);
    QWidget* makeChoice(const ToolPart& part);
    QWidget* makeButtons(const ToolPart& part);
    QWidget* makeNumber(const ToolPart& part);
    // In a window that is typed in, parts take the keyboard by Tab and mnemonics; elsewhere
    // the keyboard stays with the window, for the game's keys.
    Qt::FocusPolicy partFocus() const { return typedIn_ ? Qt::StrongFocus : Qt::NoFocus; }
    // The limits of its size for the player, from what its parts need now.
    void fitSizeLimits();
    // Pulls a frame that runs off the screen's area back within it, unless the player has
    // moved or resized the window since it opened.
    void keepFrameOnArea();
    // Resized to `wanted`, or less where the screen's area ends.
    void resizeWithinArea(QSize wanted);
    // Grown to show what the number fields say under themselves.
    void showFieldMessages();
    // As wide as its parts need, and that many fifths of its preferred height.
    QSize fifthsHigh(int fifths) const;
    QSize footerSize() const;
    // Runs a report to the game, then puts what it drew on screen.
    template <typename Report>
    void tell(Report report);

    ToolWindowEvents& events_;
    QtGraphics& graphics_;
    QtWindow& window_;
    bool takesKeyboard_ = false;
    bool typedIn_ = false;  // it has a number field
    bool grows_ = false;  // a part grows with the window: it may be made larger, and maximized
    QRect keepClear_;
    QScrollArea* scroller_ = nullptr;  // holds the parts
    QWidget* parts_ = nullptr;
    QWidget* footer_ = nullptr;  // the buttons under the parts, never scrolled away
    std::optional<QRect> opened_;  // where it was put when it opened, while it is still there
    // Who had the keyboard when the window came back from the minimized state: window
    // managers activate a window they restore, and it goes back there.
    QPointer<QWidget> keyboardOwner_;
    std::map<int, QPointer<ViewWidget>> canvases_;
    std::map<int, QPointer<PlotView>> plots_;
    std::map<int, QPointer<StyledTable>> tables_;
    std::map<int, QPointer<QButtonGroup>> choices_;
    std::map<int, QPointer<QPushButton>> buttons_;
    std::map<int, QPointer<QDoubleSpinBox>> numbers_;
    QPointer<QDoubleSpinBox> firstNumber_;
};

}  // namespace zarvik::platform
