// Scripted mistakes and their lines for the tests of the record of mistakes.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "strategy/card_text.h"
#include "trainer/session/mistake_line.h"

namespace zarvik::test {

using namespace std::chrono;

inline std::string card(CardCode code) { return strategy::cardText(code); }

// Jacks or better, a quarter, five coins: A K Q J of one suit and a three. The player kept the
// ace and the king, the best was the four to the royal flush.
inline trainer::MistakeEntry jacksMistake() {
    trainer::MistakeEntry e;
    e.time = sys_days{2026y / December / 20} + 14h + 3min + 59s;
    e.variation = 0;
    e.denomination = 2;
    e.coins = 5;
    e.meter = 0;
    e.cards = {cardOf(0, 0), cardOf(12, 0), cardOf(11, 0), cardOf(10, 0), cardOf(2, 1)};
    e.held = 0b00011;
    e.best = 0b01111;
    e.cost = 0.012345;
    return e;
}

inline std::string jacksMistakeLine() {
    const trainer::MistakeEntry e = jacksMistake();
    return "2026-12-20T14:03:59Z\t0\t2\t5\t0\t" + card(e.cards[0]) + " " + card(e.cards[1]) + " " + card(e.cards[2]) +
           " " + card(e.cards[3]) + " " + card(e.cards[4]) + "\t" + card(e.cards[0]) + " " + card(e.cards[1]) +
           " -- -- --\t" + card(e.cards[0]) + " " + card(e.cards[1]) + " " + card(e.cards[2]) + " " +
           card(e.cards[3]) + " --\t0.012345";
}

// The same deal with its time `seconds` later, so that lines of a long record tell apart.
inline trainer::MistakeEntry jacksMistakeAfter(long long secondsLater) {
    trainer::MistakeEntry e = jacksMistake();
    e.time += seconds{secondsLater};
    return e;
}

}  // namespace zarvik::test

namespace zarvik::trainer {

// Test failures show an entry as its fields, cost to full precision.
inline void PrintTo(const MistakeEntry& e, std::ostream* os) {
    *os << "{" << e.time.time_since_epoch().count() << "s " << e.variation << " " << e.denomination << " " << e.coins
        << " " << e.meter << " [";
    for (const CardCode c : e.cards) *os << " " << c;
    os->precision(17);
    *os << " ] held " << e.held << " best " << e.best << " cost " << e.cost << "}";
}

}  // namespace zarvik::trainer
