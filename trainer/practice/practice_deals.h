// Where the practice drill's deals come from: the player's own mistakes until each is answered
// right twice, random deals of the table's machine, close calls, or deals of the chart lines
// where the player's mistakes cost the most; drawn with a random generator of the drill's
// own, so the game's deck sequence is never touched.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <optional>
#include <random>
#include <unordered_set>
#include <vector>

#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/practice_progress.h"

namespace zarvik::trainer {

enum class PracticeSource { MyMistakes = 0, ThisMachine = 1, CloseCalls = 2, WeakLines = 3 };

// Each source's name and its choice in the window, by source.
struct PracticeSourceNames {
    std::string_view name;
    std::string_view choice;  // "&" marks its key
};
inline constexpr std::array<PracticeSourceNames, 4> practiceSources = {{
    {"My mistakes", "&My mistakes"},
    {"This machine", "&This machine"},
    {"Close calls", "Close c&alls"},
    {"My weak lines", "My &weak lines"},
}};
inline std::string_view sourceName(PracticeSource source) { return practiceSources[static_cast<std::size_t>(source)].name; }

struct PracticeDeal {
    DealKey key;
    std::uint32_t denomination = 0;
    // The mistake it comes from, for the drill of the player's own.
    std::optional<MistakeEntry> mistake;
    // The chart line it drills, for the drill of the weak lines: an index into the chart's lines.
    std::optional<std::uint32_t> line;
};

// Best two holds within this many coins of each other make a close call.
inline constexpr double closeCallCoins = 0.1;

// The player's mistakes, the costliest in money and then the most recent first; one comes
// back until it has been answered right rightAnswersToLearn times, in this practice or before.
class MistakeDrill {
public:
    // The mistakes not among them yet, each with the right answers it had before; a mistake
    // named twice is taken once. In time and memory that grow with their number only.
    void add(const std::vector<MistakeEntry>& mistakes, const RightAnswers& before = {});
    // Puts the mistake first, adding it when it is not among them, learnt or not: the player asked for it.
    void putFirst(const MistakeEntry& mistake, const RightAnswers& before = {});
    bool empty() const { return queue_.empty(); }
    std::size_t size() const { return queue_.size(); }
    // The first in order, other than `last` where there is another.
    std::optional<MistakeEntry> next(const std::optional<MistakeEntry>& last) const;
    // How often the mistake has been answered right now, this answer counted; 0 when it is
    // not among them.
    std::uint32_t answered(const MistakeEntry& mistake, bool right);

private:
    struct Item {
        MistakeEntry entry;
        std::uint32_t rightAnswers = 0;
    };
    std::vector<Item>::iterator find(const MistakeEntry& mistake);
    std::vector<Item> queue_;
    std::unordered_set<MistakeKey, MistakeKeyHash> known_;  // every mistake added, learnt ones too
};

class PracticeDealer {
public:
    PracticeDealer();  // seeded from the system's entropy
    explicit PracticeDealer(std::uint64_t seed);

    // Five distinct cards of the variation's deck, in the order dealt.
    std::array<CardCode, handSize> randomCards(std::uint32_t variation);
    // A number from 0 to `count` - 1.
    std::size_t pick(std::size_t count);
    // The cards in a random order, as a deal brings them.
    std::array<CardCode, handSize> shuffled(std::array<CardCode, handSize> cards);
    // A random deal that passes `wanted`, tried at most `tries` times; none when no deal did.
    std::optional<DealKey> dealWhere(DealKey machine, const std::function<bool(const DealKey&)>& wanted,
                                     int tries);

private:
    std::mt19937_64 random_;
};

// A line of the table's chart where the player's mistakes have cost money.
struct WeakLine {
    std::uint32_t line = 0;  // into the chart's lines
    double cents = 0;        // what the mistakes on it cost, together
    std::uint32_t mistakes = 0;
};

// The lines the best holds of the player's mistakes of the chart's variation stand on, the
// costliest first: the lines the player did not follow. Lines the drill could hardly ever deal
// (fewer than one deal in ten thousand plays them) are left out.
std::vector<WeakLine> weakLines(const std::vector<MistakeEntry>& mistakes, const MachineChart& chart);

// The machine the drill deals from besides the player's mistakes: the table's.
struct PracticeTable {
    DealKey machine;  // the variation, the coins bet and the meter; no cards
    std::uint32_t denomination = 0;
    std::shared_ptr<const MachineChart> chart;  // of the machine and bet, once made
    std::vector<WeakLine> weakLines;            // on that chart
};

// The next deal of a source: the drill's next mistake other than `last`, a random deal of
// the table's machine, a close call, some of them the chart's own exceptions, or a deal whose
// chart play is on one of the three weakest lines, the costlier the more often. None when the
// source has no deal to give.
std::optional<PracticeDeal> nextPracticeDeal(PracticeSource source, const MistakeDrill& drill,
                                             const std::optional<MistakeEntry>& last, const PracticeTable& table,
                                             PracticeDealer& dealer);

// Whether perfect play's two best holds are close, by the analysis of the deal.
bool isCloseCall(const DealAnalysis& analysis);

}  // namespace zarvik::trainer
