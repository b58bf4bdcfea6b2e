// The engine's question from the player's inputs.
#include "trainer/bankroll/bankroll_inputs.h"

namespace zarvik::trainer {

// Converts to the engine's units: 0.25 percent becomes 0.0025, and 100000 cents at 25 a coin
// become 4000 coins, a part coin being dropped.
strategy::BankrollQuestion bankrollQuestion(const BankrollInputs& inputs, std::uint32_t centsPerCoin) {
    strategy::BankrollQuestion question;
    question.plays = inputs.plays;
    question.cashback = inputs.cashbackPercent / 100;
    question.bankroll = centsPerCoin == 0 ? 0 : inputs.bankrollCents / centsPerCoin;
    question.tripRounds = inputs.tripDeals;
    return question;
}

}  // namespace zarvik::trainer
