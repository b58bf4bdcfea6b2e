// What play control announces as a game goes on, to one watcher beside it such as the
// trainer. Each event carries what it means, so that the watcher never reads the program
// state. The watcher only listens: no step of play depends on it, and with none installed
// play runs exactly as without.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "platform/types.h"

namespace zarvik {

// What the table is set to between and during games.
struct TableSetting {
    std::uint32_t variation = 0;
    std::uint32_t denomination = 0;
    // The coins the game in play is for; between games, those the next one will be for: the
    // bet chosen on the standard table; on the casino table the coins in, or with none in yet
    // the last game's bet, since most players bet the same again.
    std::uint32_t coins = 1;
    // The meter a five-coin Royal flush would collect now: the progressive meter on a
    // machine with "Progressive", 0 on one without, which never pays it.
    std::uint32_t meter = 0;
    platform::Rect cardRow;       // client pixels of the five cards
    std::uint32_t cardBack = 0;   // 0..7, as face-down cards show it
    bool progressive = false;     // the machine's "Progressive" switch
    friend bool operator==(const TableSetting&, const TableSetting&) = default;
};

struct DealtHand {
    std::uint32_t variation = 0;
    std::uint32_t denomination = 0;
    std::uint32_t coins = 0;        // bet on this game, 1..5
    std::uint32_t meterAtDraw = 0;  // the meter the draw's five-coin Royal flush would collect (see TableSetting)
    std::array<CardCode, handSize> cards{};
    bool progressive = false;
};

enum class DoubleOutcome { Won, Tied, Lost };

class PlayEvents {
public:
    virtual ~PlayEvents() = default;
    // The machine, the bet, the meter or the look of the table changed; also told once when
    // the watcher is installed.
    virtual void tableChanged(const TableSetting& table) = 0;
    // The five cards of a deal are in the slots, their backs still showing.
    virtual void dealt(const DealtHand& deal) = 0;
    // Right before the last hidden card of a deal, a draw or a double-up is turned up.
    virtual void beforeLastReveal() = 0;
    // The player turned a card of the deal face down or up: bit i of `kept` is set while slot
    // i is kept.
    virtual void markingChanged(std::uint32_t kept) = 0;
    // The final hand is scored. Bit i of `held` is set when slot i was kept; `won` is its
    // pay in coins, 0 for a lost game.
    virtual void drawn(std::uint32_t held, std::uint32_t won) = 0;
    // A win is offered for doubling; a won double-up pays at most `cap` coins.
    virtual void doubleOffered(std::uint32_t win, std::uint32_t cap) = 0;
    // A double-up's row is dealt: the dealer's card shows, the four to pick from are hidden.
    virtual void doubleDealt(CardCode dealer) = 0;
    // `win` is what is at stake after it: doubled, kept, or 0.
    virtual void doubleResolved(DoubleOutcome outcome, std::uint32_t win) = 0;
    // The game is over: `paid` coins collected, 0 when it was lost.
    virtual void gameEnded(std::uint32_t paid) = 0;
};

// Installs the watcher, or none; a new watcher is told the table's setting at once.
void watchPlay(PlayEvents* watcher);

// Installs the screen reader's listener, or none. It hears every event the watcher hears
// but tableChanged, right before the watcher, so that what the table says comes before
// anything the watcher adds; it only listens.
void listenToPlay(PlayEvents* listener);

// The deal in the slots now, with the bet and the progressive meter as its draw will find
// it; the deal carries the part of it that the machine pays.
DealtHand dealOnTable(std::uint32_t coins, std::uint32_t meterAtDraw);

// Tells the watcher the table's setting when it differs from what it was last told. Every
// step that may change the machine, the bet, the meter or the table's look ends with it.
void announceTableSetting();

// Play control's side: calls `announce(watcher)` when a watcher is installed.
template <typename Announce>
void announce(Announce&& tell);

namespace detail {
PlayEvents* playWatcher();
PlayEvents* playListener();
}

template <typename Announce>
void announce(Announce&& tell) {
    if (PlayEvents* listener = detail::playListener()) tell(*listener);
    if (PlayEvents* watcher = detail::playWatcher()) tell(*watcher);
}

}  // namespace zarvik
