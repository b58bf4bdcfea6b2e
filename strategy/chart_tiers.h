// The four tiers of strategy charts, from Beginner to Advanced: what each lets a line say, and how many lines it allows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zarvik::strategy {

enum class ChartTier : std::uint8_t { Beginner, Recreational, Basic, Advanced };
inline constexpr std::uint32_t tierCount = 4;

struct TierRules {
    ChartTier tier;
    std::string_view word;   // as the command line takes it: "beginner"
    std::string_view title;  // "Beginner"
    std::uint32_t maxLines;  // as printed, each line once in every section it is in; draw five included
    std::uint32_t maxListed; // patterns a line may list; 0: every line names a whole category
    bool conditions;         // whether a pattern may carry discard conditions
    // The least a line must save, in parts of the bet: a line worth less is not printed.
    double linePrice;
};

inline constexpr std::array<TierRules, tierCount> tierRules = {{
    {ChartTier::Beginner, "beginner", "Beginner", 27, 0, false, 10e-5},
    {ChartTier::Recreational, "recreational", "Recreational", 35, 6, false, 1.5e-5},
    {ChartTier::Basic, "basic", "Basic", 60, 6, false, 1e-6},
    {ChartTier::Advanced, "advanced", "Advanced", 60, 6, true, 5e-7},
}};

inline const TierRules& rulesOf(ChartTier tier) { return tierRules[static_cast<std::uint32_t>(tier)]; }
std::optional<ChartTier> parseTier(std::string_view word);

}  // namespace zarvik::strategy
