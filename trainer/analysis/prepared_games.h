// The strategy tables of the variations, built once each and shared between threads.
#pragma once

#include <cstdint>
#include <memory>

#include "strategy/prepared_game.h"

namespace zarvik::trainer {

// Builds the tables on first use, on whichever thread asks first; later callers wait for
// that build. At about 600 KB a variation, all six stay once built. Null for a variation
// that does not exist.
std::shared_ptr<const strategy::PreparedGame> preparedGame(std::uint32_t variation);
// Whether the tables are built, so that a query costs microseconds.
bool preparedGameReady(std::uint32_t variation);

}  // namespace zarvik::trainer
