// Trainer → Session report...: the session review, a window of its own that follows the play
// live without taking the keyboard: the figures in money, the session's picture, the
// mistakes of this session or of all of them, and the habits they add up to.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"
#include "trainer/review/reviewed_mistakes.h"
#include "trainer/session/mistake_record.h"
#include "trainer/session/session.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

inline constexpr std::string_view reviewTitle = "Zarvik session review";

class ReviewWindow final : public platform::ToolWindowEvents {
public:
    // What the review shows, asked for whenever it draws.
    struct Sources {
        std::function<const Session&()> session;
        std::function<double()> warnAbove;
        std::function<int()> textPercent;
        HoldNamer lineName;   // the chart line of a hold, or nothing
        HoldNamer habitName;  // the chart line, else the kind of hold
        std::function<MistakeRecord()> readRecord;
        // Whether mistakes are being recorded, and how the record's last use went.
        std::function<std::pair<bool, MistakeRecordStatus>()> recordState;
        std::function<void(const MistakeEntry&)> practise;
        // The table's card row in the main window's client pixels, which the window keeps in sight.
        std::function<platform::Rect()> cardRow;
    };

    explicit ReviewWindow(Sources sources);
    ~ReviewWindow() override;

    bool isOpen() const { return window_.value != 0; }
    // Opens it on this session, or brings it to the front.
    void open();
    void close();
    // The session, the settings or the record changed.
    void refresh();
    void recordChanged() { recordRead_.reset(); }

    void buttonPressed(int buttonId) override;
    void choiceMade(int partId, int option) override;
    void tableSortAsked(int partId, int column) override;
    void tableRowActivated(int partId, int rowId) override;
    void closeAsked() override { close(); }

    // The parts, for tests.
    enum Part : int { FiguresCanvas = 1, SessionPlot, ViewChoice, MistakesTable, HabitsCanvas, Buttons };
    enum Button : int { PractiseButton = 61, CloseButton };
    enum View : int { ThisSession = 0, AllSessions = 1 };

private:
    void drawFigures();
    void drawPlot();
    void fillTable();
    void drawHabits();
    // Draws the text on a canvas made tall enough for it.
    void drawOn(int canvas, const platform::StyledText& text);
    const MistakeRecord& record();

    Sources sources_;
    platform::ToolWindowHandle window_;
    std::unique_ptr<ViewPainter> painter_;
    View view_ = ThisSession;
    ReviewColumn sortColumn_ = ReviewColumn::Money;
    bool descending_ = true;
    std::vector<ReviewedMistake> listed_;  // as the table shows them, by row id
    std::optional<MistakeRecord> recordRead_;
};

}  // namespace zarvik::trainer
