// The categories a chart may name as a whole line: a kind of hold, a kind narrowed by one or two
// qualities ("3 to a straight flush with no gaps"), and the unions players know ("Two pair or better").
#include "strategy/chart_categories.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "engine/hand_rank.h"
#include "strategy/card_text.h"
#include "strategy/wild_words.h"

namespace zarvik::strategy {

namespace {

}  // namespace

// The qualities each kind is told apart by.
bool toldApartBy(HoldKind kind, Quality::Trait trait) {
    // The Highest case names the kinds left out, while Gaps, Lowest and Ace name the kinds let in.
    // A new HoldKind therefore tells its highest card unless it is added to that list, and tells
    // none of the other three until it is added to theirs.
    switch (trait) {
        case Quality::Kickers:
            return kind == HoldKind::OfAKind;
        case Quality::HighCards:
        case Quality::Wilds:
            return true;  // where the trait is told at all
        case Quality::Highest:
            return kind != HoldKind::Nothing && kind != HoldKind::WildCardsOnly && kind != HoldKind::PayingHand &&
                   kind != HoldKind::OfAKind && kind != HoldKind::JokerWithOneCard;
        case Quality::Gaps:
        case Quality::Lowest:
            return kind == HoldKind::StraightFlushDraw || kind == HoldKind::StraightDraw ||
                   kind == HoldKind::OutsideStraight || kind == HoldKind::InsideStraight;
        case Quality::Ace:
            return kind == HoldKind::StraightFlushDraw || kind == HoldKind::StraightDraw || kind == HoldKind::FlushDraw ||
                   kind == HoldKind::RoyalDraw || kind == HoldKind::HighCards || kind == HoldKind::SuitedHighCards ||
                   kind == HoldKind::OutsideStraight || kind == HoldKind::InsideStraight;
    }
    return false;
}

namespace {

// Kinds whose patterns keep their section: draws hold the wild cards their section deals.
bool madeOrGroup(HoldKind kind) {
    // The constructor gives these kinds a further scope that mixes all counts of wild cards,
    // beside the scope for each count.
    return kind == HoldKind::PayingHand || kind == HoldKind::OfAKind || kind == HoldKind::JokerWithOneCard;
}

// A straight value as a card is written: 2..10, J, Q, K, A.
std::string valueWord(std::int32_t value) {
    // The value indexes the table unchecked, so it must lie in 0..14. The ace stands at both ends,
    // 1 when counted low and 14 when counted high, and 0 gives an empty word.
    constexpr std::array<std::string_view, 15> words = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return std::string(words[static_cast<std::size_t>(value)]);
}

// A card's value as "king high" says it.
std::string highWord(std::int32_t value) {
    constexpr std::array<std::string_view, 15> words = {"", "ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "jack", "queen", "king", "ace"};
    return std::string(words[static_cast<std::size_t>(value)]);
}

std::string countedWords(std::int32_t count, std::string_view one, std::string_view many) {
    // None takes the plural: 0 gives "no gaps", 1 "one gap", 2 "2 gaps".
    if (count == 0) return "no " + std::string(many);
    if (count == 1) return "one " + std::string(one);
    return std::to_string(count) + " " + std::string(many);
}

// The order serves twice: the constructor splits a scope by these traits in turn, and
// nameWithQualities sorts a name's words by it. Highest and Wilds are not split here; wild cards
// are separated by scope instead.
constexpr std::array<Quality::Trait, 5> splitTraits = {Quality::Kickers, Quality::HighCards, Quality::Gaps, Quality::Ace,
                                                       Quality::Lowest};

}  // namespace

std::int32_t traitValue(const PatternTraits& t, Quality::Trait trait) {
    switch (trait) {
        case Quality::Kickers:
            return t.kickers;
        case Quality::HighCards:
            return t.highCards;
        case Quality::Gaps:
            return t.gaps;
        case Quality::Ace:
            // The ace is a plain yes or no in the traits, so whether it is told at all has to come
            // from the kind. Without this a kind that does not tell its ace would seem to say "no
            // ace".
            return toldApartBy(t.kind, Quality::Ace) ? (t.ace ? 1 : 0) : notTold;
        case Quality::Lowest:
            return t.lowest;
        case Quality::Highest:
            return t.highest;
        case Quality::Wilds:
            return t.wilds;
    }
    return notTold;
}

bool qualityHolds(const Quality& q, const PatternTraits& traits) {
    const std::int32_t value = traitValue(traits, q.trait);
    // Tested before any comparison, so that the marker is never taken for a low or high number: a
    // trait that is not told fails even an AtMost or AtLeast test.
    if (value == notTold) return false;
    if (q.test == Quality::AtLeast) return value >= q.value;
    if (q.test == Quality::AtMost) return value <= q.value;
    return value == q.value;
}

// The leading "with " matters to nameWithQualities, which strips it and joins such words with
// "and"; words without it are set after a comma.
std::string qualityWords(const Quality& q, std::uint32_t variation) {
    const std::int32_t v = q.value;
    switch (q.trait) {
        case Quality::Kickers:
            return v == 0 ? "with no kicker" : kickerWords(v);
        case Quality::HighCards:
            if (q.test == Quality::AtLeast) return "with at least " + countedWords(v, "high card", "high cards");
            return "with " + countedWords(v, "high card", "high cards");
        case Quality::Gaps:
            if (q.test == Quality::AtMost) return "with at most " + countedWords(v, "gap", "gaps");
            return "with " + countedWords(v, "gap", "gaps");
        case Quality::Ace:
            return v != 0 ? "with an ace" : "with no ace";
        case Quality::Lowest:
            // Every card at least an ace counted low says nothing: the ace-low ones alone are "ace low".
            if (q.test == Quality::Equal && v == 1) return "ace low";
            // Worded as a floor, which is the only test the constructor makes for Lowest: a value
            // of 5 gives "lowest card 5 or higher".
            return "lowest card " + valueWord(v) + " or higher";
        case Quality::Highest:
            return highWord(v) + (q.test == Quality::AtMost ? " high or lower" : " high");
        case Quality::Wilds:
            return "with " + wildCount(variation, static_cast<std::uint32_t>(v));
    }
    return {};
}

std::string nameWithQualities(std::string_view kindName, std::vector<Quality> qualities, std::uint32_t variation) {
    // Wild cards first, then the order of splitTraits; the words that begin "with" join as one list.
    auto rank = [](Quality::Trait trait) {
        if (trait == Quality::Wilds) return -1;
        // Above every index in splitTraits, so the highest card is named last. A smaller number
        // must stay larger than 4, the index of Lowest.
        if (trait == Quality::Highest) return 99;
        return static_cast<int>(std::find(splitTraits.begin(), splitTraits.end(), trait) - splitTraits.begin());
    };
    // Stable, so two qualities of the same trait keep the order they were passed in.
    std::stable_sort(qualities.begin(), qualities.end(), [&](const Quality& a, const Quality& b) { return rank(a.trait) < rank(b.trait); });
    std::string name(kindName);
    std::vector<std::string> with;
    std::vector<std::string> after;
    for (const Quality& q : qualities) {
        std::string words = qualityWords(q, variation);
        if (words.starts_with("with ")) {
            // Drops the five characters of "with ". For "3 to a straight flush" with no gaps and
            // one high card, the sort puts the high card first, and the loop below gives "3 to a
            // straight flush with one high card and no gaps".
            with.push_back(words.substr(5));
        } else {
            after.push_back(std::move(words));
        }
    }
    for (std::size_t i = 0; i < with.size(); ++i) name += (i == 0 ? " with " : " and ") + with[i];
    for (const std::string& words : after) name += ", " + words;
    return name;
}

// The order of the steps decides the names. Since add drops a set of patterns it already has, the
// first name given to a set wins: whole kinds come first, then one quality, then two, then the
// unions. The vector occurs needs an entry for each catalog id.
ChartCategories::ChartCategories(const PatternCatalog& catalog, const PatternNames& names, const std::vector<bool>& occurs) {
    const std::uint32_t variation = names.variation();
    // Both pays_ and traits_ must be filled before the first call of add, which reads them for
    // every pattern.
    pays_ = names.pays();
    traits_.reserve(catalog.size());
    std::map<std::pair<std::string, std::uint8_t>, std::uint32_t> kinds;
    for (PatternId id = 0; id < catalog.size(); ++id) {
        traits_.push_back(names.traitsOf(catalog.pattern(id)));
        // Numbers each pair of kind name and wild cards from 0 in the order met; a pair seen
        // before keeps its number, as try_emplace then changes nothing. Patterns that do not occur
        // are numbered too, so kindOf_ and traits_ can be indexed by any id.
        const auto [kind, added] = kinds.try_emplace({traits_.back().kindName, traits_.back().wilds}, static_cast<std::uint32_t>(kinds.size()));
        kindOf_.push_back(kind->second);
    }

    // Each kind's patterns, by the wild cards they hold where the variation has any.
    struct Scope {
        std::string kindName;
        std::int8_t wilds;
        bool operator<(const Scope& o) const { return std::tie(kindName, wilds) < std::tie(o.kindName, o.wilds); }
    };
    std::map<Scope, std::vector<PatternId>> scopes;
    std::vector<std::string> kindOrder;  // kinds as the catalog first meets them, for a stable order
    for (PatternId id = 0; id < catalog.size(); ++id) {
        if (!occurs[id]) continue;
        const PatternTraits& t = traits_[id];
        if (std::find(kindOrder.begin(), kindOrder.end(), t.kindName) == kindOrder.end()) kindOrder.push_back(t.kindName);
        // With wild cards in the variation, a draw holding one goes only to the scope for one,
        // while a paying hand holding one goes to that scope and to the mixed one. Without wild
        // cards each pattern goes to the mixed scope alone.
        if (hasWildCards(variation)) scopes[{t.kindName, static_cast<std::int8_t>(t.wilds)}].push_back(id);
        if (!hasWildCards(variation) || madeOrGroup(t.kind)) scopes[{t.kindName, anyWilds}].push_back(id);
    }
    for (const std::string& kind : kindOrder) {
        for (const auto& entry : scopes) {
            // Named, not bound: a lambda below captures them.
            const Scope& scope = entry.first;
            const std::vector<PatternId>& patterns = entry.second;
            // The map sorts scopes by name, so the outer loop over kindOrder is what brings the
            // categories out in catalog order.
            if (scope.kindName != kind) continue;
            add(scope.kindName, {}, scope.kindName, scope.wilds, patterns);
            // The qualities the scope's patterns differ in, each as a value, a floor or a ceiling.
            std::vector<Quality> splits;
            for (const Quality::Trait trait : splitTraits) {
                // The first pattern answers for the whole scope, whose patterns share a kind name.
                // A scope is made only when a pattern is put in it, so there is always a first.
                if (!toldApartBy(traits_[patterns[0]].kind, trait)) continue;
                std::set<std::int32_t> values;
                for (const PatternId id : patterns) values.insert(traitValue(traits_[id], trait));
                // One value splits nothing, and a trait that some pattern does not tell cannot
                // divide the scope cleanly, so both are passed over.
                if (values.size() < 2 || values.count(notTold) != 0) continue;
                for (const std::int32_t v : values) {
                    const auto value = static_cast<std::int8_t>(v);
                    if (trait != Quality::Lowest) splits.push_back({trait, Quality::Equal, value});
                    // Floors are made strictly between the ends: the least value as a floor would
                    // hold every pattern, and the greatest would repeat Equal. High cards of 0, 1,
                    // 2 and 3 give four exact values and the floors 1 and 2.
                    if ((trait == Quality::HighCards || trait == Quality::Lowest) && v > *values.begin() && v < *values.rbegin()) {
                        splits.push_back({trait, Quality::AtLeast, value});
                    }
                    // Lowest has no Equal splits, so its greatest value needs a floor of its own:
                    // values 2, 3 and 4 give "3 or higher" above and "4 or higher" here.
                    if (trait == Quality::Lowest && v == *values.rbegin()) splits.push_back({trait, Quality::AtLeast, value});
                    // A ceiling at the least value would repeat Equal, and one at the greatest
                    // would hold everything: gaps of 0, 1 and 2 give only "at most one gap".
                    if (trait == Quality::Gaps && v > *values.begin() && v < *values.rbegin()) {
                        splits.push_back({trait, Quality::AtMost, value});
                    }
                }
            }
            // A pattern must meet all the qualities. The result may be empty, which add then
            // ignores.
            auto narrowed = [&](std::initializer_list<Quality> qualities) {
                std::vector<PatternId> kept;
                for (const PatternId id : patterns) {
                    if (std::all_of(qualities.begin(), qualities.end(), [&](const Quality& q) { return qualityHolds(q, traits_[id]); })) {
                        kept.push_back(id);
                    }
                }
                return kept;
            };
            for (std::size_t a = 0; a < splits.size(); ++a) {
                add(scope.kindName, {splits[a]}, nameWithQualities(scope.kindName, {splits[a]}, variation), scope.wilds,
                    narrowed({splits[a]}));
            }
            // A separate pass after the single qualities, so that a pair holding the same patterns
            // as one quality alone is dropped in favour of the shorter name.
            for (std::size_t a = 0; a < splits.size(); ++a) {
                for (std::size_t b = a + 1; b < splits.size(); ++b) {
                    // Two tests of one trait give either nothing or the narrower of the two:
                    // exactly 2 with at least 1 is just exactly 2.
                    if (splits[a].trait == splits[b].trait) continue;
                    add(scope.kindName, {splits[a], splits[b]},
                        nameWithQualities(scope.kindName, {splits[a], splits[b]}, variation), scope.wilds,
                        narrowed({splits[a], splits[b]}));
                }
            }
        }
    }

    // Unions: the paying hands from one up ("Three of a kind or better"), and kinds that
    // players group ("4 to a straight", "Pair", "2 high cards").
    std::set<std::int8_t> wildCounts = {anyWilds};
    for (const auto& [scope, patterns] : scopes) wildCounts.insert(scope.wilds);
    for (const std::int8_t wilds : wildCounts) {
        auto inScope = [&](PatternId id) {
            return occurs[id] && (wilds == anyWilds || traits_[id].wilds == wilds);
        };
        for (std::uint32_t rank = 1; rank < handRankCount; ++rank) {
            // "Or better" goes by pay, not by rank: a pattern belongs when its made hand pays at
            // least as much as this one. Ranks that pay nothing start no union.
            const std::uint64_t floor = names.pays()[rank];
            if (floor == 0) continue;
            std::vector<PatternId> patterns;
            std::set<std::string> kinds;
            bool madeHere = false;
            for (PatternId id = 0; id < catalog.size(); ++id) {
                const PatternTraits& t = traits_[id];
                if (!inScope(id) || t.made == NullHand || names.pays()[t.made] < floor) continue;
                patterns.push_back(id);
                kinds.insert(t.kindName);
                madeHere = madeHere || t.made == rank;
            }
            // Some pattern here must make this very rank, or the name would speak of a hand the
            // scope lacks. A single kind needs no union, having been added as a whole already.
            if (madeHere && kinds.size() > 1) {
                const auto before = categories_.size();
                const std::string name = std::string(handRankName(rank)) + " or better";
                add(name, {}, name, wilds, patterns);
                // Only when add really kept the union; otherwise back() would be an earlier
                // category and be marked wrongly.
                if (categories_.size() > before) categories_.back().fromARankUp = true;
            }
        }
        const std::array<std::pair<std::array<std::string_view, 2>, std::string_view>, 3> groups = {{
            {{"4 to an outside straight", "4 to an inside straight"}, "4 to a straight"},
            {{"High pair", "Low pair"}, "Pair"},
            {{"2 suited high cards", "2 unsuited high cards"}, "2 high cards"},
        }};
        for (const auto& [parts, name] : groups) {
            std::vector<PatternId> patterns;
            std::set<std::string_view> kinds;
            for (PatternId id = 0; id < catalog.size(); ++id) {
                const std::string& kind = traits_[id].kindName;
                if (!inScope(id) || (kind != parts[0] && kind != parts[1])) continue;
                patterns.push_back(id);
                kinds.insert(kind == parts[0] ? parts[0] : parts[1]);
            }
            // Both parts must be present, since one alone is already a category under its own
            // name.
            if (kinds.size() == 2) add(std::string(name), {}, std::string(name), wilds, patterns);
        }
    }
    // Must follow the last add, because narrower_ is indexed by category id and sized to the
    // finished list.
    findNarrower();
}

void ChartCategories::findNarrower() {
    narrower_.assign(categories_.size(), {});
    for (CategoryId a = 0; a < categories_.size(); ++a) {
        const std::vector<PatternId>& wide = categories_[a].patterns;
        for (CategoryId b = 0; b < categories_.size(); ++b) {
            const std::vector<PatternId>& narrow = categories_[b].patterns;
            // Cheap refusals before the full comparison. A proper subset is smaller, and in sorted
            // lists its ends lie within those of the wider one. Calling front and back is allowed
            // because add keeps no empty category.
            if (narrow.size() >= wide.size() || narrow.front() < wide.front() || narrow.back() > wide.back()) continue;
            // Needs both lists sorted, as add leaves them. For a wide {2, 5, 9}, a narrow {5, 9}
            // passes and {5, 7} is refused here.
            if (std::includes(wide.begin(), wide.end(), narrow.begin(), narrow.end())) narrower_[a].push_back(b);
        }
    }
}

void ChartCategories::add(std::string kindName, std::vector<Quality> qualities, std::string name, std::int8_t wilds,
                          std::vector<PatternId> patterns) {
    // A kicker kept beside a group is another hold: only a name that says its kickers holds it.
    const bool saysKickers =
        std::any_of(qualities.begin(), qualities.end(), [](const Quality& q) { return q.trait == Quality::Kickers; });
    // So a whole kind or a union holds no pattern with a kicker, and may end up empty even though
    // its scope was not.
    if (!saysKickers) std::erase_if(patterns, [&](PatternId id) { return traits_[id].kickers > 0; });
    if (patterns.empty()) return;
    std::sort(patterns.begin(), patterns.end());
    // One category per set of patterns, and per name and wild cards.
    for (const ChartCategory& c : categories_) {
        // Patterns are compared after sorting, so equal sets match whatever order they came in.
        // The same name may stand more than once with different wild cards.
        if (c.patterns == patterns || (c.name == name && c.wilds == wilds)) return;
    }
    // A mix that holds one count of wild cards only is that count's category.
    if (wilds == anyWilds) {
        const std::uint8_t first = traits_[patterns[0]].wilds;
        if (std::all_of(patterns.begin(), patterns.end(), [&](PatternId id) { return traits_[id].wilds == first; })) {
            // From here the category is filed under that count, so find must be asked with the
            // count and not with anyWilds.
            wilds = static_cast<std::int8_t>(first);
        }
    }
    // The start is the largest 64-bit value, so the first pattern always replaces it. One pattern
    // with no made hand brings the result to 0: pays of 4 and 3 give 3, and an unmade hand beside
    // them gives 0.
    std::uint64_t leastPay = ~std::uint64_t{0};
    for (const PatternId id : patterns) leastPay = std::min(leastPay, traits_[id].made == NullHand ? 0 : pays_[traits_[id].made]);
    const auto count = static_cast<std::uint32_t>(qualities.size());
    // The count and the least pay are worked out beforehand because the vectors are moved away
    // here. The closing false is changed by the constructor alone, for the "or better" unions.
    categories_.push_back(ChartCategory{std::move(name), std::move(kindName), std::move(qualities), wilds, count,
                                        std::move(patterns), leastPay, false});
}

std::optional<CategoryId> ChartCategories::find(std::string_view name, std::int8_t wilds) const {
    // Both the name and the wild cards must match exactly, letter case included.
    for (CategoryId id = 0; id < categories_.size(); ++id) {
        if (categories_[id].name == name && categories_[id].wilds == wilds) return id;
    }
    return std::nullopt;
}

bool ChartCategories::contains(CategoryId id, PatternId pattern) const {
    const std::vector<PatternId>& patterns = categories_[id].patterns;
    // Relies on the sorted order left by add. The id is not checked, so it must be one of this
    // object's own categories.
    return std::binary_search(patterns.begin(), patterns.end(), pattern);
}

}  // namespace zarvik::strategy
