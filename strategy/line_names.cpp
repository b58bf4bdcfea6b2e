// The names of a chart's lines, unique within each section: a category's own name, or a list's kind with what its patterns share.
#include "strategy/line_names.h"

#include <algorithm>
#include <map>
#include <set>

#include "strategy/chart_sections.h"
#include "strategy/wild_words.h"

namespace zarvik::strategy {

namespace {

constexpr std::array<Quality::Trait, 6> sharedTraits = {Quality::Kickers, Quality::HighCards, Quality::Gaps, Quality::Ace,
                                                        Quality::Lowest, Quality::Highest};

// One line's name as it grows: its kind, the qualities it may add, those it has added.
struct Naming {
    std::string kind;
    std::vector<Quality> fixed;      // a category's own
    std::vector<Quality> available;  // a list's, at most one per trait
    std::vector<Quality> added;
    std::optional<Quality> wilds;    // the wild cards all its patterns hold
    bool wildsAdded = false;
    std::string penalty;             // ", with a penalty card" where every entry's conditions say one

    std::string name(std::uint32_t variation) const {
        std::vector<Quality> said = fixed;
        said.insert(said.end(), added.begin(), added.end());
        if (wildsAdded && wilds) said.push_back(*wilds);
        return nameWithQualities(kind, said, variation) + penalty;
    }
    std::optional<Quality> of(Quality::Trait trait) const {
        for (const Quality& q : available) {
            if (q.trait == trait) return q;
        }
        return std::nullopt;
    }
    bool has(Quality::Trait trait) const {
        return std::any_of(added.begin(), added.end(), [&](const Quality& q) { return q.trait == trait; });
    }
};

// The qualities every one of the patterns has, in the order they are said: a value they
// share, else the floor or ceiling that holds them.
std::vector<Quality> sharedQualities(const std::vector<const PatternTraits*>& traits) {
    std::vector<Quality> shared;
    for (const Quality::Trait trait : sharedTraits) {
        if (!toldApartBy(traits.front()->kind, trait) || (trait == Quality::HighCards && traits.front()->highCards == notTold)) continue;
        std::int32_t least = 99, most = -99;
        bool told = true;
        for (const PatternTraits* t : traits) {
            const std::int32_t value = traitValue(*t, trait);
            told = told && value != notTold;
            least = std::min(least, value);
            most = std::max(most, value);
        }
        if (!told) continue;
        if (least == most) {
            shared.push_back({trait, Quality::Equal, static_cast<std::int8_t>(least)});
        } else if (trait == Quality::HighCards && least > 0) {
            shared.push_back({trait, Quality::AtLeast, static_cast<std::int8_t>(least)});
        } else if (trait == Quality::Lowest && least > 2) {
            shared.push_back({trait, Quality::AtLeast, static_cast<std::int8_t>(least)});
        } else if (trait == Quality::Gaps && most < 2) {
            shared.push_back({trait, Quality::AtMost, static_cast<std::int8_t>(most)});
        } else if (trait == Quality::Highest && most < 14) {
            shared.push_back({trait, Quality::AtMost, static_cast<std::int8_t>(most)});
        }
    }
    return shared;
}

std::string penaltyWords(const std::vector<ChartEntry>& entries) {
    bool allWith = true, allWithout = true;
    for (const ChartEntry& e : entries) {
        if (e.conditions.empty()) return {};
        for (const DiscardCondition& c : e.conditions) (c.atLeast ? allWithout : allWith) = false;
    }
    if (allWith) return ", with a penalty card";
    if (allWithout) return ", with no penalty card";
    return ", with penalty cards as listed";
}

}  // namespace

LineNames nameLines(const std::vector<LineToName>& lines, const ChartCategories& categories, const PatternCatalog& catalog,
                    std::uint32_t variation) {
    std::vector<Naming> namings(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Naming& n = namings[l];
        std::int32_t wilds = anyWilds;
        HoldKind kind = HoldKind::Nothing;
        if (lines[l].category) {
            const ChartCategory& c = categories[*lines[l].category];
            kind = categories.traits(c.patterns.front()).kind;
            n.kind = c.kindName;
            n.fixed = c.qualityList;
            wilds = c.wilds;
        } else {
            std::vector<const PatternTraits*> traits;
            for (const ChartEntry& e : lines[l].entries) traits.push_back(&categories.traits(*catalog.find(e.pattern)));
            n.kind = traits.front()->kindName;
            kind = traits.front()->kind;
            n.available = sharedQualities(traits);
            wilds = traits.front()->wilds;
            n.penalty = penaltyWords(lines[l].entries);
        }
        // "Four wild cards" says its wild cards already.
        if (wilds != anyWilds && hasWildCards(variation) && kind != HoldKind::WildCardsOnly) {
            n.wilds = Quality{Quality::Wilds, Quality::Equal, static_cast<std::int8_t>(wilds)};
            // Printed where the section deals other wild cards, it says its own.
            for (std::uint32_t s = 0; s < sectionCount(variation); ++s) {
                if (((lines[l].sections >> s) & 1u) != 0 && sectionWilds(variation, s) != static_cast<std::uint32_t>(wilds)) {
                    n.wildsAdded = true;
                }
            }
        }
    }
    LineNames result;
    while (true) {
        result.names.clear();
        for (const Naming& n : namings) result.names.push_back(n.name(variation));
        std::map<std::pair<std::uint32_t, std::string>, std::vector<std::uint32_t>> bySectionAndName;
        for (std::uint32_t l = 0; l < lines.size(); ++l) {
            for (std::uint32_t s = 0; s < 32; ++s) {
                if (((lines[l].sections >> s) & 1u) != 0) bySectionAndName[{s, result.names[l]}].push_back(l);
            }
        }
        result.clashes.clear();
        bool grew = false;
        for (const auto& [key, clashing] : bySectionAndName) {
            if (clashing.size() < 2) continue;
            // Lines of different wild cards say theirs; else the first trait in the order
            // qualities are said that tells the most of them apart, said by all that have it.
            std::set<std::int32_t> wildCounts;
            for (const std::uint32_t l : clashing) wildCounts.insert(namings[l].wilds ? namings[l].wilds->value : anyWilds);
            if (wildCounts.size() > 1) {
                for (const std::uint32_t l : clashing) {
                    if (namings[l].wilds && !namings[l].wildsAdded) namings[l].wildsAdded = grew = true;
                }
                if (grew) break;
            }
            // Best a trait all of them have and that parts them all; then one that parts them
            // all; then the one that parts most.
            std::optional<Quality::Trait> best;
            std::size_t bestScore = 0;
            for (const Quality::Trait trait : sharedTraits) {
                std::set<std::string> said;
                bool allHave = true;
                for (const std::uint32_t l : clashing) {
                    const auto q = namings[l].of(trait);
                    const bool fresh = q && !namings[l].has(trait);
                    allHave = allHave && fresh;
                    said.insert(fresh ? qualityWords(*q, variation) : std::string());
                }
                if (said.size() < 2) continue;
                const bool partsAll = said.size() == clashing.size();
                const std::size_t score = (partsAll ? 2 * clashing.size() : 0) + (partsAll && allHave ? clashing.size() : 0) + said.size();
                if (score > bestScore) {
                    best = trait;
                    bestScore = score;
                }
            }
            if (!best) {
                for (std::size_t i = 1; i < clashing.size(); ++i) result.clashes.emplace_back(clashing[0], clashing[i]);
                continue;
            }
            for (const std::uint32_t l : clashing) {
                const auto q = namings[l].of(*best);
                if (q && !namings[l].has(*best)) namings[l].added.push_back(*q);
            }
            grew = true;
            break;  // names changed: look at every section afresh
        }
        if (!grew) break;
    }
    std::sort(result.clashes.begin(), result.clashes.end());
    result.clashes.erase(std::unique(result.clashes.begin(), result.clashes.end()), result.clashes.end());
    return result;
}

}  // namespace zarvik::strategy
