// The table as play's events tell it: the machine and bet it is set to, the moment of play,
// the deal in play and its marking, the draw and the double-up. Events in, the moment out;
// it never reads the program state.
#pragma once

#include <cstdint>
#include <optional>

#include "play/play_events.h"
#include "trainer/analysis/deal_analysis.h"
#include "trainer/analysis/machine_key.h"

namespace zarvik::trainer {

enum class Moment {
    BetweenGames,
    Dealing,      // the deal's cards are being turned up
    Marking,      // the player marks the cards to keep
    Drawn,        // the draw is scored; the game has not ended yet
    DoubleOffer,  // a win is offered for doubling
    DoublePick,   // the double-up's row is dealt, a card is to be picked
};

struct DoubleUpAtStake {
    std::optional<CardCode> dealer;  // once the row is dealt
    std::uint32_t win = 0;           // coins at stake
    std::uint32_t cap = 0;           // the most a won double-up pays
};

class TableWatch {
public:
    void tableChanged(const TableSetting& table) { table_ = table; }
    void dealt(const DealtHand& deal);
    void beforeLastReveal();
    void markingChanged(HoldMask kept);
    void drawn(HoldMask held);
    void doubleOffered(std::uint32_t win, std::uint32_t cap);
    void doubleDealt(CardCode dealer);
    void doubleResolved(std::uint32_t win);
    void gameEnded();

    Moment moment() const { return moment_; }
    // From the deal to its draw.
    bool inDeal() const { return moment_ == Moment::Dealing || moment_ == Moment::Marking; }
    const TableSetting& table() const { return table_; }
    // The machine and bet on the table, for the figures between games.
    MachineKey machine() const;
    // The deal of the game in play, or of the last one.
    const std::optional<DealtHand>& deal() const { return deal_; }
    // The deal as an analysis keys it.
    std::optional<DealKey> dealKey() const;
    // What the player keeps: while the deal is turned up, the whole deal, as it will be.
    HoldMask marking() const { return marking_; }
    // The hold of the last game's draw, once drawn.
    std::optional<HoldMask> drawnHold() const { return drawnHold_; }
    const std::optional<DoubleUpAtStake>& doubleUp() const { return doubleUp_; }

private:
    TableSetting table_;
    Moment moment_ = Moment::BetweenGames;
    std::optional<DealtHand> deal_;
    HoldMask marking_ = holdCount - 1;
    std::optional<HoldMask> drawnHold_;
    std::optional<DoubleUpAtStake> doubleUp_;
};

}  // namespace zarvik::trainer
