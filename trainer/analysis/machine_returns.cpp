// Two whole-game returns on the variation's shared tables, given up between them when stopped.
#include "trainer/analysis/machine_returns.h"

#include "engine/machines.h"
#include "strategy/game_return.h"
#include "trainer/analysis/prepared_games.h"

namespace zarvik::trainer {

// Works out the return at the key's bet and then at five coins, both at the key's meter and on the
// shared tables. The stop token is looked at before each computation, not during one, so a stop
// that comes in the last one still yields a result.
std::optional<MachineReturns> computeMachineReturns(const MachineKey& key, std::stop_token stop) {
    const auto game = preparedGame(key.variation);
    if (!game || stop.stop_requested()) return std::nullopt;
    MachineReturns returns;
    returns.atBet = strategy::computeReturn(*game, key.coins, key.meter).returnFraction;
    // At the full bet both figures are the same, so one computation serves.
    if (key.coins == maxCoins) {
        returns.atFiveCoins = returns.atBet;
        return returns;
    }
    if (stop.stop_requested()) return std::nullopt;
    returns.atFiveCoins = strategy::computeReturn(*game, maxCoins, key.meter).returnFraction;
    return returns;
}

}  // namespace zarvik::trainer
