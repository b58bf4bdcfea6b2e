// The trainer's settings, kept in a section of their own in zarvik.ini, and the tables of
// the choices the Options dialog offers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "strategy/chart_tiers.h"

#include "trainer/bankroll/bankroll_inputs.h"

namespace zarvik::trainer {

struct WarningChoice {
    std::string_view key;    // as kept in the file
    std::string_view label;  // in the Options dialog
    double coins;            // the Strategy check asks about a mistake that costs more than this
};
inline constexpr std::array<WarningChoice, 4> warningChoices = {{
    {"any", "&Any mistake", 0},
    {"0.05", "0.0&5 coin", 0.05},
    {"0.25", "0.&25 coin", 0.25},
    {"1", "&1 coin", 1.0},
}};

struct TextSizeChoice {
    std::string_view key;
    std::string_view label;
    int percent;  // of the desktop's font size
};
inline constexpr std::array<TextSizeChoice, 3> textSizeChoices = {{
    {"small", "&Small", 85},
    {"normal", "&Normal", 100},
    {"large", "&Large", 125},
}};
inline constexpr std::uint32_t normalTextSize = 1;

struct TrainerSettings {
    bool adviceWindow = false;
    bool warnBeforeMistake = false;
    std::uint32_t warning = 0;  // index into warningChoices
    std::uint32_t textSize = normalTextSize;
    bool tiesAsOdds = true;  // equal holds listed as zarvik-odds lists them
    bool recordMistakes = false;
    // The tier of the chart the chart window shows and the advice, the check and the review name.
    strategy::ChartTier chartTier = strategy::ChartTier::Basic;
    BankrollInputs bankroll;  // the bankroll window's, as the player left them
    // Whether the file holds the section; a player who never touches the trainer never gets one.
    bool stored = false;

    // Coins: the Strategy check's threshold (see warnsBeforeDraw).
    double warnAbove() const { return warningChoices[warning].coins; }
    int textPercent() const { return textSizeChoices[textSize].percent; }
};

TrainerSettings loadTrainerSettings();
// Writes every key of the section in one replace of the file; a failed write is ignored.
void saveTrainerSettings(const TrainerSettings& settings);

}  // namespace zarvik::trainer
