// A player of strategy charts written for the tests from the rules alone: it plays every deal by
// a chart given as entry texts and sums the pays exactly, with no use of the engine's matcher.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/machines.h"
#include "strategy/canonical_deals.h"
#include "strategy/chart_entry.h"
#include "strategy/combinations.h"
#include "strategy/hold_values.h"
#include "strategy/prepared_game.h"
#include "strategy/strategy_chart.h"

namespace zarvik::test {

using strategy::HoldMask;
using strategy::HoldValue;

inline bool wildIn(std::uint32_t variation, CardCode card) {
    const WildCards wild = variations[variation].wildCards;
    if (card == jokerCard) return wild == WildCards::Joker || wild == WildCards::DeucesAndJoker;
    return card / 4 == 1 && (wild == WildCards::Deuces || wild == WildCards::DeucesAndJoker);
}

// The pattern grammar: a W per wild card, natural ranks from A down to 2, then s or u when
// two or more naturals of distinct ranks are kept; "-" for nothing.
inline std::string patternText(std::uint32_t variation, const std::array<CardCode, handSize>& cards, HoldMask kept) {
    std::string wilds;
    std::array<int, 13> byRank{};  // rank index 0 Ace .. 12 King
    std::vector<std::uint32_t> suits;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (((kept >> i) & 1u) == 0) continue;
        if (wildIn(variation, cards[i])) {
            wilds += 'W';
        } else {
            ++byRank[cards[i] / 4];
            suits.push_back(cards[i] % 4);
        }
    }
    std::string text = wilds;
    int distinct = 0;
    bool paired = false;
    for (const int rank : {0, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}) {
        text += std::string(byRank[rank], "A23456789TJQK"[rank]);
        distinct += byRank[rank] > 0 ? 1 : 0;
        paired = paired || byRank[rank] > 1;
    }
    if (!paired && distinct >= 2) {
        text += std::all_of(suits.begin(), suits.end(), [&](std::uint32_t s) { return s == suits[0]; }) ? 's' : 'u';
    }
    return text.empty() ? "-" : text;
}

// Whether a hold meets a condition, counted from the cards: the discarded naturals of its
// ranks, of the held suit (all held naturals of one suit) or another.
inline bool meets(std::uint32_t variation, const std::array<CardCode, handSize>& cards, HoldMask kept,
                  const strategy::DiscardCondition& c) {
    std::optional<std::uint32_t> heldSuit;
    bool oneSuit = true;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (((kept >> i) & 1u) == 0 || wildIn(variation, cards[i])) continue;
        if (heldSuit && *heldSuit != cards[i] % 4) oneSuit = false;
        heldSuit = cards[i] % 4;
    }
    if (!oneSuit) heldSuit.reset();
    if (c.suit != strategy::SuitRelation::Any && !heldSuit) return false;
    std::uint32_t count = 0;
    for (std::uint32_t i = 0; i < handSize; ++i) {
        if (((kept >> i) & 1u) != 0 || wildIn(variation, cards[i])) continue;
        if (((c.ranks >> (cards[i] / 4)) & 1u) == 0) continue;
        const bool ofHeld = heldSuit && cards[i] % 4 == *heldSuit;
        if (c.suit == strategy::SuitRelation::Any || (c.suit == strategy::SuitRelation::Held) == ofHeld) ++count;
    }
    return c.atLeast ? count >= c.count : count < c.count;
}

struct ReplayedChart {
    double chartReturn = 0;
    double perfectReturn = 0;
    std::vector<std::uint64_t> lineWeight;  // deals whose play is each line
    std::uint64_t drawFiveWeight = 0;       // deals holding no listed entry
    std::uint64_t exceptions = 0;           // deals whose chart hold pays less than the best
    std::vector<std::uint32_t> lineOfDeal;  // by canonical deal: its line, or ~0u
};

// A chart given as lines of entry texts ("QTs[-9,-*s]"), first to last, played on one deal:
// the first line an entry of which a hold matches, the hold of that line paying most; with
// none, draw five.
class EntryPlayer {
public:
    EntryPlayer(std::uint32_t variation, const std::vector<std::vector<std::string>>& lines) : variation_(variation) {
        for (std::size_t l = 0; l < lines.size(); ++l) {
            for (const std::string& text : lines[l]) {
                const auto entry = strategy::parseEntry(text).value();
                byPattern_[entry.pattern.text()].push_back(Listed{l, entry.conditions});
            }
        }
    }

    struct Play {
        std::optional<std::size_t> line;
        HoldMask hold = 0;
    };
    // `values` by mask over `cards` as given.
    Play play(const std::array<CardCode, handSize>& cards, const std::array<HoldValue, strategy::holdCount>& values) const {
        Play chosen;
        for (HoldMask m = 0; m < strategy::holdCount; ++m) {
            const auto at = byPattern_.find(patternText(variation_, cards, m));
            if (at == byPattern_.end()) continue;
            std::optional<std::size_t> line;
            for (const Listed& listed : at->second) {
                const bool all = std::all_of(listed.conditions.begin(), listed.conditions.end(),
                                             [&](const strategy::DiscardCondition& c) { return meets(variation_, cards, m, c); });
                if (all && (!line || listed.line < *line)) line = listed.line;
            }
            if (!line) continue;
            if (!chosen.line || *line < *chosen.line || (*line == *chosen.line && paysMore(values[m], values[chosen.hold]))) {
                chosen.line = line;
                chosen.hold = m;
            }
        }
        return chosen;
    }

    static bool paysMore(const HoldValue& a, const HoldValue& b) {  // exactly
        return static_cast<__int128>(a.paySum) * b.completions > static_cast<__int128>(b.paySum) * a.completions;
    }

private:
    struct Listed {
        std::size_t line;
        std::vector<strategy::DiscardCondition> conditions;
    };
    std::uint32_t variation_;
    std::map<std::string, std::vector<Listed>> byPattern_;
};

// Lines of entry texts for each view of the chart, played over every deal: a deal reads the
// view `viewOf` gives it.
template <typename View>
ReplayedChart replayChart(const strategy::PreparedGame& game, const strategy::PayAmounts& pays, std::uint32_t coins,
                          const std::vector<std::vector<std::vector<std::string>>>& views, View viewOf) {
    std::vector<EntryPlayer> players;
    std::size_t lineCount = 0;
    for (const auto& view : views) {
        players.emplace_back(game.variation(), view);
        lineCount = std::max(lineCount, view.size());
    }
    const strategy::HoldValues holds(game, pays);
    const auto more = EntryPlayer::paysMore;
    std::array<__int128, handSize + 1> chartSums{}, perfectSums{};
    ReplayedChart result;
    result.lineWeight.assign(lineCount, 0);
    const auto deals = strategy::canonicalDeals(game.deckSize());
    for (std::size_t d = 0; d < deals.size(); ++d) {
        const strategy::WeightedDeal& deal = deals[d];
        const auto values = holds.valuesOf(deal.cards);
        HoldMask best = 0;
        for (HoldMask m = 1; m < strategy::holdCount; ++m) best = more(values[m], values[best]) ? m : best;
        const EntryPlayer::Play chosen = players[viewOf(deal)].play(deal.cards, values);
        const std::optional<std::size_t> first = chosen.line;
        const HoldMask played = chosen.hold;
        if (first) {
            result.lineWeight[*first] += deal.weight;
        } else {
            result.drawFiveWeight += deal.weight;
        }
        result.lineOfDeal.push_back(first ? static_cast<std::uint32_t>(*first) : ~0u);
        const auto kept = [](HoldMask m) { return static_cast<std::uint32_t>(std::popcount(m)); };
        chartSums[kept(played)] += static_cast<__int128>(deal.weight) * values[played].paySum;
        perfectSums[kept(best)] += static_cast<__int128>(deal.weight) * values[best].paySum;
        result.exceptions += more(values[best], values[played]) ? 1 : 0;
    }
    auto fraction = [&](const std::array<__int128, handSize + 1>& sums) {
        long double total = 0;
        for (std::uint32_t k = 0; k <= handSize; ++k) {
            total += static_cast<long double>(sums[k]) / strategy::choose(game.deckSize() - handSize, handSize - k);
        }
        return static_cast<double>(total / strategy::choose(game.deckSize(), handSize) / coins);
    };
    result.chartReturn = fraction(chartSums);
    result.perfectReturn = fraction(perfectSums);
    return result;
}

// A chart's lines as the player takes them: each line's entries as texts.
inline std::vector<std::vector<std::string>> entryTexts(const strategy::StrategyChart& chart) {
    std::vector<std::vector<std::string>> lines;
    for (const strategy::ChartLine& line : chart.lines()) {
        lines.emplace_back();
        for (const strategy::ChartEntry& entry : line.entries) lines.back().push_back(entry.text());
    }
    return lines;
}

inline ReplayedChart replayChart(const strategy::PreparedGame& game, const strategy::PayAmounts& pays, std::uint32_t coins,
                                 const std::vector<std::vector<std::string>>& lines) {
    return replayChart(game, pays, coins, std::vector<std::vector<std::vector<std::string>>>{lines},
                       [](const strategy::WeightedDeal&) { return 0u; });
}

}  // namespace zarvik::test
