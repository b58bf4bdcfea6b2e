// The words of a chart for its printed box, as the strategy engine's closed vocabulary defines them.
#include "trainer/text/chart_words.h"

#include "strategy/chart_vocabulary.h"

namespace zarvik::trainer {

ChartWordList chartWords(const strategy::StrategyChart& chart) {
    ChartWordList words;
    for (strategy::ChartWord& word : strategy::chartVocabulary(chart))
        words.emplace_back(std::move(word.term), std::move(word.meaning));
    return words;
}

}  // namespace zarvik::trainer
