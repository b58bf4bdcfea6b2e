// The best hold of a deal said with the cards it keeps and what it pays on average.
#include "trainer/at_table/advice_words.h"

#include <bit>
#include <vector>

#include "presentation/card_words.h"
#include "presentation/text_format.h"

namespace zarvik::trainer {

std::string bestHoldWords(const DealAnalysis& analysis) {
    const HoldAdvice& best = analysis.best();
    const std::string pay = formatText(", %.2f coins", best.expectedPay());
    const int kept = std::popcount(best.kept);
    if (kept == 0) return "Best: draw five new cards" + pay;
    if (kept == static_cast<int>(handSize)) return "Best: keep all five" + pay;
    std::vector<std::string> cards;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if ((best.kept >> i) & 1u) cards.push_back(cardWords(analysis.key.cards[i], analysis.key.variation));
    }
    std::string words = "Best: hold ";
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i != 0) words += i + 1 == cards.size() ? " and " : ", ";
        words += cards[i];
    }
    return words + pay;
}

}  // namespace zarvik::trainer
