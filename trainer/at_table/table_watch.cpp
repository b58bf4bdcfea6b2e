// Follows the moments of a game from play's events.
#include "trainer/at_table/table_watch.h"

#include <algorithm>

#include "engine/machines.h"

namespace zarvik::trainer {

void TableWatch::dealt(const DealtHand& deal) {
    deal_ = deal;
    moment_ = Moment::Dealing;
    marking_ = holdCount - 1;
    drawnHold_.reset();
    doubleUp_.reset();
}

void TableWatch::beforeLastReveal() {
    // Only the deal's last card starts the marking; a draw's or a double-up's changes nothing.
    if (moment_ == Moment::Dealing) moment_ = Moment::Marking;
}

void TableWatch::markingChanged(HoldMask kept) { marking_ = kept & (holdCount - 1); }

void TableWatch::drawn(HoldMask held) {
    moment_ = Moment::Drawn;
    drawnHold_ = held & (holdCount - 1);
}

void TableWatch::doubleOffered(std::uint32_t win, std::uint32_t cap) {
    moment_ = Moment::DoubleOffer;
    doubleUp_ = DoubleUpAtStake{std::nullopt, win, cap};
}

void TableWatch::doubleDealt(CardCode dealer) {
    moment_ = Moment::DoublePick;
    if (doubleUp_) doubleUp_->dealer = dealer;
}

void TableWatch::doubleResolved(std::uint32_t win) {
    // A won or tied double is offered again or collected; which, the next event says.
    moment_ = Moment::Drawn;
    if (doubleUp_) {
        doubleUp_->win = win;
        doubleUp_->dealer.reset();
    }
}

void TableWatch::gameEnded() {
    moment_ = Moment::BetweenGames;
    doubleUp_.reset();
}

MachineKey TableWatch::machine() const {
    return MachineKey{table_.variation, std::clamp<std::uint32_t>(table_.coins, 1, maxCoins), table_.meter,
                      table_.progressive};
}

std::optional<DealKey> TableWatch::dealKey() const {
    if (!deal_) return std::nullopt;
    return DealKey{deal_->variation, deal_->coins, deal_->meterAtDraw, deal_->cards, deal_->progressive};
}

}  // namespace zarvik::trainer
