// The standard presentation's panel: money and statistics, the machine, the hand name,
// the double-up offer, the pay table with hand totals and the double-up counters.
#include <array>
#include <string_view>

#include "engine/machines.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "presentation/card_row.h"
#include "presentation/colours.h"
#include "presentation/panel.h"
#include "presentation/panel_painter.h"
#include "presentation/text_format.h"

namespace zarvik {

namespace {

// Indexed by the counters' rank number, which runs from 1 for "2" to 13 for "A"; the empty entry
// at 0 only keeps the two in step.
constexpr std::array<std::string_view, 14> rankLetters = {"", "2", "3", "4", "5", "6", "7",
                                                           "8", "9", "T", "J", "Q", "K", "A"};

// The format must take two unsigned long values, dollars and then cents. 1205 splits into 12 and
// 5, and %02lu pads the second, giving $12.05.
std::string dollars(const char* format, std::uint32_t cents) {
    return formatText(format, static_cast<unsigned long>(cents / 100), static_cast<unsigned long>(cents % 100));
}

}  // namespace

void drawStandardPanel() {
    const TableState& t = state.table;
    const MachineRecord& r = state.record;
    const std::uint32_t cents = centsPerCoin(t.denomination);
    // The stored bet counts from 0, so a betSize of 4 is five coins.
    const std::uint32_t coins = t.betSize + 1;
    PanelPainter p;

    p.use(graphics.smallFont, colours::black);
    p.text(0, 0, dollars("Wealth: $%lu.%02lu         ", t.wealth));
    // The win is kept in coins and turned into cents only for display: 10 coins at 25 cents make
    // 250, shown as $2.50.
    p.text(0, 20, dollars("Winnings: $%lu.%02lu         ", saturatingMultiply(r.winAmount(), cents)));
    p.text(0, 40, formatText("Coin amount: %u", coins));
    p.text(0, 60, formatText("Losing Streak: %u      ", r.losingStreak()));
    p.text(400, 0, formatText("Game number: %u      ", r.gameNumber() + 1));
    p.text(400, 20, formatText("Double Wins: %u      ", r.doubleWins()));
    p.text(400, 40, formatText("Double Loss: %u      ", r.doubleLosses()));
    p.text(400, 60, formatText("Double Ties: %u      ", r.doubleTies()));

    p.use(graphics.largeFont, colours::blue);
    p.centred({285, 0, 355, 30}, denominationLabel(t.denomination));
    p.use(graphics.smallFont, colours::navy);
    p.centred({240, 30, 400, 50}, variationName(t.variation));
    p.use(graphics.largeFont, colours::yellow);
    p.centred({175, 240, 465, 270}, handRankName(r.lastHandRank()));
    p.use(graphics.smallFont, colours::red);
    // The rectangle is cleared whether or not doubling is on, so a former offer does not linger. A
    // win of 10 coins at 25 cents offers $5.00.
    p.centred({180, 270, 460, 290},
              dollars("Double for: $%lu.%02lu", saturatingMultiply(saturatingMultiply(r.winAmount(), cents), 2)),
              isOn(t.doubleUp));

    p.use(graphics.tableFont, colours::black);
    // Wipes everything below the card area before the table is drawn, so that rows of a longer
    // table do not remain. In other states the rows are simply overwritten in place.
    if (t.gameState == Idle) p.fill({0, 290, 640, 480}, graphics.backgroundBrush);

    int y = 295;
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
        std::uint32_t pay = payFor(t.variation, coins, rank);
        // NullHand keeps its row although it pays nothing, so its total is shown as well. Other
        // ranks without pay are skipped before y moves, which leaves no gap.
        if (rank != NullHand && pay == 0) continue;
        // This table shows one bet only, so the meter appears just when the current bet is the
        // maximum; the casino grid shows it at any bet.
        if (rank == RoyalFlush && coins == maxCoins && isOn(t.progressive)) pay = saturatingAdd(pay, r.progressiveMeter());
        p.use(graphics.tableFont, rank == r.lastHandRank() ? colours::white : colours::black);
        p.text(20, y, handRankNames[rank]);
        p.text(175, y, dollars("Pays $%lu.%02lu     ", saturatingMultiply(pay, cents)));
        // The total is the one kept for this number of coins, so changing the bet also changes the
        // count shown.
        p.text(325, y, formatText("Total %u     ", r.handTotals(coins, rank)));
        y += 12;
    }

    if (isOn(t.doubleUp)) {
        p.use(graphics.tableFont, colours::black);
        for (std::uint32_t k = 1; k <= 13; ++k) {
            // Thirteen rows 11 pixels apart, from 295 to 427. They stand to the right of the
            // dividing line at x 440.
            const int rowY = 295 + 11 * static_cast<int>(k - 1);
            p.text(450, rowY, rankLetters[k]);
            p.text(475, rowY, formatText("COM:%u", state.dealerRankCounts[k]));
            p.text(550, rowY, formatText("PLA:%u", state.playerRankCounts[k]));
        }
    }

    // The lines come after the idle fill, which starts at y 290 and would wipe them out.
    p.line(0, 290, 640, 290);
    p.line(440, 290, 440, 480);
    // The banner lies across the card row, so cards drawn after this call would cover it.
    if (t.gameState == Idle) drawBanner();
}

// Only casinoMode decides. applyPresentationColours must already have run for the same mode, since
// both panels clear their fields with backgroundBrush.
void redrawPanel() {
    if (isOn(state.table.casinoMode)) {
        drawCasinoPanel();
    } else {
        drawStandardPanel();
    }
}

}  // namespace zarvik
