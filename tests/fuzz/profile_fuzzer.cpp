// Fuzzes the profile reader: any bytes as zarvik.ini, every key the game reads, then one write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/program_state.h"
#include "persistence/preferences.h"
#include "platform/profile_file.h"

namespace {

namespace fs = std::filesystem;

// One private configuration folder for the whole run, so no user's file is ever touched.
const fs::path& iniPath() {
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "zarvik-profile-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        setenv("XDG_CONFIG_HOME", pattern.c_str(), 1);
        return fs::path(pattern) / zarvik::preferencesFileName;
    }();
    static const bool removedAtExit = [] {
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(path.parent_path(), ignored);
        });
        return true;
    }();
    (void)removedAtExit;
    return path;
}

struct Key {
    std::string_view section;
    std::string_view key;
};

constexpr Key gameKeys[] = {
    {"Stats", "Wealth"},   {"Prefs", "CardBack"},    {"Prefs", "Sound"},    {"Prefs", "Flip"},
    {"Prefs", "Casino"},   {"Prefs", "Double"},      {"Prefs", "Progressive"}, {"Prefs", "DenomNum"},
    {"Prefs", "GameNum"},  {"Prefs", "BetSize"},
};

void check(bool holds) {
    if (!holds) __builtin_trap();
}

bool isSwitch(std::uint32_t value) { return value == 0 || value == 0xFFFFFFFFu; }

std::string valueOf(const Key& k) {
    return zarvik::platform::getProfileString(k.section, k.key, "<missing>", 4096, zarvik::preferencesFileName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(iniPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // Whatever the file holds, the table comes out usable as indexes and flags.
    zarvik::resetProgramState();
    zarvik::loadPreferences();
    const zarvik::TableState& t = zarvik::state.table;
    check(t.cardBack <= 7 && t.denomination <= 7 && t.variation <= 5 && t.betSize <= 4);
    check(isSwitch(t.soundOn) && isSwitch(t.flipSounds) && isSwitch(t.casinoMode) && isSwitch(t.doubleUp) &&
          isSwitch(t.progressive));

    for (std::size_t cut = 0; cut < 4; ++cut) {
        const std::size_t length =
            zarvik::platform::getProfileString("Stats", "Wealth", "2000", cut, zarvik::preferencesFileName).size();
        check(cut == 0 ? length == 0 : length < cut);
    }

    // Writing one key sets it and leaves every other key reading as it did.
    std::string before[std::size(gameKeys)];
    for (std::size_t i = 0; i < std::size(gameKeys); ++i) before[i] = valueOf(gameKeys[i]);
    check(zarvik::platform::writeProfileString("Prefs", "Sound", "4294967295", zarvik::preferencesFileName));
    for (std::size_t i = 0; i < std::size(gameKeys); ++i) {
        if (gameKeys[i].key == "Sound") {
            check(valueOf(gameKeys[i]) == "4294967295");
        } else {
            check(valueOf(gameKeys[i]) == before[i]);
        }
    }
    return 0;
}
