// The options of zarvik-odds bankroll, read from the command line with a one-line message for bad input.
#include "tools/odds/bankroll_options.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "strategy/bankroll_report.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

struct OptionForm {
    std::string_view name;
    bool takesValue;
};

// Both bankrollOptionTakesValue and parseBankrollOptions search this one list. A name added here
// also needs its own branch in the parser, or its value is passed over without effect.
constexpr std::array<OptionForm, 6> optionForms = {{
    {"--tier", true},
    {"--plays", true},
    {"--cashback", true},
    {"--bankroll", true},
    {"--hands", true},
    {"--tsv", false},
}};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Digits alone pass: from_chars for an unsigned type takes no sign or leading space, stop must
// reach the end, and overflow comes back as an error. With bounds 1..100, "7" gives 7, while "",
// "+7", "7x" and "101" give nullopt.
std::optional<std::uint64_t> wholeNumber(std::string_view text, std::uint64_t least, std::uint64_t most) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

std::string tierNames() {
    std::string names;
    for (const std::string_view word : playStrategyWords()) names += (names.empty() ? "" : "|") + std::string(word);
    return names;
}

}  // namespace

// An empty result means the argument is not one of this command's options, which differs from
// false, an option that stands alone such as --tsv.
std::optional<bool> bankrollOptionTakesValue(std::string_view arg) {
    for (const OptionForm& form : optionForms) {
        if (form.name == arg) return form.takesValue;
    }
    return std::nullopt;
}

BankrollOptions parseBankrollOptions(const Request& request) {
    BankrollOptions options;
    std::array<bool, optionForms.size()> seen{};
    for (const auto& [name, value] : request.commandOptions) {
        // The search has no end test, so it relies on each kept name being in optionForms, which
        // holds when names were first checked with bankrollOptionTakesValue.
        std::size_t form = 0;
        while (optionForms[form].name != name) ++form;
        if (seen[form]) throw BadInput(std::string(name) + " is given twice", true);
        seen[form] = true;
        if (name == "--tsv") {
            options.tsv = true;
        } else if (name == "--tier") {
            const auto strategy = playStrategyNamed(value);
            if (!strategy) throw BadInput("--tier " + quoted(value) + " is not " + tierNames(), false);
            options.strategy = *strategy;
        } else if (name == "--plays") {
            const auto plays = wholeNumber(value, 1, maxPlays);
            if (!plays) throw BadInput("--plays " + quoted(value) + " is not a number of hands 1.." + std::to_string(maxPlays), false);
            options.plays = static_cast<std::uint32_t>(*plays);
        } else if (name == "--cashback") {
            double percent = -1;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, percent, std::chars_format::fixed);
            // The fixed format stops at an exponent, so "1e1" fails on stop, but it still reads
            // "nan" and "inf". A NaN would pass both range comparisons below, hence the isfinite
            // test.
            const bool read = !value.empty() && error == std::errc{} && stop == end && std::isfinite(percent);
            if (!read || percent < 0 || percent > maxCashback * 100) {
                throw BadInput("--cashback " + quoted(value) + " is not a percentage 0..20", false);
            }
            // A percentage of 0.84 is stored as 0.0084, the unit in which the output adds it to
            // the return fraction.
            options.cashback = percent / 100;
        } else if (name == "--bankroll") {
            options.bankroll = wholeNumber(value, 0, maxBankrollBets);
            if (!options.bankroll) throw BadInput("--bankroll " + quoted(value) + " is not a whole number of bets 0..10^12", false);
        } else if (name == "--hands") {
            const auto deals = wholeNumber(value, 1, maxTripDeals);
            if (!deals) throw BadInput("--hands " + quoted(value) + " is not a number of deals 1..10^9", false);
            // The narrowing loses nothing, because maxTripDeals fits in 32 bits.
            options.tripDeals = static_cast<std::uint32_t>(*deals);
        }
    }
    return options;
}

}  // namespace zarvik::odds
