// The options, the bet and the wealth kept across runs in the profile file "zarvik.ini".
#include "persistence/preferences.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/machines.h"
#include "engine/program_state.h"
#include "platform/profile_file.h"

namespace zarvik {

namespace {

constexpr std::string_view statsSection = "Stats";
constexpr std::string_view wealthKey = "Wealth";
constexpr std::string_view defaultWealth = "2000";
// Room for any 32-bit value written with its sign, so a ten-digit wealth reads back whole.
constexpr std::size_t wealthTextSize = 13;

constexpr std::string_view prefsSection = "Prefs";

enum class Kind {
    Switch,  // 0 or all ones
    Number,  // 0..highest; above that the default
};

struct IntegerKey {
    std::string_view key;
    std::uint32_t TableState::*field;
    std::uint32_t defaultValue;
    Kind kind;
    std::uint32_t highest;
};

// The "Prefs" keys in the order they are read and written.
constexpr std::array<IntegerKey, 9> prefsKeys = {{
    {"CardBack", &TableState::cardBack, 0, Kind::Number, 7},
    {"Sound", &TableState::soundOn, switchOn, Kind::Switch, 0},
    {"Flip", &TableState::flipSounds, 0, Kind::Switch, 0},
    {"Casino", &TableState::casinoMode, 0, Kind::Switch, 0},
    {"Double", &TableState::doubleUp, 0, Kind::Switch, 0},
    {"Progressive", &TableState::progressive, 0, Kind::Switch, 0},
    {"DenomNum", &TableState::denomination, 2, Kind::Number, denominationCount - 1},
    {"GameNum", &TableState::variation, JacksOrBetter, Kind::Number, variationCount - 1},
    {"BetSize", &TableState::betSize, 0, Kind::Number, maxCoins - 1},
}};

// A hand-edited value must not become an index out of its table or a switch that is neither off nor on.
std::uint32_t sanitised(const IntegerKey& entry, std::uint32_t value) {
    if (entry.kind == Kind::Switch) return value != 0 ? switchOn : 0u;
    return value <= entry.highest ? value : entry.defaultValue;
}

}  // namespace

std::uint32_t storedWealth() {
    const std::string wealth =
        platform::getProfileString(statsSection, wealthKey, defaultWealth, wealthTextSize, preferencesFileName);
    return platform::parseProfileInteger(wealth);
}

bool saveWealth(std::uint32_t wealth) {
    return platform::writeProfileString(statsSection, wealthKey, std::to_string(wealth), preferencesFileName);
}

void loadPreferences() {
    TableState& table = state.table;
    table.wealth = storedWealth();
    for (const IntegerKey& entry : prefsKeys) {
        const std::uint32_t value = platform::getProfileInt(prefsSection, entry.key, entry.defaultValue, preferencesFileName);
        table.*entry.field = sanitised(entry, value);
    }
}

bool savePreferences() {
    const TableState& table = state.table;
    // Every key in its order, in one replace of the file: a crash mid-save leaves the old
    // preferences or the new ones, never a file with some keys missing or of two saves.
    std::array<std::string, 1 + prefsKeys.size()> values;
    std::array<platform::ProfileEntry, 1 + prefsKeys.size()> entries;
    values[0] = std::to_string(table.wealth);
    entries[0] = {statsSection, wealthKey, values[0]};
    for (std::size_t i = 0; i < prefsKeys.size(); ++i) {
        values[i + 1] = std::to_string(table.*prefsKeys[i].field);
        entries[i + 1] = {prefsSection, prefsKeys[i].key, values[i + 1]};
    }
    return platform::writeProfileStrings(entries, preferencesFileName);
}

}  // namespace zarvik
