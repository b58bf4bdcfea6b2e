// What a mistake is, in one place: a hold whose expected pay falls short of the best hold's.
#pragma once

namespace zarvik::trainer {

// Holds of equal value are compared exactly by the engine, so their doubles agree to far
// less than this; any larger shortfall in coins is a real one.
inline constexpr double tieTolerance = 1e-9;

// The session's figures, the review, the record and the drill all count by this.
constexpr bool isMistake(double shortfallCoins) { return shortfallCoins > tieTolerance; }

// The Strategy check interrupts a draw only for a mistake that costs more than the threshold
// the player chose (0 for any mistake).
constexpr bool warnsBeforeDraw(double shortfallCoins, double thresholdCoins) {
    return isMistake(shortfallCoins) && shortfallCoins > thresholdCoins;
}

}  // namespace zarvik::trainer
