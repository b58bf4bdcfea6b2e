// The table as a screen reader is shown it: each card slot, the pay table's rows and the
// panel's figures, named from the program state.
#pragma once

#include <string>
#include <vector>

#include "platform/accessibility.h"

namespace zarvik {

// The parts in reading order: the five cards, the pay table and its rows, then the figures.
// `doubleUpOnRow`: the row holds a double-up's cards, the dealer's first, from its deal until
// the next deal; the card picked is then the player's.
std::vector<platform::AccessibleItem> readTable(bool doubleUpOnRow);

// What the reading keys say: the five cards as they lie, with the hand they make once the
// deal is turned up; and the wealth and the bet with the machine's credits.
std::string handAgainText(bool doubleUpOnRow);
std::string wealthAndBetText();

}  // namespace zarvik
