// The kinds of holds players name, and the qualities that tell holds of one kind apart, by which a chart names its lines.
#include "strategy/pattern_names.h"

#include <array>
#include <bit>
#include <string_view>

#include "engine/machines.h"
#include "strategy/text_forms.h"
#include "strategy/wild_words.h"

namespace zarvik::strategy {

namespace {

// Turns a hold pattern into traits and a printable name. nameOf calls traitsOf, which settles
// empty and all-wild holds itself and sends the rest to describeGroup when ranks repeat or a wild
// card joins a single rank, or to describeDraw when the naturals all differ. Five-card holds are
// then ranked by the scorer through madeRank, and a paying rank can replace the name found so far.
// Whether a card or pair counts as high rests on pairsPay_ and minPairRank_, both set in the
// constructor.
constexpr std::uint32_t aceHigh = 13;  // the evaluator's index of an Ace counted high
constexpr std::uint32_t aceLowValue = 1;
constexpr std::uint32_t aceHighValue = 14;

// The straight value of a rank index: 2..13 for Two..King, and 14 for an Ace counted high.
constexpr std::uint32_t valueOf(std::uint32_t rank) { return rank == 0 ? aceHighValue : rank + 1; }

// Straight values of the naturals held: bit v for value v, with both 1 and 14 for an Ace.
std::uint32_t straightValues(const HoldPattern& p) {
    std::uint32_t bits = 0;
    for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
        if (p.naturals[rank] == 0) continue;
        bits |= rank == 0 ? (1u << aceLowValue) | (1u << aceHighValue) : 1u << valueOf(rank);
    }
    return bits;
}

// Whether every natural fits the five values from `low`; an Ace fits as 1 or as 14.
bool fitsWindow(const HoldPattern& p, std::uint32_t low) {
    // Five bits starting at `low`: 10 gives bits 10 to 14, Ten to high Ace, and 1 gives bits 1 to
    // 5, low Ace to Five. Wild cards are not looked at, since they can fill any place, and
    // repeated ranks are not detected.
    const std::uint32_t window = 0x1Fu << low;
    for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
        if (p.naturals[rank] == 0) continue;
        const std::uint32_t bits = rank == 0 ? (1u << aceLowValue) | (1u << aceHighValue) : 1u << valueOf(rank);
        if ((bits & window) == 0) return false;
    }
    return true;
}

bool fitsStraight(const HoldPattern& p) {
    for (std::uint32_t low = 1; low <= 10; ++low) {
        if (fitsWindow(p, low)) return true;
    }
    return false;
}

bool royalRanksOnly(const HoldPattern& p) { return fitsWindow(p, 10); }

// How many ranks complete four cards to a straight: two or more make it open-ended.
std::uint32_t straightOuts(const HoldPattern& p) {
    const std::uint32_t held = straightValues(p);
    std::uint32_t outs = 0;
    for (std::uint32_t low = 1; low <= 10; ++low) {
        if (fitsWindow(p, low)) outs |= (0x1Fu << low) & ~held;
    }
    if ((outs & (1u << aceHighValue)) != 0) outs |= 1u << aceLowValue;  // an Ace is one rank, low or high
    outs &= ~(1u << aceHighValue);
    std::uint32_t count = 0;
    for (; outs != 0; outs &= outs - 1) ++count;
    return count;
}

// The naturals' lowest straight value and the ranks missing between it and the highest,
// with an Ace low when that is how they fit a straight.
void describeStraight(const HoldPattern& p, PatternTraits& traits) {
    std::uint32_t values = straightValues(p);
    // An Ace counts low only where the high window fails: a lone Ace stays 14, while A 3 5 takes
    // it as 1.
    const bool aceLow = p.naturals[0] != 0 && !fitsWindow(p, 10) && fitsWindow(p, 1);
    values &= aceLow ? ~(1u << aceHighValue) : ~(1u << aceLowValue);
    // Needs at least one natural, since with no bit set the two counts would give no valid
    // position. describeDraw is reached only with naturals present.
    const std::uint32_t lowest = static_cast<std::uint32_t>(std::countr_zero(values));
    const std::uint32_t highest = 31u - static_cast<std::uint32_t>(std::countl_zero(values));
    traits.lowest = static_cast<std::int8_t>(lowest);
    traits.highest = static_cast<std::int8_t>(highest);
    // Wild cards do not fill gaps here. A 3 5 spans 1 to 5, five values with three naturals, so
    // two gaps. The sum holds because the naturals of a draw all have different ranks.
    traits.gaps = static_cast<std::int8_t>(highest - lowest + 1 - p.naturalCount());
}

}  // namespace

std::string kickerWords(std::int32_t kickers) {
    if (kickers <= 0) return {};
    return kickers == 1 ? "with a kicker" : "with " + std::to_string(kickers) + " kickers";
}

PatternNames::PatternNames(const HandScorer& scorer, const PayAmounts& pays) : scorer_(scorer), pays_(pays) {
    const VariationInfo& info = variations[scorer.variation()];
    // All three conditions must hold before any rank counts as high. When one fails, isHighRank is
    // false for every rank and pairs are simply called "Pair".
    pairsPay_ = variationPays(scorer.variation(), HighPair) && pays[HighPair] > 0 && info.minPairRank != minPairUnchanged;
    minPairRank_ = info.minPairRank;
}

bool PatternNames::isHighRank(std::uint32_t rankIndex) const {
    // The comparison is on the evaluator's rank index, not on the straight value from valueOf:
    // with a minimum of 10, a Jack (10) and an Ace (counted as 13) are high and a Ten (9) is not.
    const std::int32_t counted = rankIndex == 0 ? static_cast<std::int32_t>(aceHigh) : static_cast<std::int32_t>(rankIndex);
    return pairsPay_ && counted >= minPairRank_;
}

std::string PatternNames::pairName(std::uint32_t rankIndex) const {
    if (!pairsPay_) return "Pair";
    return isHighRank(rankIndex) ? std::string(handRankName(HighPair)) : "Low pair";
}

// Expects a pattern of exactly five cards: with fewer, the unfilled places would keep card code 0
// and be ranked as a real card.
HandRank PatternNames::madeRank(const HoldPattern& p) const {
    // One hand of the pattern: wild Twos of distinct suits before the joker, naturals
    // all in suit 0 when suited, otherwise in suits taken in turn.
    std::array<CardCode, handSize + 1> wildCards{};
    std::uint32_t wildsInDeck = 0;
    for (CardCode card = 0; card < scorer_.deckSize(); ++card) {
        if (isWildCard(scorer_.variation(), card)) wildCards[wildsInDeck++] = card;
    }
    if (p.wilds > wildsInDeck) return NullHand;
    std::array<CardCode, handSize> cards{};
    std::uint32_t at = 0;
    for (std::uint32_t w = 0; w < p.wilds; ++w) cards[at++] = wildCards[w];
    std::uint32_t turn = 0;
    for (const std::uint32_t rank : ranksHighToLow) {
        // Taking suits in turn gives equal ranks different suits, as three of a kind and a pair
        // get suits 0 1 2 and 3 0, and keeps five unsuited naturals from forming a flush. A
        // pattern that would need the same card twice fails the distinctness test below and ranks
        // as NullHand.
        for (std::uint32_t i = 0; i < p.naturals[rank]; ++i) {
            cards[at++] = cardOf(rank, p.suitedness == Suitedness::Suited ? 0 : turn++ % 4);
        }
    }
    return scorer_.distinctInDeck(cards) ? scorer_.rankOf(cards) : NullHand;
}

void PatternNames::describeGroup(const HoldPattern& p, PatternTraits& t) const {
    std::uint32_t first = 0, second = 0, firstRank = 0;
    for (const std::uint32_t rank : ranksHighToLow) {
        const std::uint32_t held = p.naturals[rank];
        // Only a strictly larger count displaces the leader, so on a tie the higher rank stays
        // first: K K 5 5 keeps the King as firstRank. The displaced count moves to `second`, so a
        // pair met before three of a kind is not lost.
        if (held > first) {
            second = first;
            first = held;
            firstRank = rank;
        } else if (held > second) {
            second = held;
        }
    }
    t.kind = HoldKind::OfAKind;
    // Handled before the group sizes, because the joker would otherwise make this an ordinary
    // pair. With a high card the joker already completes a paying pair, so `made` is set.
    if (jokerIsWild(scorer_.variation()) && !deucesAreWild(scorer_.variation()) && p.wilds == 1 && p.naturalCount() == 1) {
        t.kind = HoldKind::JokerWithOneCard;
        t.kindName = !pairsPay_ ? "Joker with one card"
                                : (isHighRank(firstRank) ? "Joker with a high card" : "Joker with a low card");
        if (pairsPay_ && isHighRank(firstRank)) t.made = HighPair;
        return;
    }
    const std::uint32_t top = first + p.wilds;  // wild cards join the largest group
    std::uint32_t used = top;
    if (top >= 5) {
        t.kindName = handRankName(FiveOfAKind);
        t.made = FiveOfAKind;
    } else if (top == 4) {
        t.kindName = handRankName(FourOfAKind);
        t.made = FourOfAKind;
    } else if (top == 3) {
        // Two pairs and one wild card arrive here: first is 2, top is 3 and second is 2, a full
        // house using all five cards.
        t.made = second >= 2 ? FullHouse : ThreeOfAKind;
        t.kindName = handRankName(t.made);
        if (second >= 2) used += second;
    } else if (second == 2) {
        t.kindName = handRankName(TwoPair);
        t.made = TwoPair;
        used += second;
    } else {
        t.kindName = pairName(firstRank);
        t.made = pairsPay_ && isHighRank(firstRank) ? HighPair : NullHand;
    }
    // An unpaid group keeps its name but is not reported as made.
    if (t.made != NullHand && pays_[t.made] == 0) t.made = NullHand;
    // Cards outside the groups named above are kickers: K K 5 has three cards, two of them used,
    // so one kicker.
    t.kickers = static_cast<std::int8_t>(p.cardCount() - used);
}

void PatternNames::describeDraw(const HoldPattern& p, PatternTraits& t) const {
    const std::uint32_t held = p.cardCount();
    const std::string count = std::to_string(held);
    const bool suited = p.suitedness == Suitedness::Suited;
    // Starts false when pairs do not pay, so that the high-card kinds below are not chosen.
    bool allHigh = pairsPay_;
    std::int32_t high = 0;
    for (std::uint32_t rank = 0; rank < naturalRanks; ++rank) {
        if (p.naturals[rank] == 0) continue;
        allHigh = allHigh && isHighRank(rank);
        high += isHighRank(rank) ? 1 : 0;
    }
    if (pairsPay_) t.highCards = static_cast<std::int8_t>(high);
    for (const std::uint32_t rank : ranksHighToLow) {
        if (p.naturals[rank] != 0) {
            t.highest = static_cast<std::int8_t>(valueOf(rank));
            break;
        }
    }
    const bool straightLike = fitsStraight(p);
    // Also replaces the highest value found above, so that A 3 5 ends with 5 rather than 14.
    if (straightLike) describeStraight(p, t);

    if (p.naturalCount() == 1 && p.wilds == 0) {
        t.kind = allHigh ? HoldKind::OneHighCard : HoldKind::OneCard;
        t.kindName = allHigh ? "One high card" : "One card";
    } else if (p.wilds == 0 && held == 2 && allHigh) {
        t.kind = suited ? HoldKind::SuitedHighCards : HoldKind::HighCards;
        t.kindName = suited ? "2 suited high cards" : "2 unsuited high cards";
    } else if (suited && royalRanksOnly(p)) {
        t.kind = HoldKind::RoyalDraw;
        t.kindName = count + " to a royal flush";
    } else if (suited && straightLike) {
        t.kind = HoldKind::StraightFlushDraw;
        t.kindName = count + " to a straight flush";
    } else if (suited) {
        t.kind = HoldKind::FlushDraw;
        // Five cards reach this and the royal, straight flush and flush branches above before any
        // ranking by the scorer; traitsOf renames those that pay.
        t.kindName = count + " to a flush";
    } else if (held == handSize) {
        t.kind = HoldKind::NoPayingHand;
        t.kindName = "No paying hand";
    } else if (held == 4 && straightLike) {
        const bool outside = straightOuts(p) >= 2;
        t.kind = outside ? HoldKind::OutsideStraight : HoldKind::InsideStraight;
        t.kindName = outside ? "4 to an outside straight" : "4 to an inside straight";
    } else if (p.wilds == 0 && allHigh) {
        t.kind = HoldKind::HighCards;
        t.kindName = count + " high cards";
    } else if (straightLike) {
        t.kind = HoldKind::StraightDraw;
        t.kindName = count + " to a straight";
    } else {
        t.kind = HoldKind::Unrelated;
        t.kindName = "Unrelated cards";
    }
    // Only straight draws are told by their gaps and lowest card.
    const bool straightDraw = t.kind == HoldKind::StraightFlushDraw || t.kind == HoldKind::StraightDraw ||
                              t.kind == HoldKind::OutsideStraight || t.kind == HoldKind::InsideStraight;
    if (!straightDraw) t.gaps = t.lowest = notTold;
    const bool highToldApart = t.kind != HoldKind::SuitedHighCards && t.kind != HoldKind::HighCards &&
                               t.kind != HoldKind::OneHighCard && t.kind != HoldKind::OneCard &&
                               t.kind != HoldKind::NoPayingHand;
    if (!highToldApart) t.highCards = notTold;
}

PatternTraits PatternNames::traitsOf(const HoldPattern& p) const {
    PatternTraits t;
    t.cards = static_cast<std::uint8_t>(p.cardCount());
    t.wilds = p.wilds;
    t.ace = p.naturals[0] != 0;
    if (t.cards == 0) {
        t.kindName = "Nothing: draw five";
        return t;
    }
    if (p.naturalCount() == 0) {
        t.kind = HoldKind::WildCardsOnly;
        t.kindName = deucesAreWild(scorer_.variation()) ? upperFirst(wildCount(scorer_.variation(), p.wilds)) : "Joker";
        const HandRank rank = t.cards == handSize ? madeRank(p) : NullHand;
        if (rank != NullHand && pays_[rank] > 0) {
            t.kind = HoldKind::PayingHand;
            t.kindName = handRankName(rank);
            t.made = rank;
        }
        return t;
    }
    const std::uint32_t distinct = p.distinctRanks();
    // A pair gives fewer ranks than naturals. A joker with a King also counts, as the wild card
    // pairs it, but a joker with King and Queen is a draw.
    const bool ofAKind = distinct < p.naturalCount() || (distinct == 1 && p.wilds > 0);
    if (ofAKind) {
        describeGroup(p, t);
    } else {
        describeDraw(p, t);
    }
    // Wild cards can make a hand that the rank counts do not show: two wild cards with three
    // different naturals pass through describeDraw, yet may rank as three of a kind. When nothing
    // pays, the traits found above stand.
    if (t.cards == handSize) {
        const HandRank rank = madeRank(p);
        if (rank != NullHand && pays_[rank] > 0) {
            // A group's name stays its own; other paying hands take the rank's name.
            if (!ofAKind || t.made != rank) {
                t.kind = HoldKind::PayingHand;
                t.kindName = handRankName(rank);
                // These traits described the draw or group, so they are dropped once the hand
                // takes the rank's name. A group still keeps its kickers, which nameOf then
                // appends to the new name.
                t.highCards = t.gaps = t.lowest = t.highest = notTold;
                if (!ofAKind) t.kickers = notTold;
            }
            t.made = rank;
        }
    }
    return t;
}

std::string PatternNames::nameOf(const HoldPattern& pattern) const {
    const PatternTraits t = traitsOf(pattern);
    const std::string kickers = kickerWords(t.kickers);
    return kickers.empty() ? t.kindName : t.kindName + " " + kickers;
}

}  // namespace zarvik::strategy
