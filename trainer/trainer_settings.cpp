// The trainer's settings, kept in a section of their own in zarvik.ini.
#include "trainer/trainer_settings.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "persistence/preferences.h"
#include "platform/profile_file.h"

namespace zarvik::trainer {

namespace {

// Keeps the trainer's two switches and its window position as text entries in one section of the
// preferences file. Loading and saving share the key names below, so a key changed here loses the
// values already stored under the old one. Loading takes a missing switch as off and a position
// only when both coordinates read as whole numbers. Saving writes the coordinates only when a
// position is known.
constexpr std::string_view section = "Trainer";
constexpr std::string_view adviceKey = "AdviceWindow";
constexpr std::string_view warnKey = "Warn";
constexpr std::string_view windowXKey = "WindowX";
constexpr std::string_view windowYKey = "WindowY";
// Room for any 32-bit coordinate: "-2147483648" takes 11 characters.
constexpr std::size_t numberTextSize = 16;

// The whole text must be one number in the range of int: "-40" gives -40, while "12px", an
// overflowing number or a missing entry gives no value rather than 0.
std::optional<int> readCoordinate(std::string_view key) {
    const std::string text = platform::getProfileString(section, key, "", numberTextSize, preferencesFileName);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool present(std::string_view key) {
    return !platform::getProfileString(section, key, "", numberTextSize, preferencesFileName).empty();
}

}  // namespace

TrainerSettings loadTrainerSettings() {
    TrainerSettings settings;
    settings.adviceWindow = platform::getProfileInt(section, adviceKey, 0, preferencesFileName) != 0;
    settings.warnBeforeMistake = platform::getProfileInt(section, warnKey, 0, preferencesFileName) != 0;
    const auto x = readCoordinate(windowXKey), y = readCoordinate(windowYKey);
    if (x && y) settings.windowPosition = platform::ScreenPoint{*x, *y};
    // Looks for text, not for a value, so a switch stored as "0" counts as present.
    settings.stored = present(adviceKey) || present(warnKey) || present(windowXKey) || present(windowYKey);
    return settings;
}

void saveTrainerSettings(const TrainerSettings& settings) {
    std::array<std::string, 4> values = {settings.adviceWindow ? "1" : "0", settings.warnBeforeMistake ? "1" : "0",
                                         "", ""};
    // The two coordinates stand last in `entries`, so a count of 2 leaves them out of the write.
    std::size_t count = 2;
    if (settings.windowPosition) {
        values[2] = std::to_string(settings.windowPosition->x);
        values[3] = std::to_string(settings.windowPosition->y);
        count = 4;
    }
    const std::array<platform::ProfileEntry, 4> entries = {{{section, adviceKey, values[0]},
                                                            {section, warnKey, values[1]},
                                                            {section, windowXKey, values[2]},
                                                            {section, windowYKey, values[3]}}};
    platform::writeProfileStrings(std::span(entries).first(count), preferencesFileName);
}

}  // namespace zarvik::trainer
