// The zarvik-odds command line read into a request, with a one-line message for bad input.
#include "tools/odds/request.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

#include "engine/progressive.h"
#include "strategy/card_text.h"
#include "strategy/worker_threads.h"
#include "tools/odds/bankroll_options.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole text must be decimal digits: an empty text, a sign, a space, trailing characters or a
// value past 64 bits all give nullopt. Leading zeros pass, so "007" is 7. Callers check their own
// range.
std::optional<std::uint64_t> parseNumber(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

std::uint32_t parseVariation(std::string_view text) {
    const auto value = parseNumber(text);
    // The range is checked on the 64-bit value, before the cast, so a huge number cannot wrap
    // round to a valid variation. Later code indexes `variations` with the result unchecked.
    if (!value || *value >= variationCount) throw BadInput("the variation " + quoted(text) + " is not 0..5", false);
    return static_cast<std::uint32_t>(*value);
}

}  // namespace

// The caller must pass at least five texts, as the count is not checked here. The cards keep the
// order given, and the first bad one in that order is the one reported.
std::array<CardCode, handSize> parseCards(std::span<const std::string_view> texts, std::uint32_t variation) {
    std::array<CardCode, handSize> cards{};
    for (std::size_t i = 0; i < handSize; ++i) {
        const auto card = parseCard(texts[i]);
        if (!card) {
            throw BadInput(quoted(texts[i]) + " is not a card (ranks A 2-9 T J Q K, suits s h c d, JK the joker)",
                           false);
        }
        // Card codes run from 0, so a code at or past the deck's size is a card this variation
        // does not deal.
        if (*card >= variations[variation].deckSize) {
            throw BadInput("there is no joker in the deck of variation " + std::to_string(variation), false);
        }
        // Only the i cards already stored are searched. The rest of the array is still zero, and
        // searching it too would take a card with code 0 for a repeat.
        if (std::find(cards.begin(), cards.begin() + i, *card) != cards.begin() + i) {
            throw BadInput("the card " + quoted(texts[i]) + " is given twice", false);
        }
        cards[i] = *card;
    }
    return cards;
}

namespace {

// Fourteen whole numbers, each times the coins within 32 bits; ranks the variation never
// scores must pay 0, since its evaluator would silently never pay them.
PerCoinPays parsePays(std::string_view text, std::uint32_t variation, std::uint32_t coins) {
    // Splitting keeps empty fields: "1,,2" gives three, the middle one empty, and an empty text
    // gives one. A missing pay therefore fails the number check below instead of shifting the
    // later pays down a rank.
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (fields.size() != handRankCount) {
        throw BadInput("--pays needs " + std::to_string(handRankCount) + " pays, P0 (Null hand) to P13 (Five wilds), got " +
                           std::to_string(fields.size()),
                       false);
    }
    PerCoinPays pays{};
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
        const std::string_view field = fields[rank];
        const std::string name = "--pays P" + std::to_string(rank) + " (" + std::string(handRankName(rank)) + ")";
        if (field.starts_with('-')) throw BadInput(name + " " + quoted(field) + " is negative", false);
        std::uint64_t value = 0;
        const char* end = field.data() + field.size();
        const auto [stop, error] = std::from_chars(field.data(), end, value);
        const bool digits = !field.empty() && stop == end;
        // On overflow from_chars leaves `value` at 0, which would pass as a valid pay. The largest
        // value takes its place so that the 32-bit check rejects it with the fitting message.
        // Digits followed by anything else, however many, still count as no whole number.
        if (error == std::errc::result_out_of_range && digits) {
            value = std::numeric_limits<std::uint64_t>::max();  // too large: said so just below
        } else if (error != std::errc{} || !digits) {
            throw BadInput(name + " " + quoted(field) + " is not a whole number", false);
        }
        // Dividing the limit avoids a product that could itself overflow. At 5 coins the largest
        // pay is 858993459, as five times that is exactly 4294967295. `coins` must not be 0, which
        // parseRequest ensures before calling.
        if (value > std::numeric_limits<std::uint32_t>::max() / coins) {
            throw BadInput(name + " " + quoted(field) + " times " + std::to_string(coins) + (coins == 1 ? " coin" : " coins") +
                               " is above 32 bits (4294967295)",
                           false);
        }
        // The Null hand is exempt, so P0 may be nonzero in any variation.
        if (value != 0 && rank != NullHand && !variationPays(variation, rank)) {
            throw BadInput(name + " must be 0: " + std::string(variations[variation].name) + " never scores it", false);
        }
        pays[rank] = static_cast<std::uint32_t>(value);
    }
    return pays;
}

}  // namespace

std::string machineText(const Request& request) {
    std::string text(variations[request.variation].name);
    text += request.pays ? " with the pays given, " : ", ";
    text += std::to_string(request.coins);
    text += request.coins == 1 ? " coin bet" : " coins bet";
    if (request.meter != 0) text += ", meter " + std::to_string(request.meter);
    return text;
}

// Runs in two passes: the loop gathers positionals and option texts, then the values are checked
// in a fixed order, so options may come in any order on the command line. The request keeps string
// views into `args`, which must outlive it.
Request parseRequest(std::span<const std::string> args) {
    if (args.empty()) throw BadInput("no command given", true);
    Request request;
    request.command = args[0];
    const bool strategy = request.command == "strategy";
    const bool bankroll = request.command == "bankroll";
    const bool analyses = request.command == "return" || request.command == "hold" || strategy || bankroll;
    // `hold` is left out here but not in `analyses`: it takes --coins, --meter and --pays, but not
    // --threads.
    const bool wholeGame = request.command == "return" || strategy || bankroll;
    std::size_t positionalCount = 0;
    if (request.command == "counts" || wholeGame) {
        positionalCount = 1;
    } else if (request.command == "hold") {
        positionalCount = 1 + handSize;
    } else {
        throw BadInput("unknown command " + quoted(request.command), true);
    }

    std::vector<std::string_view> positional;
    std::optional<std::string_view> coinsText;
    std::optional<std::string_view> meterText;
    std::optional<std::string_view> paysText;
    std::optional<std::string_view> threadsText;
    std::optional<std::string_view> exceptionsText;
    std::optional<std::string_view> tierText;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // Only a leading "--" marks an option, so "-" or "-5" is a positional. An option's value
        // is consumed along with it and may begin with anything, which lets --deals take "-".
        if (!arg.starts_with("--")) {
            positional.push_back(arg);
            continue;
        }
        if ((arg == "--patterns" || arg == "--words") && strategy) {
            bool& flag = arg == "--patterns" ? request.patterns : request.words;
            if (flag) throw BadInput(std::string(arg) + " is given twice", true);
            flag = true;
            continue;
        }
        // Bankroll's own options are tried before the shared ones. An empty optional means the
        // option is not one of them; otherwise the bool tells whether a value follows. They are
        // stored in the order given, repeats included, with an empty view for those without a
        // value.
        if (const auto takesValue = bankroll ? bankrollOptionTakesValue(arg) : std::nullopt) {
            if (*takesValue && i + 1 == args.size()) throw BadInput(std::string(arg) + " needs a value", true);
            request.commandOptions.emplace_back(arg, *takesValue ? std::string_view(args[++i]) : std::string_view());
            continue;
        }
        // An option the command does not take leaves the slot null, so --threads with `hold` is
        // reported as unknown, just like a misspelt one.
        std::optional<std::string_view>* slot = nullptr;
        if (arg == "--coins" && analyses) slot = &coinsText;
        if (arg == "--meter" && analyses) slot = &meterText;
        if (arg == "--pays" && analyses) slot = &paysText;
        if (arg == "--threads" && wholeGame) slot = &threadsText;
        if (arg == "--exceptions" && strategy) slot = &exceptionsText;
        if (arg == "--tier" && strategy) slot = &tierText;
        if (arg == "--deals" && strategy) slot = &request.dealsFrom;
        if (slot == nullptr) throw BadInput("unknown option " + quoted(arg) + " for " + args[0], true);
        if (*slot) throw BadInput(std::string(arg) + " is given twice", true);
        if (i + 1 == args.size()) throw BadInput(std::string(arg) + " needs a value", true);
        *slot = std::string_view(args[++i]);
    }
    if (positional.empty()) throw BadInput("no variation given", true);
    request.variation = parseVariation(positional[0]);
    // The variation is one of the positionals, hence the minus one: "hold 0" with four cards
    // reports 4.
    if (request.command == "hold" && positional.size() != positionalCount) {
        throw BadInput("hold needs exactly 5 cards, got " + std::to_string(positional.size() - 1), true);
    }
    // For the other commands one positional is expected and at least one is present, so a mismatch
    // here means too many.
    if (positional.size() != positionalCount) throw BadInput("unexpected argument " + quoted(positional.back()), true);

    if (coinsText) {
        const auto coins = parseNumber(*coinsText);
        if (!coins || *coins < 1 || *coins > maxCoins) throw BadInput("--coins " + quoted(*coinsText) + " is not 1..5", false);
        request.coins = static_cast<std::uint32_t>(*coins);
    }
    if (meterText) {
        const auto meter = parseNumber(*meterText);
        if (!meter || *meter > std::numeric_limits<std::uint32_t>::max()) {
            throw BadInput("--meter " + quoted(*meterText) + " is not a whole number of coins 0..4294967295", false);
        }
        request.meter = static_cast<std::uint32_t>(*meter);
    }
    // Pays are parsed after the variation and the coins because their limits depend on both.
    if (paysText) request.pays = parsePays(*paysText, request.variation, request.coins);
    if (request.meter != 0) {
        // The game pays a Royal flush and the meter as one 32-bit sum: a meter past it would be capped unseen.
        Request withoutMeter = request;
        // payAmounts() passes the meter on, so a copy with the meter cleared gives the pays before
        // it is added. A nonzero meter can only have come from --meter, so `meterText` is set in
        // the message below.
        withoutMeter.meter = 0;
        const strategy::PayAmounts base = withoutMeter.payAmounts();
        for (std::uint32_t rank = 0; rank < handRankCount; ++rank) {
            if (earnsProgressive(rank, request.coins) && base[rank] + request.meter > std::numeric_limits<std::uint32_t>::max()) {
                throw BadInput("--meter " + quoted(*meterText) + " plus the Royal flush's " + std::to_string(base[rank]) +
                                   " coins is more than the 4294967295 coins a pay can hold",
                               false);
            }
        }
    }
    // The default is capped at `maxThreads`, but a number given may exceed the hardware's threads
    // as long as it is within that cap.
    request.threads = std::min(hardwareThreads(), maxThreads);
    if (threadsText) {
        const auto threads = parseNumber(*threadsText);
        if (!threads || *threads < 1 || *threads > maxThreads) {
            throw BadInput("--threads " + quoted(*threadsText) + " is not 1.." + std::to_string(maxThreads), false);
        }
        request.threads = static_cast<std::uint32_t>(*threads);
    }
    if (exceptionsText) {
        const auto count = parseNumber(*exceptionsText);
        if (!count || *count > maxExceptions) {
            throw BadInput("--exceptions " + quoted(*exceptionsText) + " is not 0.." + std::to_string(maxExceptions), false);
        }
        request.exceptions = static_cast<std::uint32_t>(*count);
    }
    if (tierText) {
        const auto tier = parseTier(*tierText);
        if (!tier) throw BadInput("--tier " + quoted(*tierText) + " is not beginner, recreational, basic or advanced", false);
        request.tier = *tier;
    }
    // The option texts are tested, not the parsed values, because "--exceptions 0" and "--tier
    // basic" equal the defaults and would otherwise slip through unnoticed.
    if (request.words && (request.patterns || exceptionsText || request.dealsFrom || tierText)) {
        throw BadInput("--words lists the words of every chart of the variation, without other forms or a tier", true);
    }
    // --tier is not refused here: it goes together with --deals.
    if (request.dealsFrom && (request.patterns || exceptionsText)) {
        throw BadInput("--deals prints the chart's play of each deal, without --patterns or --exceptions", true);
    }
    // The first positional is the variation, and the count check above leaves exactly five cards
    // after it. They come last, so a bad option value is reported before a bad card.
    if (request.command == "hold") request.cards = parseCards(std::span(positional).subspan(1), request.variation);
    return request;
}

}  // namespace zarvik::odds
