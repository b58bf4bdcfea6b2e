// The casino presentation's panel: coin counters, the machine, a pay-table grid in coins
// with the column in play marked, the hand name, the double-up offer and the last payout.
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

// The height of 132 holds eleven rows of 12 pixels. The right edge, 575, is also where the fifth
// coin column ends.
constexpr platform::Rect payTableBox{70, 20, 575, 152};
constexpr int columnStep = 75;

// The %lu conversions need an unsigned long, which std::uint32_t need not be.
unsigned long coinsText(std::uint32_t coins) { return static_cast<unsigned long>(coins); }

}  // namespace

void drawCasinoPanel() {
    const TableState& t = state.table;
    const MachineRecord& r = state.record;
    const std::uint32_t cents = centsPerCoin(t.denomination);
    PanelPainter p;

    p.use(graphics.smallFont, colours::yellow);
    // The test keeps a zero coin value out of the division. Part coins are dropped: 1234 cents at
    // 25 a coin shows 49. The trailing blanks wipe digits left by a longer number.
    p.text(245, 395, formatText("Coins %lu        ", coinsText(cents == 0 ? 0 : t.wealth / cents)));
    p.text(445, 325, formatText("Winner paid %lu         ", coinsText(r.winAmount())));
    p.text(150, 0, formatText("Coins in %u", r.coinsIn()));
    p.text(350, 0, formatText("Credits %u       ", r.credits()));

    p.use(graphics.largeFont, colours::blue);
    p.centred({0, 0, 70, 30}, denominationLabel(t.denomination));
    p.use(graphics.smallFont, colours::brightGreen);
    p.centred({480, 0, 640, 20}, variationName(t.variation));
    // centred clears its rectangle even when the text is not shown, so an old offer disappears
    // once doubling is switched off.
    p.use(graphics.smallFont, colours::yellow);
    p.centred({0, 325, 170, 345}, formatText("Double for %lu", coinsText(saturatingMultiply(r.winAmount(), 2))),
              isOn(t.doubleUp));
    p.use(graphics.largeFont, colours::white);
    p.centred({195, 320, 445, 350}, handRankName(r.lastHandRank()));

    // From here text must not paint its own background, or each entry would put a box over the
    // green table and the red column.
    p.mode(platform::BackgroundMode::Transparent);
    p.use(graphics.tableFont, colours::black);
    p.fill(payTableBox, graphics.greenBrush);
    // With no coins in, no column is marked. One coin marks x from 200 to 275 and five mark 500 to
    // 575; the amounts start 25 pixels inside their column.
    if (r.coinsIn() != 0) {
        const int left = static_cast<int>(r.coinsIn()) * columnStep + 125;
        p.fill({left, payTableBox.top, left + columnStep, payTableBox.bottom}, graphics.redBrush);
    }
    int y = payTableBox.top;
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
        // betSize counts from 0, hence the 1 added. A rank that pays nothing at the current bet is
        // skipped before y moves, so the rows stay without gaps.
        if (payFor(t.variation, t.betSize + 1, rank) == 0) continue;
        p.use(graphics.tableFont, rank == r.lastHandRank() ? colours::white : colours::black);
        p.text(75, y, formatText("%s", handRankNames[rank].data()));
        for (std::uint32_t coins = 1; coins <= maxCoins; ++coins) {
            std::uint32_t pay = payFor(t.variation, coins, rank);
            // The meter is added only to the royal flush in the last column, whatever the bet in
            // play.
            if (coins == maxCoins && rank == RoyalFlush && isOn(t.progressive)) {
                pay = saturatingAdd(pay, r.progressiveMeter());
            }
            p.text(225 + columnStep * static_cast<int>(coins - 1), y, formatText("%6lu", coinsText(pay)));
        }
        y += 12;
    }
    // Opaque text has to be restored, because the counters drawn at the top of the next call
    // replace their old digits only by painting over them.
    p.mode(platform::BackgroundMode::Opaque);
    if (t.gameState == Idle) drawBanner();
}

}  // namespace zarvik
