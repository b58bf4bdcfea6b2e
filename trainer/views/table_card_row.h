// Where the table's card row stands in the main window's client area: what the trainer's
// windows and boxes keep clear of, so the cards stay in sight.
#pragma once

#include "platform/types.h"

namespace zarvik::trainer {

// The five cards of a row whose top is at `cardRowY`, from the first card's left edge to the last's right.
platform::Rect cardRowArea(int cardRowY);

}  // namespace zarvik::trainer
