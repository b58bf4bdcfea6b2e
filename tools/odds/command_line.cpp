// The zarvik-odds commands: argument checking, the analyses and their printed form.
#include "tools/odds/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/machines.h"
#include "strategy/card_text.h"
#include "strategy/game_return.h"
#include "strategy/hold_ranking.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

constexpr std::string_view usageLine =
    "usage: zarvik-odds counts V | return V [--coins N] [--meter M] | hold V C1 C2 C3 C4 C5 [--coins N]";

constexpr std::string_view helpText =
    "zarvik-odds: exact odds for the game's variations.\n"
    "\n"
    "  zarvik-odds counts V\n"
    "      How many of all five-card deals score each hand rank.\n"
    "  zarvik-odds return V [--coins N] [--meter M]\n"
    "      The return of optimal play, in percent of the coins bet, and how often\n"
    "      each rank is the final hand. N coins (1..5, default 5) pick the pay row;\n"
    "      the progressive meter M (default 0) is added to a five-coin Royal flush.\n"
    "      Where holds are equally good, the one keeping more cards is played,\n"
    "      then the one keeping the lower cards (Ace = lowest, then by suit c d h s).\n"
    "  zarvik-odds hold V C1 C2 C3 C4 C5 [--coins N]\n"
    "      The 32 holds of a deal, best first, with the expected pay in coins; a hold\n"
    "      as good as the one above it (within 1e-12 coins) is marked \"tie\".\n"
    "\n"
    "  V: 0 Jacks or better, 1 Joker/Two pair, 2 Joker/Ace-king, 3 Joker/Deuces,\n"
    "     4 Deuces wild, 5 Tens or better.\n"
    "  Cards: a rank A 2 3 4 5 6 7 8 9 T J Q K and a suit c d h s (suits 0, 1, 2, 3\n"
    "     in that order), e.g. Ah Td 2c 9s; JK is the joker (variations 1, 2, 3).\n";

// Bad input; `showUsage` for mistakes in the shape of the command line.
struct BadInput : std::runtime_error {
    BadInput(const std::string& message, bool showUsage) : std::runtime_error(message), showUsage(showUsage) {}
    bool showUsage;
};

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<std::uint64_t> parseNumber(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

struct Request {
    std::string_view command;
    std::uint32_t variation = 0;
    std::uint32_t coins = maxCoins;
    std::uint32_t meter = 0;
    std::array<CardCode, handSize> cards{};
};

std::uint32_t parseVariation(std::string_view text) {
    const auto value = parseNumber(text);
    if (!value || *value >= variationCount) throw BadInput("the variation " + quoted(text) + " is not 0..5", false);
    return static_cast<std::uint32_t>(*value);
}

std::array<CardCode, handSize> parseCards(std::span<const std::string_view> texts, std::uint32_t variation) {
    std::array<CardCode, handSize> cards{};
    for (std::size_t i = 0; i < handSize; ++i) {
        const auto card = parseCard(texts[i]);
        if (!card) {
            throw BadInput(quoted(texts[i]) + " is not a card (ranks A 2-9 T J Q K, suits c d h s, JK the joker)",
                           false);
        }
        if (*card >= variations[variation].deckSize) {
            throw BadInput("there is no joker in the deck of variation " + std::to_string(variation), false);
        }
        if (std::find(cards.begin(), cards.begin() + i, *card) != cards.begin() + i) {
            throw BadInput("the card " + quoted(texts[i]) + " is given twice", false);
        }
        cards[i] = *card;
    }
    return cards;
}

Request parseRequest(std::span<const std::string> args) {
    if (args.empty()) throw BadInput("no command given", true);
    Request request;
    request.command = args[0];
    const bool takesMeter = request.command == "return";
    std::size_t positionalCount = 0;
    if (request.command == "counts" || request.command == "return") {
        positionalCount = 1;
    } else if (request.command == "hold") {
        positionalCount = 1 + handSize;
    } else {
        throw BadInput("unknown command " + quoted(request.command), true);
    }

    std::vector<std::string_view> positional;
    std::optional<std::string_view> coinsText;
    std::optional<std::string_view> meterText;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            positional.push_back(arg);
            continue;
        }
        std::optional<std::string_view>* slot = nullptr;
        if (arg == "--coins" && request.command != "counts") slot = &coinsText;
        if (arg == "--meter" && takesMeter) slot = &meterText;
        if (slot == nullptr) throw BadInput("unknown option " + quoted(arg) + " for " + args[0], true);
        if (*slot) throw BadInput(std::string(arg) + " is given twice", true);
        if (i + 1 == args.size()) throw BadInput(std::string(arg) + " needs a value", true);
        *slot = std::string_view(args[++i]);
    }
    if (positional.empty()) throw BadInput("no variation given", true);
    request.variation = parseVariation(positional[0]);
    if (request.command == "hold" && positional.size() != positionalCount) {
        throw BadInput("hold needs exactly 5 cards, got " + std::to_string(positional.size() - 1), true);
    }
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
    if (request.command == "hold") request.cards = parseCards(std::span(positional).subspan(1), request.variation);
    return request;
}

std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void printCounts(const Request& request, std::ostream& out) {
    const RankCounts counts = FinalHands(request.variation).rankCounts();
    for (std::uint32_t r = 0; r < handRankCount; ++r) out << r << '\t' << handRankName(r) << '\t' << counts[r] << '\n';
}

void printReturn(const Request& request, std::ostream& out) {
    const PreparedGame game(request.variation);
    const GameReturn result = computeReturn(game, request.coins, request.meter);
    out << "Return\t" << formatted("%.6f", result.returnFraction * 100) << "%\n";
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        out << r << '\t' << handRankName(r) << '\t' << formatted("%.12f", result.finalRanks[r]) << '\n';
    }
}

void printHolds(const Request& request, std::ostream& out) {
    const PreparedGame game(request.variation);
    const HoldValues holds(game, payAmounts(request.variation, request.coins, 0));
    const auto ranked = rankHolds(holds, request.cards);
    out << "Expected pay in coins, " << request.coins << (request.coins == 1 ? " coin" : " coins") << " bet on "
        << variations[request.variation].name << ":\n";
    for (const RankedHold& hold : ranked) {
        out << formatted("%18.12f", hold.value.expectedPay()) << "  ";
        for (std::uint32_t i = 0; i < handSize; ++i) {
            out << (i == 0 ? "" : " ") << (((hold.kept >> i) & 1u) ? cardText(request.cards[i]) : "--");
        }
        if (&hold == &ranked[0]) out << "  best";
        if (hold.tiesPrevious) out << "  tie";
        out << '\n';
    }
    std::uint32_t sharingBest = 1;
    while (sharingBest < holdCount && ranked[sharingBest].tiesPrevious) ++sharingBest;
    if (sharingBest > 1) out << "Tie: " << sharingBest << " holds share the best expected pay.\n";
}

}  // namespace

int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << helpText << usageLine << '\n';
        return 0;
    }
    try {
        const Request request = parseRequest(args);
        if (request.command == "counts") printCounts(request, out);
        if (request.command == "return") printReturn(request, out);
        if (request.command == "hold") printHolds(request, out);
    } catch (const BadInput& bad) {
        err << "zarvik-odds: " << bad.what();
        if (bad.showUsage) err << "; " << usageLine;
        err << '\n';
        return exitBadArguments;
    }
    return 0;
}

}  // namespace zarvik::odds
