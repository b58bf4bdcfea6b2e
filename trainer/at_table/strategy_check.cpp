// Puts the question, clear of the card row, and reads its answer.
#include "trainer/at_table/strategy_check.h"

#include <sstream>

#include "presentation/card_words.h"

#include "trainer/views/desktop.h"
#include "trainer/text/advice_text.h"

namespace zarvik::trainer {

std::string questionWords(const platform::Question& question) {
    std::string said = question.title;
    for (const platform::StyledLine& line : question.text) {
        // The columns' padding is for the eye; one space between words is for the ear.
        std::istringstream words(symbolsInWords(line.plain()));
        std::string lineSaid;
        for (std::string word; words >> word;) lineSaid += (lineSaid.empty() ? "" : " ") + word;
        if (!lineSaid.empty()) said += "\n" + lineSaid;
    }
    return said;
}

bool drawAnyway(const DealAnalysis& analysis, HoldMask drawn, std::uint32_t centsPerCoin, const platform::Rect& cardRow,
                const ChartReading* chart, const std::function<void(std::string)>& tell) {
    platform::Question question;
    question.title = "Strategy check";
    question.text = strategyCheckText(analysis, drawn, centsPerCoin, chart);
    question.confirmButton = "&Draw anyway";
    question.cancelButton = "Change hold";
    question.keepClear = cardRow;
    if (tell) tell(questionWords(question));
    return boxes().askQuestion(question) == platform::Answer::Confirm;
}

}  // namespace zarvik::trainer
