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
#include "strategy/direct_hold_values.h"
#include "strategy/final_hands.h"
#include "strategy/game_return.h"
#include "strategy/hold_ranking.h"
#include "strategy/worker_threads.h"

namespace zarvik::odds {

using namespace strategy;

namespace {

constexpr std::string_view usageLine =
    "usage: zarvik-odds counts V | return V [--coins N] [--meter M] [--pays P0,...,P13] [--threads T] | "
    "hold V C1 C2 C3 C4 C5 [--coins N] [--meter M] [--pays P0,...,P13]";

// Each thread of a return keeps its own totals, about 220 KB, so that memory stays within
// 64 MB; more threads than this would only wait for each other anyway.
constexpr std::uint32_t maxThreads = 64;

constexpr std::string_view helpText =
    "Usage: zarvik-odds counts V\n"
    "  or:  zarvik-odds return V [--coins N] [--meter M] [--pays P0,...,P13] [--threads T]\n"
    "  or:  zarvik-odds hold V C1 C2 C3 C4 C5 [--coins N] [--meter M] [--pays P0,...,P13]\n"
    "Exact odds, returns with perfect play and best holds for the game's variations.\n"
    "\n"
    "Commands:\n"
    "  counts V\n"
    "      How many of all five-card deals score each hand rank.\n"
    "  return V\n"
    "      The return of perfect play, in percent of the coins bet, and how often each\n"
    "      rank is the final hand; then the variance and the standard deviation of one\n"
    "      game's pay, in units of the bet, and each final hand as \"1 in N\" games.\n"
    "      Of holds with exactly the same expected pay, the one whose pay varies less\n"
    "      is played, then the one keeping more cards, then the one keeping the lower\n"
    "      cards (Ace lowest, then by suit s h c d).\n"
    "  hold V C1 C2 C3 C4 C5\n"
    "      The 32 holds of a deal with the expected pay in coins, in the order above:\n"
    "      best first; a hold of exactly the same expected pay as the one above it is\n"
    "      marked \"tie\".\n"
    "\n"
    "Options:\n"
    "  --coins N    coins bet, 1..5 (default 5); they pick the row of the pay table.\n"
    "  --meter M    the progressive meter in coins, 0..4294967295 (default 0), added\n"
    "               to the pay of a Royal flush with five coins bet.\n"
    "  --pays P0,...,P13\n"
    "               a pay table of your own instead of the machine's: 14 whole\n"
    "               numbers, the pay per coin bet of each hand rank from 0 Null hand\n"
    "               to 13 Five wilds (the numbers of \"zarvik-odds counts\"). Each\n"
    "               is multiplied by the coins bet, which must stay within 4294967295;\n"
    "               a rank the variation never scores must pay 0. The hands are\n"
    "               still scored by the variation's rules. 8/5 Jacks or better:\n"
    "               --pays 0,1,2,3,4,5,8,25,50,0,0,0,800,0\n"
    "  --threads T  threads for return, 1..64 (default: one per processor, at most\n"
    "               64); the result is the same for every T.\n"
    "\n"
    "Arguments:\n"
    "  V: 0 Jacks or better, 1 Joker/Two pair, 2 Joker/Ace-king, 3 Joker/Deuces,\n"
    "     4 Deuces wild, 5 Tens or better.\n"
    "  Cards: a rank A 2 3 4 5 6 7 8 9 T J Q K and a suit s h c d (spades, hearts,\n"
    "     clubs, diamonds as the table draws them), e.g. Ah Td 2c 9s; JK is the joker\n"
    "     (variations 1, 2, 3).\n"
    "  Bad arguments print one line on standard error and exit with status 2.\n";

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
    std::optional<PerCoinPays> pays;
    std::uint32_t threads = 1;
    std::array<CardCode, handSize> cards{};

    PayAmounts payAmounts() const {
        return pays ? strategy::payAmounts(*pays, coins, meter) : strategy::payAmounts(variation, coins, meter);
    }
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
            throw BadInput(quoted(texts[i]) + " is not a card (ranks A 2-9 T J Q K, suits s h c d, JK the joker)",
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

// Fourteen whole numbers, each times the coins within 32 bits; ranks the variation never
// scores must pay 0, since its evaluator would silently never pay them.
PerCoinPays parsePays(std::string_view text, std::uint32_t variation, std::uint32_t coins) {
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
        if (error == std::errc::result_out_of_range && digits) {
            value = std::numeric_limits<std::uint64_t>::max();  // too large: said so just below
        } else if (error != std::errc{} || !digits) {
            throw BadInput(name + " " + quoted(field) + " is not a whole number", false);
        }
        if (value > std::numeric_limits<std::uint32_t>::max() / coins) {
            throw BadInput(name + " " + quoted(field) + " times " + std::to_string(coins) + (coins == 1 ? " coin" : " coins") +
                               " is above 32 bits (4294967295)",
                           false);
        }
        if (value != 0 && rank != NullHand && !variationPays(variation, rank)) {
            throw BadInput(name + " must be 0: " + std::string(variations[variation].name) + " never scores it", false);
        }
        pays[rank] = static_cast<std::uint32_t>(value);
    }
    return pays;
}

Request parseRequest(std::span<const std::string> args) {
    if (args.empty()) throw BadInput("no command given", true);
    Request request;
    request.command = args[0];
    const bool analyses = request.command == "return" || request.command == "hold";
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
    std::optional<std::string_view> paysText;
    std::optional<std::string_view> threadsText;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!arg.starts_with("--")) {
            positional.push_back(arg);
            continue;
        }
        std::optional<std::string_view>* slot = nullptr;
        if (arg == "--coins" && analyses) slot = &coinsText;
        if (arg == "--meter" && analyses) slot = &meterText;
        if (arg == "--pays" && analyses) slot = &paysText;
        if (arg == "--threads" && request.command == "return") slot = &threadsText;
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
    if (paysText) request.pays = parsePays(*paysText, request.variation, request.coins);
    request.threads = std::min(hardwareThreads(), maxThreads);
    if (threadsText) {
        const auto threads = parseNumber(*threadsText);
        if (!threads || *threads < 1 || *threads > maxThreads) {
            throw BadInput("--threads " + quoted(*threadsText) + " is not 1.." + std::to_string(maxThreads), false);
        }
        request.threads = static_cast<std::uint32_t>(*threads);
    }
    if (request.command == "hold") request.cards = parseCards(std::span(positional).subspan(1), request.variation);
    return request;
}

std::string formatted(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// "1 in 7.74" for common hands, "1 in 40,391" with thousands separated for rare ones.
std::string oneInText(double games) {
    if (games < 1000) return formatted("%.2f", games);
    std::string digits = formatted("%.0f", games);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
}

void printCounts(const Request& request, std::ostream& out) {
    const RankCounts counts = FinalHands(request.variation).rankCounts();
    for (std::uint32_t r = 0; r < handRankCount; ++r) out << r << '\t' << handRankName(r) << '\t' << counts[r] << '\n';
}

void printReturn(const Request& request, std::ostream& out) {
    WorkerPool pool(request.threads);
    const PreparedGame game(request.variation, pool);
    const GameReturn result = computeReturn(game, request.payAmounts(), request.coins, pool);
    out << "Return\t" << formatted("%.6f", result.returnFraction * 100) << "%\n";
    for (std::uint32_t r = 0; r < handRankCount; ++r) {
        out << r << '\t' << handRankName(r) << '\t' << formatted("%.12f", result.finalRanks[r]) << '\n';
    }
    // For people: the spread of one game's pay and how often each hand comes, best first.
    out << "Variance  " << formatted("%.6f", result.variance) << '\n';
    out << "Standard deviation  " << formatted("%.6f", result.standardDeviation()) << '\n';
    for (std::uint32_t r = handRankCount; r-- > 0;) {
        if (result.finalRanks[r] > 0) out << handRankName(r) << " 1 in " << oneInText(1 / result.finalRanks[r]) << '\n';
    }
}

void printHolds(const Request& request, std::ostream& out) {
    // One deal needs no whole-game tables: its own draws are fewer than they would take.
    const auto counts = holdRankCountsWithoutTables(HandScorer(request.variation), request.cards);
    const PayAmounts pays = request.payAmounts();
    const auto ranked = rankHolds(holdValuesFromCounts(counts, pays), request.cards, CountedPaySquareSums(counts, pays));
    out << "Expected pay in coins, " << request.coins << (request.coins == 1 ? " coin" : " coins") << " bet on "
        << variations[request.variation].name << (request.pays ? " with the pays given" : "") << ":\n";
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
        out << helpText;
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
