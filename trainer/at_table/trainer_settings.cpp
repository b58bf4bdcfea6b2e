// Reads and writes the [Trainer] keys; an unknown choice in the file reads as its default.
#include "trainer/at_table/trainer_settings.h"

#include <string>

#include "persistence/preferences.h"
#include "platform/profile_file.h"

namespace zarvik::trainer {

namespace {

constexpr std::string_view section = "Trainer";
constexpr std::string_view adviceKey = "AdviceWindow";
constexpr std::string_view warnKey = "Warn";
constexpr std::string_view warnAboveKey = "WarnAbove";
constexpr std::string_view textSizeKey = "TextSize";
constexpr std::string_view tiesKey = "TiesAsOdds";
constexpr std::string_view recordKey = "RecordMistakes";
constexpr std::array<std::string_view, 6> keys = {adviceKey, warnKey, warnAboveKey, textSizeKey, tiesKey, recordKey};
constexpr std::size_t valueSize = 16;

std::string read(std::string_view key) {
    return platform::getProfileString(section, key, "", valueSize, preferencesFileName);
}

bool flag(std::string_view key, bool byDefault) {
    const std::string text = read(key);
    return text.empty() ? byDefault : platform::parseProfileInteger(text) != 0;
}

// The index of the choice kept under `key`; the default for a missing or unknown one.
template <typename Choices>
std::uint32_t choice(std::string_view key, const Choices& choices, std::uint32_t byDefault) {
    const std::string text = read(key);
    for (std::uint32_t i = 0; i < choices.size(); ++i)
        if (choices[i].key == text) return i;
    return byDefault;
}

}  // namespace

TrainerSettings loadTrainerSettings() {
    TrainerSettings settings;
    settings.adviceWindow = flag(adviceKey, false);
    settings.warnBeforeMistake = flag(warnKey, false);
    settings.warning = choice(warnAboveKey, warningChoices, 0);
    settings.textSize = choice(textSizeKey, textSizeChoices, normalTextSize);
    settings.tiesAsOdds = flag(tiesKey, true);
    settings.recordMistakes = flag(recordKey, false);
    for (std::string_view key : keys) settings.stored = settings.stored || !read(key).empty();
    return settings;
}

void saveTrainerSettings(const TrainerSettings& s) {
    const std::array<platform::ProfileEntry, keys.size()> entries = {{
        {section, adviceKey, s.adviceWindow ? "1" : "0"},
        {section, warnKey, s.warnBeforeMistake ? "1" : "0"},
        {section, warnAboveKey, warningChoices[s.warning].key},
        {section, textSizeKey, textSizeChoices[s.textSize].key},
        {section, tiesKey, s.tiesAsOdds ? "1" : "0"},
        {section, recordKey, s.recordMistakes ? "1" : "0"},
    }};
    platform::writeProfileStrings(entries, preferencesFileName);
}

}  // namespace zarvik::trainer
