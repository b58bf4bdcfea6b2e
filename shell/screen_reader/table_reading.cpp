// The table's parts in words, read from the program state after each event.
#include "shell/screen_reader/table_reading.h"

#include <utility>

#include "engine/machines.h"
#include "engine/money.h"
#include "engine/program_state.h"
#include "presentation/card_row.h"
#include "presentation/text_format.h"
#include "shell/screen_reader/spoken_words.h"

namespace zarvik {

namespace {

using platform::AccessibleItem;
using platform::AccessibleRole;

bool casino() { return isOn(state.table.casinoMode); }

// The coins the pay table is read for: the bet on the standard table, the coins in on the
// casino one, or all five before any is in, as its widest column.
std::uint32_t coinsShown() {
    // The bet is stored counting from zero: a betSize of 2 is read as 3 coins.
    if (!casino()) return state.table.betSize + 1;
    return state.record.coinsIn() != 0 ? state.record.coinsIn() : maxCoins;
}

// Later names override earlier ones, so the pick wins over the numbered name. With doublePick 2
// after the pick, slot 0 is "Dealer's card", slot 1 "Card 2" and slot 2 "Your pick". Without a
// double-up on the row, all keep their numbers.
std::string slotName(std::uint32_t i, bool doubleUpOnRow) {
    const HandSlot& slot = state.slots[i];
    const std::uint32_t v = state.table.variation;
    // While the pick waits no card but the dealer's is up, and the last pick is another double-up's.
    const bool picked = doubleUpOnRow && state.table.gameState != DoublePick && i == state.table.doublePick;
    std::string place = formatText("Card %u", i + 1);
    if (doubleUpOnRow && i == 0) place = "Dealer's card";
    if (picked) place = "Your pick";
    return place + ": " + slotWords(slot.card, slot.faceDown == 0, v);
}

// Parts made without a rectangle get an empty one; in readTable only the card slots pass a place.
AccessibleItem part(AccessibleRole role, std::string name, platform::Rect where = {}) {
    AccessibleItem item;
    item.role = role;
    item.name = std::move(name);
    item.where = where;
    return item;
}

std::string onOff(std::uint32_t value) { return isOn(value) ? "on" : "off"; }

}  // namespace

// Builds a new list on each call and only reads the program state. The order of the push_back
// calls is the reading order.
std::vector<AccessibleItem> readTable(bool doubleUpOnRow) {
    const TableState& t = state.table;
    const MachineRecord& r = state.record;
    std::vector<AccessibleItem> items;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        AccessibleItem card = part(AccessibleRole::CardSlot, slotName(i, doubleUpOnRow), cardRect(i, t.cardRowY));
        // Held or to be drawn means something only while the deal waits for the draw.
        card.checkable = t.gameState == Drawing;
        // While the deal waits, a slot turned face down is one to be drawn, so face up means held.
        // handAgainText uses the same test, and the two must agree.
        card.checked = card.checkable && state.slots[i].faceDown == 0;
        items.push_back(card);
    }

    // The heading, the pays and the totals all use this one coin count, so they describe the same
    // column.
    const std::uint32_t coins = coinsShown();
    items.push_back(part(AccessibleRole::PayTable, formatText("Pay table for %s", coinsWords(coins).c_str())));
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
        std::uint32_t pay = payFor(t.variation, coins, rank);
        // A rank that pays nothing at this coin count gets no row, except NullHand, whose total is
        // still worth reading.
        if (rank != NullHand && pay == 0) continue;
        // The meter goes on top of the royal flush only at the full bet: a pay of 4000 with a
        // meter of 250 reads 4250. The addition stops at the type's limit instead of wrapping to a
        // small number.
        if (rank == RoyalFlush && coins == maxCoins && isOn(t.progressive)) pay = saturatingAdd(pay, r.progressiveMeter());
        AccessibleItem row = part(AccessibleRole::PayRow, std::string(handRankName(rank)) + ": pays " + coinsWords(pay) +
                                                              formatText(", total %u", r.handTotals(coins, rank)));
        // At most one row is marked; none is when the last hand's rank was passed over above.
        row.marked = rank == r.lastHandRank();
        items.push_back(row);
    }

    // Captures the list by reference, so each call appends at once and the calls below set the
    // order of the figures.
    const auto figure = [&items](std::string name) { items.push_back(part(AccessibleRole::Figure, std::move(name))); };
    figure("Wealth: " + moneyWords(t.wealth));
    if (casino()) {
        figure(formatText("Credits: %u", r.credits()));
        figure(formatText("Coins in: %u", r.coinsIn()));
    } else {
        figure("Bet: " + coinsWords(t.betSize + 1));
    }
    figure("Winnings: " + coinsWords(r.winAmount()));
    figure("Machine: " + std::string(variationName(t.variation)) + ", " + moneyWords(centsPerCoin(t.denomination)) +
           " a coin, double-up " + onOff(t.doubleUp) + ", progressive " + onOff(t.progressive));
    if (isOn(t.progressive)) figure("Progressive meter: " + coinsWords(r.progressiveMeter()));
    // The record counts games from zero; the first is spoken as 1.
    figure(formatText("Game number: %u", r.gameNumber() + 1));
    if (isOn(t.doubleUp)) {
        figure(formatText("Double-up wins: %u, losses: %u, ties: %u", r.doubleWins(), r.doubleLosses(), r.doubleTies()));
    }
    return items;
}

std::string handAgainText(bool doubleUpOnRow) {
    std::string text;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        // The separator goes before every slot but the first, so the text neither starts nor ends
        // with one.
        if (!text.empty()) text += ". ";
        text += slotName(i, doubleUpOnRow);
        if (state.table.gameState == Drawing) text += state.slots[i].faceDown == 0 ? ", held" : ", to be drawn";
    }
    // A second pass, because the hand can be named only once all five slots are known to be face
    // up.
    bool allUp = true;
    FiveCards cards{};
    for (std::uint32_t i = 0; i < handSize; ++i) {
        allUp = allUp && state.slots[i].faceDown == 0;
        cards[i] = state.slots[i].card;
    }
    // One card marked to be drawn is enough to leave the hand out. A double-up's row is left out
    // too, since its cards are the dealer's and the choices, not a poker hand.
    if (allUp && !doubleUpOnRow) {
        text += ". " + handWords(cards, state.table.variation, state.table.minPairRank);
    }
    return text;
}

std::string wealthAndBetText() {
    const TableState& t = state.table;
    std::string text = "Wealth " + moneyWords(t.wealth) + ". ";
    if (casino()) {
        text += formatText("Coins in %u, credits %u", state.record.coinsIn(), state.record.credits());
    } else {
        text += "Bet " + coinsWords(t.betSize + 1);
    }
    // The coin's value closes both wordings, so the counts before it can be turned into money.
    return text + " of " + moneyWords(centsPerCoin(t.denomination));
}

}  // namespace zarvik
