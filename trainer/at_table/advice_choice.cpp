// Picks the advice of the moment and writes it through the advice texts.
#include "trainer/at_table/advice_choice.h"

#include "engine/machines.h"
#include "trainer/analysis/double_up_odds.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

namespace {

platform::StyledLine working(std::string_view what) { return platform::StyledLine(std::string(what)); }

}  // namespace

// A deal in play returns its own text alone. Outside a deal the text is stacked: the last draw's
// review if there is one, then either the double-up's chances or the machine's returns. Only the
// finished deal advice fills `holdOfLine`; elsewhere it stays empty, so a click on the panel finds
// no hold.
std::optional<AdviceShown> adviceFor(const AdviceSources& s) {
    const TableWatch& table = s.table;
    if (table.moment() == Moment::Dealing) return std::nullopt;
    const auto& deal = table.deal();
    if (table.inDeal()) {
        if (s.deal == nullptr || !deal) return AdviceShown{{working("Working out the holds...")}, {}};
        const AdviceStyle style{deal->denomination, s.tiesInTableOrder};
        // A hold being asked about takes the place of the table's marking; without one the marking
        // is used.
        DealAdvice advice = dealAdvice(*s.deal, s.asking.value_or(table.marking()), style, s.reading);
        return AdviceShown{std::move(advice.text), std::move(advice.holdOfLine)};
    }
    AdviceShown shown;
    platform::StyledText& text = shown.text;
    if (table.drawnHold() && deal) {
        // A drawn game keeps its own machine and money, whatever the table is set to since.
        if (s.deal != nullptr) {
            platform::append(text, drawReview(*s.deal, *table.drawnHold(), AdviceStyle{deal->denomination, s.tiesInTableOrder},
                                              s.reading));
        } else {
            text.push_back(working("Working out the last draw..."));
        }
        text.push_back(platform::StyledLine());
    }
    const bool doubling = table.moment() == Moment::DoubleOffer || table.moment() == Moment::DoublePick;
    // Without a stake or a deal record, a doubling moment falls through to the between-games text.
    if (doubling && table.doubleUp() && deal) {
        const DoubleUpAtStake& stake = *table.doubleUp();
        const std::uint32_t deckSize = variations[deal->variation].deckSize;
        DoubleUpMoment moment{stake.dealer, {}, stake.win, stake.cap, centsPerCoin(deal->denomination)};
        // With a 52-card deck, a shown dealer's card leaves 51 picks to count; before it shows,
        // all 52 * 51 = 2652 ordered pairs count.
        moment.odds = stake.dealer ? doubleUpOddsAgainst(*stake.dealer, deckSize) : doubleUpOdds(deckSize);
        platform::append(text, doubleUpAdvice(moment));
    } else {
        const TableSetting& setting = table.table();
        const MachineKey machine = table.machine();
        // An empty `returns` must not be called, as std::function would throw; it counts as
        // figures not yet worked out.
        platform::append(text, betweenGames(Machine{machine.variation, setting.denomination, machine.coins, machine.meter,
                                                       machine.progressive, std::nullopt},
                                            s.returns ? s.returns() : std::nullopt));
    }
    return shown;
}

}  // namespace zarvik::trainer
