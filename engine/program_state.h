// All program-wide play state in one place, so tests can reset it between cases.
#pragma once

#include "engine/cards.h"
#include "engine/machine_record.h"
#include "engine/table_state.h"

namespace zarvik {

struct ProgramState {
    TableState table;
    MachineRecord record;
    Hand slots{};
    Deck deck;
    LastHand lastHand{};
    RankCounts playerRankCounts{};
    RankCounts dealerRankCounts{};
};

extern ProgramState state;

// Every field back to 0, as at program start.
void resetProgramState();

}  // namespace zarvik
