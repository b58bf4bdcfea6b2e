// Trainer → Session report...: the session review, a window of its own that follows the play
// live without taking the keyboard: the figures in money, the session's picture, the
// mistakes of this session or of all of them, and the habits they add up to. The record
// behind All sessions is read off the table's thread, and then follows the play line by line.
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
        std::function<int()> textPercent;
        HoldNamer lineName;   // the chart line of a hold, or nothing
        HoldNamer habitName;  // the chart line, else the kind of hold
        std::function<MistakeRecord()> readRecord;  // called off the table's thread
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
    // Everything again: the settings or the names of holds changed.
    void refresh();
    // A game was played or settled: the figures, the picture and this session's mistakes.
    void sessionChanged();
    // The entry was appended to the record: All sessions gains its row, the record is not read again.
    void mistakeRecorded(const MistakeEntry& entry);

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
    void showTable();
    void drawHabits();
    void readRecord();
    // The row of a mistake the table lists, by the id it shows; null for none.
    const ReviewedMistake* listedById(int rowId) const;
    // Draws the text on a canvas made tall enough for it.
    void drawOn(int canvas, const platform::StyledText& text);

    Sources sources_;
    platform::ToolWindowHandle window_;
    std::unique_ptr<ViewPainter> painter_;
    View view_ = ThisSession;
    ReviewColumn sortColumn_ = ReviewColumn::Money;
    bool descending_ = true;
    std::vector<ReviewedMistake> listed_;  // as the table shows them
    std::vector<platform::TableRow> rows_;  // their cells, each row's id its own for as long as it is listed
    int nextRowId_ = 0;
    std::optional<MistakeRecord> record_;  // as read, with the lines recorded since
    bool readingRecord_ = false;
    bool readAgain_ = false;  // a line was recorded while the read was on its way
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);  // for the background read
};

}  // namespace zarvik::trainer
