// Trainer → Practise...: the practice drill, a window of its own played from the keyboard or
// the mouse. It deals five cards with the table's pictures, the player marks the holds and
// checks, and it shows right or wrong, the best holds and the score. It is never play: it
// reads the table's machine and nothing else of the game. Its progress lasts from one run of
// the game to the next in a file of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop_extras.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/practice/practice_deals.h"
#include "trainer/review/reviewed_mistakes.h"
#include "trainer/session/mistake_record.h"
#include "trainer/session/practice_progress.h"
#include "trainer/views/view_painter.h"

namespace zarvik::trainer {

inline constexpr std::string_view practiceTitle = "Zarvik practice";

class PracticeWindow final : public platform::ToolWindowEvents {
public:
    struct Sources {
        // The table's machine and bet: variation, coins and meter, and the denomination.
        std::function<std::pair<DealKey, std::uint32_t>()> tableMachine;
        std::function<std::vector<MistakeEntry>()> sessionMistakes;  // this session's, asked on the table's thread
        std::function<MistakeRecord()> readRecord;                  // the record's, read off the table's thread
        std::function<int()> textPercent;
        std::function<std::uint32_t()> cardBack;
        HoldNamer lineName;  // the chart line of a hold, or nothing
        // The chart of the table's machine and bet, once made: its exceptions are close calls too.
        std::function<std::shared_ptr<const MachineChart>()> tableChart;
        std::filesystem::path progressFile = practiceProgressFileName;
        // The table's card row in the main window's client pixels, which the window keeps in sight.
        std::function<platform::Rect()> cardRow;
    };

    PracticeWindow(Sources sources, std::unique_ptr<PracticeDealer> dealer);
    ~PracticeWindow() override;

    bool isOpen() const { return window_.value != 0; }
    // Opens it, or brings it to the front, dealing from `source`; with a mistake, that deal
    // first. The player's mistakes are read meanwhile, off the table's thread.
    void open(PracticeSource source, const std::optional<MistakeEntry>& first = std::nullopt);
    // Opens it on the player's mistakes where there are any once read, else on this machine.
    void openOnMistakesFirst();
    void close();
    const PracticeScore& score() const { return score_; }
    // The table's chart came in: the weak lines are found on it.
    void tableChartChanged();

    void canvasClicked(int partId, int x, int y) override;
    void keyPressed(platform::Key key) override;
    void buttonPressed(int buttonId) override;
    void choiceMade(int partId, int option) override;
    void closeAsked() override { close(); }

    enum Part : int { SourceChoice = 1, DealCanvas, Buttons };
    enum Button : int { CheckButton = 31, NextButton, CloseButton };

private:
    struct Current {
        PracticeDeal deal;
        DealAnalysis analysis;
        HoldMask marked = holdCount - 1;
        bool checked = false;
    };

    // What the background read brings.
    struct Loaded {
        MistakeRecord record;
        std::optional<PracticeProgressRead> progress;  // read once, with the first opening
    };

    void openWindow();
    void loadMistakes(const std::optional<MistakeEntry>& first, bool onMistakesFirst);
    void mistakesLoaded(Loaded loaded, const std::vector<MistakeEntry>& session,
                        const std::optional<MistakeEntry>& first, bool onMistakesFirst);
    void keepProgress();
    void nextDeal();
    std::optional<PracticeDeal> dealFrom(PracticeSource source);
    void toggle(std::uint32_t slot);
    void check();
    void draw();
    void appendScores(platform::StyledText& text) const;

    Sources sources_;
    std::unique_ptr<PracticeDealer> dealer_;
    platform::ToolWindowHandle window_;
    std::unique_ptr<ViewPainter> painter_;
    int cardsTop_ = 0;  // where the cards stand on the canvas, under the heading
    PracticeSource source_ = PracticeSource::ThisMachine;
    MistakeDrill drill_;
    bool loadingMistakes_ = false;
    std::uint64_t loads_ = 0;  // a read's number, so that only the latest one's result counts
    std::optional<Current> current_;
    std::vector<MistakeEntry> mistakes_;  // every one read, learnt ones too: where the weak lines are
    // The weak lines of the chart they were found on, found again for another chart.
    std::vector<WeakLine> weakLines_;
    std::shared_ptr<const MachineChart> weakLinesChart_;
    std::optional<MistakeEntry> lastMistake_;
    PracticeScore score_;  // of this practice
    // Of every practice: read with the first opening, and merged with what was answered before it came.
    PracticeProgress progress_;
    bool progressRead_ = false;
    bool progressUnsaved_ = false;
    PracticeProgressStatus progressStatus_ = PracticeProgressStatus::Missing;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);  // for the background read
};

}  // namespace zarvik::trainer
