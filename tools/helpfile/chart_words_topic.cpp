// The help topic that defines every word of a strategy chart: those of every game once, then each game's own.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "strategy/chart_vocabulary.h"
#include "tools/helpfile/html.h"
#include "tools/helpfile/topics.h"

namespace zarvik::help {

namespace {

// Builds a glossary in two passes: it first gathers each chart word's meanings over all
// variations, then writes words shared by every game once and the rest under their own game. The
// order list keeps first-seen order, which the sorted map would lose.
constexpr std::string_view tableStart = "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n";

// tableRow takes markup as it is, so the plain words are escaped here, before the bold tags go
// round the term.
std::string wordRow(std::string_view term, std::string_view meaning) {
    return tableRow({"<b>" + escape(term) + "</b>", escape(meaning)});
}

}  // namespace

std::string chartWordsBody() {
    // Each word's meaning in every game that uses it, words in the order the charts list them.
    std::vector<std::string> order;
    std::map<std::string, std::vector<std::pair<std::uint32_t, std::string>>> meanings;
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        for (const strategy::ChartWord& word : strategy::variationVocabulary(v, strategy::payAmounts(v, maxCoins, 0))) {
            // Must run before the append below: an empty list marks a word's first appearance, so
            // it enters the order once.
            if (meanings[word.term].empty()) order.push_back(word.term);
            meanings[word.term].emplace_back(v, word.meaning);
        }
    }
    const auto sameEverywhere = [&](const std::string& term) {
        const auto& in = meanings[term];
        // Both tests are needed: a word missing from one game, or worded differently in one, goes
        // to the per-game tables.
        return in.size() == variationCount && std::all_of(in.begin(), in.end(), [&](const auto& m) { return m.second == in[0].second; });
    };
    std::string out =
        "<p>Every word of a strategy chart's headings, line names and holds has one meaning, written here. A few "
        "depend on the game: which cards are high, which are wild, and the sections of the games with wild "
        "cards. zarvik-odds strategy --words lists those of a game, and its chart for people ends with the "
        "words that chart uses.</p>\n"
        "<h3>In every game</h3>\n" +
        std::string(tableStart);
    for (const std::string& term : order) {
        if (sameEverywhere(term)) out += wordRow(term, meanings[term][0].second);
    }
    out += "</table>\n";
    for (std::uint32_t v = 0; v < variationCount; ++v) {
        out += "<h3>" + escape(variations[v].name) + "</h3>\n" + std::string(tableStart);
        for (const std::string& term : order) {
            if (sameEverywhere(term)) continue;
            // A shared word was skipped above, so the remaining ones print only the meanings
            // recorded for game v.
            for (const auto& [variation, meaning] : meanings[term]) {
                if (variation == v) out += wordRow(term, meaning);
            }
        }
        out += "</table>\n";
    }
    return out;
}

}  // namespace zarvik::help
