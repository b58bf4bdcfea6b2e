// The categories a chart may name as a whole line: a kind of hold, a kind narrowed by one or two
// qualities ("3 to a straight flush with no gaps"), and the unions players know ("Two pair or better").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "strategy/pattern_catalog.h"
#include "strategy/pattern_names.h"

namespace zarvik::strategy {

using CategoryId = std::uint32_t;
inline constexpr std::int8_t anyWilds = -1;

// One quality that narrows a kind: a value, a floor or a ceiling.
struct Quality {
    enum Trait : std::uint8_t { Kickers, HighCards, Gaps, Ace, Lowest, Highest, Wilds };
    enum Test : std::uint8_t { Equal, AtLeast, AtMost };
    Trait trait = Kickers;
    Test test = Equal;
    std::int8_t value = 0;

    friend bool operator==(const Quality&, const Quality&) = default;
};

// Whether patterns of the kind are told apart by the trait at all.
bool toldApartBy(HoldKind kind, Quality::Trait trait);
// The trait's value for a pattern, notTold where it does not apply.
std::int32_t traitValue(const PatternTraits& traits, Quality::Trait trait);
bool qualityHolds(const Quality& quality, const PatternTraits& traits);
// "with no gaps", "with at least 2 high cards", "lowest card 5 or higher", "king high", "with one deuce".
std::string qualityWords(const Quality& quality, std::uint32_t variation);
// A kind's name with qualities, each written once, in the one order they are always said in.
std::string nameWithQualities(std::string_view kindName, std::vector<Quality> qualities, std::uint32_t variation);

struct ChartCategory {
    std::string name;                 // without the wild cards its section implies
    std::string kindName;             // the kind, or the union's name
    std::vector<Quality> qualityList; // what narrows the kind; the name says them all
    std::int8_t wilds = anyWilds;     // the wild cards every pattern of it holds, or anyWilds
    std::uint32_t qualities = 0;      // how many qualities narrow its kind; 0 for a kind or a union
    std::vector<PatternId> patterns;  // ascending, only patterns some deal holds
    // Where every pattern pays as it stands: the least such pay, and whether it is a union
    // of paying hands from one rank up ("Flush or better").
    std::uint64_t leastPay = 0;
    bool fromARankUp = false;
};

// Every category of a variation at its pays, over the patterns some deal holds; no two of
// them have the same patterns. Immutable once built.
class ChartCategories {
public:
    // `occurs`: by catalog pattern, whether any deal holds it.
    ChartCategories(const PatternCatalog& catalog, const PatternNames& names, const std::vector<bool>& occurs);

    std::uint32_t size() const { return static_cast<std::uint32_t>(categories_.size()); }
    const ChartCategory& operator[](CategoryId id) const { return categories_[id]; }
    const std::vector<ChartCategory>& all() const { return categories_; }
    const PatternTraits& traits(PatternId id) const { return traits_[id]; }
    // A number per kind and count of wild cards: the patterns a list line may hold together.
    std::uint32_t kindOf(PatternId id) const { return kindOf_[id]; }
    // The category of that name holding that many wild cards (anyWilds for a mix), if any.
    std::optional<CategoryId> find(std::string_view name, std::int8_t wilds) const;
    bool contains(CategoryId id, PatternId pattern) const;
    // The categories whose patterns are some of this one's, not all.
    const std::vector<CategoryId>& narrower(CategoryId id) const { return narrower_[id]; }

private:
    void findNarrower();
    void add(std::string kindName, std::vector<Quality> qualities, std::string name, std::int8_t wilds,
             std::vector<PatternId> patterns);

    std::vector<PatternTraits> traits_;  // by catalog pattern
    std::vector<std::uint32_t> kindOf_;  // by catalog pattern
    PayAmounts pays_{};
    std::vector<ChartCategory> categories_;
    std::vector<std::vector<CategoryId>> narrower_;
};

}  // namespace zarvik::strategy
