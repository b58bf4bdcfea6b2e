// One mistake of the record of mistakes, and its tab-separated line in the file.
#include "trainer/session/mistake_line.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <span>

#include "engine/hand_rank.h"
#include "engine/machines.h"
#include "engine/progressive.h"
#include "strategy/card_text.h"
#include "trainer/session/file_fields.h"
#include "trainer/session/utc_time_text.h"

namespace zarvik::trainer {

namespace {

// The fields of a line, in file order.
enum Field : std::size_t {
    TimeField,
    VariationField,
    DenominationField,
    CoinsField,
    MeterField,
    CardsField,
    HeldField,
    BestField,
    CostField,
    firstVersionFields,
    // The chart's lines, after the fields of the first version.
    TierField = firstVersionFields,
    SectionField,
    HeldNumberField,
    HeldNameField,
    BestNumberField,
    BestNameField,
    fieldCount
};

constexpr char cardSeparator = ' ';
constexpr std::string_view notKeptText = "--";  // a held or best position whose card is not kept

using CardTexts = std::array<std::string_view, handSize>;

// Whether the cards could be a deal of the variation: distinct, and in its deck (so the joker
// only where the deck has one).
bool isDealOf(const std::array<CardCode, handSize>& cards, std::uint32_t variation) {
    const std::uint32_t deckSize = variations[variation].deckSize;
    for (std::size_t i = 0; i < handSize; ++i) {
        if (cards[i] >= deckSize) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (cards[j] == cards[i]) return false;
        }
    }
    return true;
}

bool isMachineDeal(std::uint32_t variation, std::uint32_t coins, const std::array<CardCode, handSize>& cards) {
    return variation < variationCount && coins >= 1 && coins <= maxCoins && isDealOf(cards, variation);
}

// The most any final hand of the machine pays at the bet, the meter included. A hold cannot
// give away more than the best hold is worth, so a larger cost is no mistake of this game;
// bounding it also keeps every cost in money well inside what an integer of cents holds.
double largestPay(std::uint32_t variation, std::uint32_t coins, std::uint32_t meter) {
    std::uint32_t largest = 0;
    for (std::uint32_t rank = 0; rank < handRankCount; ++rank)
        largest = std::max(largest, winWithBonus(variation, coins, rank, meter));
    return largest;
}

// A name a field can hold: no separator, no line break, not too long.
bool isFieldText(std::string_view text) {
    return text.size() <= longestRecordedName && text.find_first_of("\t\r\n") == std::string_view::npos;
}

// A line number and its name: both or neither.
bool isRecordedLine(const RecordedLine& line) {
    return isFieldText(line.name) && (line.number == 0) == line.name.empty();
}

bool areRecordedLines(const std::optional<RecordedLines>& lines) {
    return !lines || (static_cast<std::uint32_t>(lines->tier) < strategy::tierCount && isFieldText(lines->section) &&
                      isRecordedLine(lines->held) && isRecordedLine(lines->best));
}

// The values that the writer and the reader both insist on, from the machine tables.
bool isRecordable(const MistakeEntry& e) {
    return isMachineDeal(e.variation, e.coins, e.cards) && e.denomination < denominationCount && areRecordedLines(e.lines) &&
           e.held < strategy::holdCount && e.best < strategy::holdCount && std::isfinite(e.cost) && e.cost >= 0 &&
           e.cost <= largestPay(e.variation, e.coins, e.meter);
}

// A number of a line: at most 32 bits.
std::optional<std::uint32_t> parseNumber(std::string_view text) {
    const auto value = parseCount(text, std::numeric_limits<std::uint32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

// Five cards written as cardText writes them, in the case it writes them.
bool parseCards(std::string_view text, CardTexts& tokens, std::array<CardCode, handSize>& cards) {
    if (!splitExactly(text, cardSeparator, tokens)) return false;
    for (std::size_t i = 0; i < handSize; ++i) {
        const auto card = strategy::parseCard(tokens[i]);
        if (!card || strategy::cardText(*card) != tokens[i]) return false;
        cards[i] = *card;
    }
    return true;
}

// Five positions, each the deal's card at that position (kept) or "--" (not kept).
std::optional<strategy::HoldMask> parseHold(std::string_view text, const CardTexts& cardTokens) {
    CardTexts tokens;
    if (!splitExactly(text, cardSeparator, tokens)) return std::nullopt;
    strategy::HoldMask hold = 0;
    for (std::size_t i = 0; i < handSize; ++i) {
        if (tokens[i] == cardTokens[i]) {
            hold |= 1u << i;
        } else if (tokens[i] != notKeptText) {
            return std::nullopt;
        }
    }
    return hold;
}

void appendCards(std::string& line, const MistakeEntry& e, strategy::HoldMask shown) {
    for (std::size_t i = 0; i < handSize; ++i) {
        if (i > 0) line += cardSeparator;
        line += (shown >> i & 1) != 0 ? strategy::cardText(e.cards[i]) : std::string(notKeptText);
    }
}

}  // namespace

std::optional<std::string> mistakeLine(const MistakeEntry& e) try {
    if (!isRecordable(e)) return std::nullopt;
    const auto time = utcTimeText(e.time);
    if (!time) return std::nullopt;
    constexpr strategy::HoldMask everyCard = strategy::holdCount - 1;
    std::string line;
    line.reserve(128);
    line += *time;
    for (const std::uint32_t number : {e.variation, e.denomination, e.coins, e.meter}) {
        line += fieldSeparator;
        line += std::to_string(number);
    }
    line += fieldSeparator;
    appendCards(line, e, everyCard);
    line += fieldSeparator;
    appendCards(line, e, e.held);
    line += fieldSeparator;
    appendCards(line, e, e.best);
    line += fieldSeparator;
    line += amountText(e.cost);
    if (e.lines) {
        for (const std::string_view text : {strategy::rulesOf(e.lines->tier).word, std::string_view(e.lines->section)}) {
            line += fieldSeparator;
            line += text;
        }
        for (const RecordedLine* kept : {&e.lines->held, &e.lines->best}) {
            line += fieldSeparator;
            line += std::to_string(kept->number);
            line += fieldSeparator;
            line += kept->name;
        }
    }
    line += '\n';
    return line;
} catch (const std::bad_alloc&) {
    return std::nullopt;  // no line rather than an exception out of the record
}

std::optional<MistakeEntry> parseMistakeLine(std::string_view line) {
    std::array<std::string_view, fieldCount> fields;
    const bool withLines = splitExactly(line, fieldSeparator, fields);
    if (!withLines && !splitExactly(line, fieldSeparator, std::span(fields).first(firstVersionFields))) return std::nullopt;
    MistakeEntry e;
    CardTexts cardTokens;
    const auto time = parseUtcTimeText(fields[TimeField]);
    const auto variation = parseNumber(fields[VariationField]);
    const auto denomination = parseNumber(fields[DenominationField]);
    const auto coins = parseNumber(fields[CoinsField]);
    const auto meter = parseNumber(fields[MeterField]);
    if (!time || !variation || !denomination || !coins || !meter ||
        !parseCards(fields[CardsField], cardTokens, e.cards)) {
        return std::nullopt;
    }
    const auto held = parseHold(fields[HeldField], cardTokens);
    const auto best = parseHold(fields[BestField], cardTokens);
    const auto cost = parseAmount(fields[CostField]);
    if (!held || !best || !cost) return std::nullopt;
    e.time = *time;
    e.variation = *variation;
    e.denomination = *denomination;
    e.coins = *coins;
    e.meter = *meter;
    e.held = *held;
    e.best = *best;
    e.cost = *cost;
    if (withLines) {
        const auto tier = strategy::parseTier(fields[TierField]);
        const auto held = parseNumber(fields[HeldNumberField]);
        const auto best = parseNumber(fields[BestNumberField]);
        if (!tier || !held || !best) return std::nullopt;
        e.lines = RecordedLines{*tier, std::string(fields[SectionField]), {*held, std::string(fields[HeldNameField])},
                                {*best, std::string(fields[BestNameField])}};
    }
    if (!isRecordable(e)) return std::nullopt;
    return e;
}

const RecordedLine* recordedLineOf(const MistakeEntry& e, strategy::HoldMask hold) {
    if (!e.lines) return nullptr;
    if (hold == e.held) return &e.lines->held;
    if (hold == e.best) return &e.lines->best;
    return nullptr;
}

MistakeKey keyOf(const MistakeEntry& e) { return {e.time, e.variation, e.coins, e.meter, e.cards}; }

std::size_t MistakeKeyHash::operator()(const MistakeKey& key) const {
    std::uint64_t h = static_cast<std::uint64_t>(key.time.time_since_epoch().count());
    for (const std::uint64_t part : {std::uint64_t{key.variation}, std::uint64_t{key.coins}, std::uint64_t{key.meter}})
        h = h * 0x100000001B3ull ^ part;
    for (const CardCode card : key.cards) h = h * 0x100000001B3ull ^ card;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

std::optional<std::string> mistakeKeyText(const MistakeKey& key) try {
    if (!isMachineDeal(key.variation, key.coins, key.cards)) return std::nullopt;
    const auto time = utcTimeText(key.time);
    if (!time) return std::nullopt;
    std::string text = *time;
    for (const std::uint32_t number : {key.variation, key.coins, key.meter}) {
        text += fieldSeparator;
        text += std::to_string(number);
    }
    text += fieldSeparator;
    for (std::size_t i = 0; i < handSize; ++i) {
        if (i > 0) text += cardSeparator;
        text += strategy::cardText(key.cards[i]);
    }
    return text;
} catch (const std::bad_alloc&) {
    return std::nullopt;
}

std::optional<MistakeKey> parseMistakeKeyText(std::string_view text) {
    std::array<std::string_view, 5> fields;
    if (!splitExactly(text, fieldSeparator, fields)) return std::nullopt;
    const auto time = parseUtcTimeText(fields[0]);
    const auto variation = parseNumber(fields[1]);
    const auto coins = parseNumber(fields[2]);
    const auto meter = parseNumber(fields[3]);
    MistakeKey key;
    CardTexts cardTokens;
    if (!time || !variation || !coins || !meter || !parseCards(fields[4], cardTokens, key.cards)) return std::nullopt;
    key.time = *time;
    key.variation = *variation;
    key.coins = *coins;
    key.meter = *meter;
    if (!isMachineDeal(key.variation, key.coins, key.cards)) return std::nullopt;
    return key;
}

}  // namespace zarvik::trainer
