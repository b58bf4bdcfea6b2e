// The trainer's tests at the table: the deals a start's tick count brings, their analyses,
// and a fixture that plays through the recording platform.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/deck.h"
#include "engine/machines.h"
#include "engine/program_state.h"
#include "engine/progressive.h"
#include "presentation/card_row.h"
#include "tests/shell_fixture.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_chart.h"
#include "trainer/analysis/prepared_games.h"
#include "trainer/at_table/advice_panel.h"
#include "trainer/text/advice_text.h"
#include "trainer/views/view_painter.h"

namespace zarvik::test::trainer_play {

using platform::Event;
using platform::EventKind;
using zarvik::trainer::HoldMask;

inline constexpr std::uint32_t clickSound = 1302, flipSound = 1301;

// The five cards the first deal after a start at this tick count brings.
inline std::array<CardCode, handSize> firstDeal(std::uint32_t tick, std::uint32_t variation) {
    Deck deck;
    deck.deckSize = variations[variation].deckSize;
    std::uint32_t seed = tick;
    shuffleDeck(deck, seed);
    std::array<CardCode, handSize> cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = deck.entries[i].card;
    return cards;
}

// The meter the table's machine pays with a five-coin royal flush, as the trainer is told it.
inline std::uint32_t paidMeter() { return meterPaidBy(state.table.progressive, state.record.progressiveMeter()); }

inline trainer::DealAnalysis analysisOf(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter,
                                 const std::array<CardCode, handSize>& cards) {
    return trainer::analyseDeal(*trainer::preparedGame(variation), {variation, coins, meter, cards});
}

// The lines a text shows on the advice panel at its normal size, as the view reads them back:
// wrapped to the panel's columns, trailing blanks dropped, blank lines left out.
inline std::vector<std::string> shownLines(const platform::StyledText& text) {
    const trainer::ViewPainter painter(100);
    std::vector<std::string> lines;
    for (const platform::StyledLine& line : text) {
        for (const trainer::StyledRow& row : painter.rows(line, trainer::adviceColumns * painter.columnWidth())) {
            std::string plain = std::string(static_cast<std::size_t>(row.indent / painter.columnWidth()), ' ') +
                                row.line.plain();
            while (!plain.empty() && plain.back() == ' ') plain.pop_back();
            if (!plain.empty()) lines.push_back(plain);
        }
    }
    return lines;
}

// shownLines, each ended by a newline.
inline std::string shownText(const platform::StyledText& text) {
    std::string joined;
    for (const std::string& line : shownLines(text)) joined += line + "\n";
    return joined;
}

// The chart of a machine at a bet with no meter, as the trainer makes it, kept for the
// whole test program: one takes a good part of a second.
inline std::shared_ptr<const trainer::MachineChart> sharedChartOf(std::uint32_t variation, std::uint32_t coins) {
    static std::map<std::pair<std::uint32_t, std::uint32_t>, std::shared_ptr<const trainer::MachineChart>> charts;
    auto& chart = charts[{variation, coins}];
    if (!chart) chart = *trainer::makeMachineChart({variation, coins, 0}, strategy::ChartTier::Basic, {});
    return chart;
}
inline const trainer::MachineChart& chartOf(std::uint32_t variation, std::uint32_t coins) {
    return *sharedChartOf(variation, coins);
}

// The deal's advice as the panel shows it, with the chart's lines.
inline trainer::DealAdvice adviceShown(const trainer::DealAnalysis& deal, HoldMask marked,
                                       const trainer::AdviceStyle& style) {
    const trainer::ChartReading reading = trainer::readDeal(chartOf(deal.key.variation, deal.key.coins), deal.key);
    return trainer::dealAdvice(deal, marked, style, &reading);
}

// Whether some line of the text holds the words in this order.
inline bool someLineHas(const std::string& text, const std::vector<std::string>& words) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        std::size_t at = 0;
        bool all = true;
        for (const std::string& word : words) {
            at = line.find(word, at);
            if (at == std::string::npos) {
                all = false;
                break;
            }
            at += word.size();
        }
        if (all) return true;
        start = end + 1;
    }
    return false;
}

inline trainer::AdviceStyle quarterStyle() { return trainer::AdviceStyle{2, false}; }

// The first tick count from 1 on whose first one-coin Jacks or better deal passes the test.
inline std::uint32_t tickWhere(const std::function<bool(const trainer::DealAnalysis&)>& wanted) {
    for (std::uint32_t tick = 1;; ++tick)
        if (wanted(analysisOf(JacksOrBetter, 1, 1, firstDeal(tick, JacksOrBetter)))) return tick;
}

// The cards on the table now, in slot order.
inline std::array<CardCode, handSize> tableCards() {
    std::array<CardCode, handSize> cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) cards[i] = state.slots[i].card;
    return cards;
}

inline HoldMask faceUp() {
    HoldMask kept = 0;
    for (std::uint32_t i = 0; i < handSize; ++i)
        if (state.slots[i].faceDown == 0) kept |= 1u << i;
    return kept;
}

inline Event clickOn(std::uint32_t slot) {
    return Event::leftButtonDown(static_cast<std::uint16_t>(cardX[slot] + 60),
                                 static_cast<std::uint16_t>(state.table.cardRowY + 80));
}

class TrainerTableTest : public ShellTest {
protected:
    void start(std::uint32_t tick, const std::string& ini = "") {
        recorder.tick = tick;
        if (!ini.empty()) writeIni(ini);
        run();
    }
    void send(const Event& event) { recorder.deliver(event); }
    void command(int id) { send(Event::menuCommand(id)); }
    std::vector<std::string> logSince(std::size_t from) const {
        return {recorder.log().begin() + static_cast<std::ptrdiff_t>(from), recorder.log().end()};
    }
    std::size_t count(std::string_view prefix) const { return recorder.entries({prefix}).size(); }
    std::vector<std::string> panelLines() const { return recorder.sidePanel().lines(); }
    std::string panelText() const { return recorder.sidePanel().textContent(); }
};

}  // namespace zarvik::test::trainer_play
