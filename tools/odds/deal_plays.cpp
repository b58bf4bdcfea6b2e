// zarvik-odds strategy --deals: what the chart plays on each deal read, one line a deal.
#include "tools/odds/deal_plays.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "strategy/card_text.h"
#include "tools/odds/request.h"

namespace zarvik::odds {

using namespace strategy;

// Each line is split into words, parsed and played in turn. The words are views into `row`, so
// they hold only until the next line is read. Input that ends at once prints nothing.
void printDealPlays(const StrategyChart& chart, const HoldValues& holds, std::istream& deals, std::ostream& out) {
    std::string row;
    std::string text;  // each deal's output, written whole so that a bad line never leaves half of one
    // Blank lines are skipped but still counted, so the number in an error is the one an editor
    // shows.
    for (std::uint64_t number = 1; std::getline(deals, row); ++number) {
        if (!row.empty() && row.back() == '\r') row.pop_back();
        std::vector<std::string_view> words;
        for (std::size_t at = 0; at < row.size();) {
            const std::size_t start = row.find_first_not_of(" \t", at);
            if (start == std::string::npos) break;
            // The last word has no blank after it; the search then gives npos, which the minimum
            // turns into the end of the row.
            const std::size_t end = std::min(row.find_first_of(" \t", start), row.size());
            words.emplace_back(row.data() + start, end - start);
            at = end;
        }
        if (words.empty()) continue;
        const std::string where = "--deals line " + std::to_string(number) + ": ";
        // parseCards reads exactly five texts without checking how many it got, so the count must
        // be settled here first.
        if (words.size() != handSize) {
            throw BadInput(where + "a deal is 5 cards, got " + std::to_string(words.size()), false);
        }
        std::array<CardCode, handSize> cards{};
        try {
            // A card error is caught and thrown again with the line number in front, since
            // parseCards knows nothing of lines.
            cards = parseCards(words, chart.variation());
        } catch (const BadInput& bad) {
            throw BadInput(where + bad.what(), false);
        }
        const ChartPlay play = chart.playOf(holds, cards);
        const std::uint32_t section = chart.sectionOf(cards);
        text = "deal\t";
        for (std::uint32_t i = 0; i < handSize; ++i) text += (i > 0 ? " " : "") + cardText(cards[i]);
        text += '\t' + chart.sections()[section].name + '\t';
        if (play.place) {
            // The deal's section prints every line its deals play.
            text += std::to_string(chart.numberInSection(play.place->line, section).value()) + '\t' +
                    chart.lines()[play.place->line].name;
        } else {
            text += "-\t-";
        }
        std::string held;
        for (std::uint32_t i = 0; i < handSize; ++i) {
            // Bit i of the hold stands for the i-th card as typed, so a hold of 5 (binary 00101)
            // lists the first and third cards.
            if (((play.hold >> i) & 1u) != 0) held += (held.empty() ? "" : " ") + cardText(cards[i]);
        }
        text += '\t' + (held.empty() ? std::string("-") : held) + '\n';
        out << text;
    }
}

}  // namespace zarvik::odds
