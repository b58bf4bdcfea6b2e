// Reads and writes the [Trainer] keys; an unknown choice or a number out of range in the file
// reads as its default.
#include "trainer/at_table/trainer_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

#include "persistence/preferences.h"
#include "platform/profile_file.h"

namespace zarvik::trainer {

namespace {

// Turns the ini section into a TrainerSettings and back. Loading reads each key as text and passes
// it through a helper for its kind, which falls back to the default by itself, so one bad value
// does not cost the others. Saving writes the whole set of keys at once. Choices are kept as words
// and not as positions, so the tables of choices can be reordered without changing what an
// existing file means.
constexpr std::string_view section = "Trainer";
constexpr std::string_view adviceKey = "AdviceWindow";
constexpr std::string_view warnKey = "Warn";
constexpr std::string_view warnAboveKey = "WarnAbove";
constexpr std::string_view textSizeKey = "TextSize";
constexpr std::string_view tiesKey = "TiesAsOdds";
constexpr std::string_view recordKey = "RecordMistakes";
constexpr std::string_view tierKey = "ChartTier";
constexpr std::string_view bankrollKey = "Bankroll";
constexpr std::string_view tripKey = "TripDeals";
constexpr std::string_view cashbackKey = "Cashback";
constexpr std::string_view playsKey = "HandsPerDeal";
constexpr std::string_view strategyKey = "BankrollStrategy";
// Loading goes through this list to see whether the section exists, and saving takes the size of
// its entries from it. A new key belongs here and among the entries in saveTrainerSettings.
constexpr std::array<std::string_view, 12> keys = {adviceKey,   warnKey, warnAboveKey, textSizeKey, tiesKey,  recordKey,
                                                   tierKey,     bankrollKey, tripKey, cashbackKey, playsKey, strategyKey};
// The longest sum of money written, "10000000.00", takes eleven characters.
constexpr std::size_t valueSize = 16;

std::string read(std::string_view key) {
    return platform::getProfileString(section, key, "", valueSize, preferencesFileName);
}

// Only an empty value takes the default; a present one is true when its integer is not 0, so "0"
// turns off even a flag that is on by default.
bool flag(std::string_view key, bool byDefault) {
    const std::string text = read(key);
    return text.empty() ? byDefault : platform::parseProfileInteger(text) != 0;
}

// The index of the choice kept under `key`; the default for a missing or unknown one.
template <typename Choices>
std::uint32_t choice(std::string_view key, const Choices& choices, std::uint32_t byDefault) {
    // The match is exact, case included: "large" gives 2 among the text sizes, while "Large" gives
    // the default.
    const std::string text = read(key);
    for (std::uint32_t i = 0; i < choices.size(); ++i)
        if (choices[i].key == text) return i;
    return byDefault;
}

// A number written as the file keeps it, "1000.00"; none when it is no number within [low, high].
std::optional<double> number(std::string_view key, double low, double high) {
    const std::string text = read(key);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // All of the text must be used up, so "1000 dollars" is refused, and so is an empty value. The
    // range is tested as a negated "within" because "nan" parses as a number but fails both
    // comparisons.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) return std::nullopt;
    return value;
}

// Starts from the defaults and replaces an input only when its key holds an acceptable value.
BankrollInputs bankrollInputs() {
    BankrollInputs inputs;
    // The file holds dollars and the inputs cents. Rounding matters: 19.99 times 100 comes out
    // just under 1999 in floating point, and a plain cast would lose a cent.
    if (const auto dollars = number(bankrollKey, 0, static_cast<double>(maxBankrollCents) / 100))
        inputs.bankrollCents = static_cast<std::uint64_t>(std::llround(*dollars * 100));
    // A fraction is refused rather than rounded: "2.5" leaves the trip at its default of 5000
    // deals.
    if (const auto deals = number(tripKey, 1, maxTripDeals); deals && *deals == std::floor(*deals))
        inputs.tripDeals = static_cast<std::uint32_t>(*deals);
    if (const auto percent = number(cashbackKey, 0, maxCashbackPercent)) inputs.cashbackPercent = *percent;
    // Being in range is not enough; the number must be one of the choices the window offers, or it
    // could not be shown as chosen there.
    if (const auto plays = number(playsKey, 1, strategy::maxPlays);
        plays && std::find(strategy::commonPlays.begin(), strategy::commonPlays.end(), *plays) != strategy::commonPlays.end())
        inputs.plays = static_cast<std::uint32_t>(*plays);
    if (const auto played = strategy::playStrategyNamed(read(strategyKey)))
        inputs.strategy = *played;
    return inputs;
}

// Whole units and hundredths, as the file keeps money and percentages: "1000.00".
std::string hundredthsText(std::uint64_t hundredths) {
    // The hundredths are padded to two digits: 5 becomes "0.05", where unpadded it would read back
    // as 0.5. Being made from integers, the text has a point in any locale, as number() expects.
    const std::string part = std::to_string(hundredths % 100);
    return std::to_string(hundredths / 100) + "." + std::string(2 - part.size(), '0') + part;
}
// The cast to unsigned needs a value that is not negative; 0.25 percent becomes 25 and then
// "0.25".
std::string hundredthsText(double value) { return hundredthsText(static_cast<std::uint64_t>(std::llround(value * 100))); }

}  // namespace

TrainerSettings loadTrainerSettings() {
    TrainerSettings settings;
    settings.adviceWindow = flag(adviceKey, false);
    settings.warnBeforeMistake = flag(warnKey, false);
    settings.warning = choice(warnAboveKey, warningChoices, 0);
    settings.textSize = choice(textSizeKey, textSizeChoices, normalTextSize);
    settings.tiesAsOdds = flag(tiesKey, true);
    settings.recordMistakes = flag(recordKey, false);
    settings.chartTier = strategy::parseTier(read(tierKey)).value_or(strategy::ChartTier::Basic);
    settings.bankroll = bankrollInputs();
    // Any text under any key counts, even a value that was refused above and read as its default.
    for (std::string_view key : keys) settings.stored = settings.stored || !read(key).empty();
    return settings;
}

// The warning and text size are used as indexes without a check, so they must lie within their
// tables. The stored flag is not written, since loading works it out from the keys.
void saveTrainerSettings(const TrainerSettings& s) {
    // The entries only look at their values, which must outlive them.
    const std::string bankroll = hundredthsText(s.bankroll.bankrollCents), trip = std::to_string(s.bankroll.tripDeals),
                      cashback = hundredthsText(s.bankroll.cashbackPercent), plays = std::to_string(s.bankroll.plays);
    const std::array<platform::ProfileEntry, keys.size()> entries = {{
        {section, adviceKey, s.adviceWindow ? "1" : "0"},
        {section, warnKey, s.warnBeforeMistake ? "1" : "0"},
        {section, warnAboveKey, warningChoices[s.warning].key},
        {section, textSizeKey, textSizeChoices[s.textSize].key},
        {section, tiesKey, s.tiesAsOdds ? "1" : "0"},
        {section, recordKey, s.recordMistakes ? "1" : "0"},
        {section, tierKey, strategy::rulesOf(s.chartTier).word},
        {section, bankrollKey, bankroll},
        {section, tripKey, trip},
        {section, cashbackKey, cashback},
        {section, playsKey, plays},
        {section, strategyKey, strategy::nameOf(s.bankroll.strategy)},
    }};
    platform::writeProfileStrings(entries, preferencesFileName);
}

}  // namespace zarvik::trainer
