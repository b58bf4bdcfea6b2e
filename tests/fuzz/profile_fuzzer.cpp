// Fuzzes the profile text on bytes in memory: any bytes as zarvik.ini, every key the game
// reads, then writes of one key and of all of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile_file.h"
#include "platform/profile_text.h"

namespace {

using zarvik::platform::ProfileText;

struct Key {
    std::string_view section;
    std::string_view key;
};

constexpr Key gameKeys[] = {
    {"Stats", "Wealth"},   {"Prefs", "CardBack"},    {"Prefs", "Sound"},    {"Prefs", "Flip"},
    {"Prefs", "Casino"},   {"Prefs", "Double"},      {"Prefs", "Progressive"}, {"Prefs", "DenomNum"},
    {"Prefs", "GameNum"},  {"Prefs", "BetSize"},
};
constexpr std::size_t keyCount = std::size(gameKeys);

void check(bool holds) {
    if (!holds) __builtin_trap();
}

bool startsWithMark(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ProfileText text = ProfileText::parse(input);

    // Read and written back unchanged, the file comes out byte for byte as it went in.
    check(text.bytes() == input);
    check(text.hasByteOrderMark() == startsWithMark(input));

    std::optional<std::string> before[keyCount];
    for (std::size_t i = 0; i < keyCount; ++i) {
        const auto value = text.value(gameKeys[i].section, gameKeys[i].key);
        if (value) {
            check(value->find('\n') == std::string_view::npos);
            before[i] = std::string(*value);
            // Any text is a number to the game; the sanitizers watch the conversion.
            (void)zarvik::platform::parseProfileInteger(*value);
        }
    }

    // Some of the keys written, as a save writes them: each written key reads its new value
    // from what would go to disk, every other key reads as it did, and the byte-order mark
    // stays in front. Which keys, the input's length picks, so every subset gets its turn.
    const unsigned written = static_cast<unsigned>(size * 0x9E3779B9u >> 22) & ((1u << keyCount) - 1);
    const bool hadMark = text.hasByteOrderMark();
    for (std::size_t i = 0; i < keyCount; ++i) {
        if ((written >> i & 1) != 0) text.set(gameKeys[i].section, gameKeys[i].key, std::to_string(i));
    }
    const std::string once = text.bytes();
    ProfileText reread = ProfileText::parse(once);
    check(reread.hasByteOrderMark() == hadMark);
    for (std::size_t i = 0; i < keyCount; ++i) {
        const auto value = reread.value(gameKeys[i].section, gameKeys[i].key);
        if ((written >> i & 1) != 0) {
            check(value && *value == std::to_string(i));
            // The same save once more changes nothing: no key or section is added twice.
            reread.set(gameKeys[i].section, gameKeys[i].key, std::to_string(i));
        } else {
            check(value.has_value() == before[i].has_value() && (!value || *value == *before[i]));
        }
    }
    check(reread.bytes() == once);
    return 0;
}
