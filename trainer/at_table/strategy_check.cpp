// Puts the question, clear of the card row, and reads its answer.
#include "trainer/at_table/strategy_check.h"

#include "trainer/views/desktop.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

bool drawAnyway(const DealAnalysis& analysis, HoldMask drawn, std::uint32_t centsPerCoin, const platform::Rect& cardRow,
                const ChartReading* chart) {
    platform::Question question;
    question.title = "Strategy check";
    question.text = strategyCheckText(analysis, drawn, centsPerCoin, chart);
    question.confirmButton = "&Draw anyway";
    question.cancelButton = "Change hold";
    question.keepClear = cardRow;
    return boxes().askQuestion(question) == platform::Answer::Confirm;
}

}  // namespace zarvik::trainer
