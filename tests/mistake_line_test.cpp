// A line of the record of mistakes: the exact text of scripted entries, and the strict reading
// that makes any other text a damaged line.
#include <gtest/gtest.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/machines.h"
#include "tests/mistake_test_entries.h"
#include "trainer/session/mistake_line.h"
#include "trainer/session/utc_time_text.h"

namespace zarvik::trainer {
namespace {

using namespace std::chrono;
using namespace std::string_literals;
using test::card;
using test::jacksMistake;
using test::jacksMistakeLine;

// One entry with the text it must produce. Both are held as functions, so the entry and its line
// are built when the test calls them, not while this table is initialised. The expected line is
// spelled out apart from the writer, so a change of format shows up here as a failure.
struct WrittenCase {
    const char* name;
    std::function<MistakeEntry()> entry;
    std::function<std::string()> line;  // without its newline
    // Differs from the entry's own cost only where that has more than six decimals or a negative
    // sign: 2.0000004999 is read back as 2.0, and -0.0 as 0.0.
    double costReadBack;                // the cost rounded to six decimals
};

// googletest finds this by argument-dependent lookup and prints the case's name in a failure.
// Without it the struct would be shown as raw bytes, since a std::function has no printed form.
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

// Each entry stretches a different part of the format: the extremes of time and meter, the masks,
// rounding, the sign of zero, and the optional fields for the chart's lines.
const WrittenCase writtenCases[] = {
    {"JacksOrBetter", jacksMistake, jacksMistakeLine, 0.012345},
    {"JokerDealOnAProgressiveMeterAtTheTop",
     [] {
         MistakeEntry e;
         e.time = sys_days{1970y / January / 1};
         e.variation = 3;
         e.denomination = 7;
         e.coins = 5;  // so that the meter is paid, and a large cost is one the machine can give away
         // The largest 32-bit value, which must be written as unsigned. The reader refuses the
         // next number up, 4294967296, among the damaged cases.
         e.meter = 4294967295u;
         e.cards = {jokerCard, cardOf(1, 3), cardOf(1, 2), cardOf(9, 1), cardOf(12, 3)};
         // An empty mask still fills its field, with five dashes pairs, so the field always has
         // five positions. The full mask below it writes all five cards instead.
         e.held = 0;
         e.best = 0b11111;
         e.cost = 1234.5;
         return e;
     },
     [] {
         const std::string cards = card(jokerCard) + " " + card(cardOf(1, 3)) + " " + card(cardOf(1, 2)) + " " +
                                   card(cardOf(9, 1)) + " " + card(cardOf(12, 3));
         return "1970-01-01T00:00:00Z\t3\t7\t5\t4294967295\t" + cards + "\t-- -- -- -- --\t" + cards +
                "\t1234.500000";
     },
     1234.5},
    {"LeapDayLastSecondAndACostRounded",
     [] {
         MistakeEntry e = jacksMistake();
         // 2028 is a leap year, so the date exists, and one second more would carry into March.
         // The sum has a precision of seconds, which is the finest the text can hold.
         e.time = sys_days{2028y / February / 29} + 23h + 59min + 59s;
         e.variation = 5;
         e.denomination = 0;
         e.coins = 3;
         e.meter = 17;
         // Bit i of a mask stands for the card at position i, lowest bit first. So 0b10000 writes
         // only the fifth card, after four pairs of dashes, and 0b00100 writes only the third,
         // with two pairs on each side.
         e.held = 0b10000;
         e.best = 0b00100;
         // Just under 2.0000005, the halfway point between two values of the sixth decimal, so it
         // must round down to 2.000000 and not up to 2.000001.
         e.cost = 2.0000004999;
         return e;
     },
     [] {
         const MistakeEntry e = jacksMistake();
         return "2028-02-29T23:59:59Z\t5\t0\t3\t17\t" + card(e.cards[0]) + " " + card(e.cards[1]) + " " +
                card(e.cards[2]) + " " + card(e.cards[3]) + " " + card(e.cards[4]) + "\t-- -- -- -- " +
                card(e.cards[4]) + "\t-- -- " + card(e.cards[2]) + " -- --\t2.000000";
     },
     2.0},
    {"NegativeZeroCostIsZero",
     [] {
         MistakeEntry e = jacksMistake();
         // The writer has to drop the sign: the reader refuses "-0.000000", so a signed zero would
         // become a damaged line. The expected text cuts the last eight characters, "0.012345",
         // and puts "0.000000" in their place.
         e.cost = -0.0;
         return e;
     },
     [] { return jacksMistakeLine().substr(0, jacksMistakeLine().size() - 8) + "0.000000"; }, 0.0},
    // The chart's lines follow the first version's fields: held on a line, the best not.
    {"WithTheLinesOfItsChart",
     [] {
         MistakeEntry e = jacksMistake();
         // Six fields follow the cost: the tier, the section, then a number and a name for the
         // held cards and again for the best. No line is written as number 0 with an empty name,
         // so this text ends in "0" and a tab with nothing after it.
         e.lines = RecordedLines{strategy::ChartTier::Advanced, "One deuce", {3, "4 to a royal flush"}, {}};
         return e;
     },
     [] { return jacksMistakeLine() + "\tadvanced\tOne deuce\t3\t4 to a royal flush\t0\t"; }, 0.012345},
    {"WithLinesOfAChartWithoutSections",
     [] {
         MistakeEntry e = jacksMistake();
         // An empty section leaves two tabs side by side and keeps the later fields in place. The
         // name holds characters outside ASCII, which must pass through writer and reader
         // unchanged.
         e.lines = RecordedLines{strategy::ChartTier::Beginner, "", {0, ""}, {15, "Low pair \u00b7 K\u2665"}};
         return e;
     },
     [] { return jacksMistakeLine() + "\tbeginner\t\t0\t\t15\tLow pair \u00b7 K\u2665"; }, 0.012345},
};

class WrittenLine : public ::testing::TestWithParam<WrittenCase> {};

// Checks both directions against the same expected text, so a mistake shared by writer and reader
// cannot cancel itself out.
TEST_P(WrittenLine, IsExactlyTheFormatAndReadsBack) {
    const WrittenCase& c = GetParam();
    const MistakeEntry entry = c.entry();
    // The writer ends its line with a newline, but the reader takes the line without one; that is
    // why the newline is added here and left off in the call below.
    EXPECT_EQ(mistakeLine(entry), c.line() + "\n");
    const auto read = parseMistakeLine(c.line());
    ASSERT_TRUE(read.has_value());
    MistakeEntry expected = entry;
    // Everything but the cost must come back exactly. The text keeps six decimals, so the cost is
    // compared with its rounded value.
    expected.cost = c.costReadBack;
    EXPECT_EQ(*read, expected);
    // -0.0 compares equal to 0.0, so the comparison above would miss a sign that came back.
    EXPECT_FALSE(std::signbit(read->cost));
}

// The case names become part of the test names, so they must be unique within their table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(MistakeLine, WrittenLine, ::testing::ValuesIn(writtenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MistakeLine, TheJokerIsReadInEveryDeckThatHasOne) {
    // The same line with the joker in it is damaged in the other variations (see the damaged cases).
    for (const std::uint32_t variation : {1u, 2u, 3u}) {
        MistakeEntry e = jacksMistake();
        e.variation = variation;
        // Replaces the fifth card and leaves the masks as they were. The scripted cost already has
        // just six decimals, so the entry can be compared whole after the round trip.
        e.cards[4] = jokerCard;
        const auto line = mistakeLine(e);
        ASSERT_TRUE(line.has_value()) << variation;
        EXPECT_EQ(parseMistakeLine(line->substr(0, line->size() - 1)), e) << variation;
    }
}

// Values that no line can hold: the writer refuses them rather than write a line that reads as damaged.
struct RefusedCase {
    // A change to the good scripted entry. It should break a single rule, so that a refusal can be
    // put down to that rule.
    const char* name;
    std::function<void(MistakeEntry&)> change;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const RefusedCase refusedCases[] = {
    {"VariationSix", [](MistakeEntry& e) { e.variation = 6; }},
    {"DenominationEight", [](MistakeEntry& e) { e.denomination = 8; }},
    {"NoCoins", [](MistakeEntry& e) { e.coins = 0; }},
    {"SixCoins", [](MistakeEntry& e) { e.coins = 6; }},
    {"JokerInJacksOrBetter", [](MistakeEntry& e) { e.cards[2] = jokerCard; }},
    {"JokerInDeucesWild",
     [](MistakeEntry& e) {
         // The variation changes along with the card, to test the joker against a second deck
         // without one, besides that of the scripted entry.
         e.variation = 4;
         e.cards[2] = jokerCard;
     }},
    {"BeyondTheJoker",
     [](MistakeEntry& e) {
         // Variation 1 accepts the joker itself, so the entry is refused for a code one past the
         // joker and not for the deck.
         e.variation = 1;
         e.cards[0] = jokerCard + 1;
     }},
    {"ACardTwice", [](MistakeEntry& e) { e.cards[4] = e.cards[1]; }},
    {"HeldMaskBeyondFiveCards", [](MistakeEntry& e) { e.held = 0b100000; }},
    {"BestMaskBeyondFiveCards", [](MistakeEntry& e) { e.best = 0xFFFFFFFFu; }},
    {"NegativeCost", [](MistakeEntry& e) { e.cost = -0.5; }},
    {"NaNCost", [](MistakeEntry& e) { e.cost = std::numeric_limits<double>::quiet_NaN(); }},
    {"InfiniteCost", [](MistakeEntry& e) { e.cost = std::numeric_limits<double>::infinity(); }},
    {"CostBeyondAnyPay", [](MistakeEntry& e) { e.cost = 1e308; }},
    {"CostAboveTheRoyalAtFiveCoins", [](MistakeEntry& e) { e.cost = 4000.5; }},
    {"YearTenThousand", [](MistakeEntry& e) { e.time = sys_days{year{10000} / January / 1}; }},
    {"BeforeTheYearZero", [](MistakeEntry& e) { e.time = sys_days{year{0} / January / 1} - 1s; }},
    {"ALineNameWithATab", [](MistakeEntry& e) { e.lines = RecordedLines{{}, "", {2, "Low\tpair"}, {}}; }},
    {"ASectionWithALineBreak", [](MistakeEntry& e) { e.lines = RecordedLines{{}, "One\ndeuce", {}, {}}; }},
    {"ALineNumberWithoutAName", [](MistakeEntry& e) { e.lines = RecordedLines{{}, "", {}, {4, ""}}; }},
    {"ANameWithoutANumber", [](MistakeEntry& e) { e.lines = RecordedLines{{}, "", {0, "Low pair"}, {}}; }},
    {"ANameTooLong",
     [](MistakeEntry& e) { e.lines = RecordedLines{{}, "", {1, std::string(longestRecordedName + 1, 'x')}, {}}; }},
    {"AnUnknownTier", [](MistakeEntry& e) { e.lines = RecordedLines{static_cast<strategy::ChartTier>(4), "", {}, {}}; }},
};

class RefusedEntry : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedEntry, HasNoLine) {
    MistakeEntry e = jacksMistake();
    GetParam().change(e);
    // The whole entry is refused with an empty optional; no value is clamped or left out to make a
    // line of it.
    EXPECT_EQ(mistakeLine(e), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(MistakeLine, RefusedEntry, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Damaged lines ---------------------------------------------------------------

// The fields of the scripted line, to be changed one at a time.
std::vector<std::string> fields() {
    // Splits by hand so that empty fields are kept: "a", two tabs and "b" give three parts, the
    // middle one empty. Joining the parts again restores the line exactly.
    std::vector<std::string> out;
    const std::string line = jacksMistakeLine();
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        out.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    // The last field has no tab after it, so the loop never reaches it. A line with n tabs gives n
    // + 1 fields.
    out.push_back(line.substr(start));
    return out;
}

// Positions in the vector that fields() returns, so the order must stay that of the line, from
// Time at 0 to Cost at 8. The chart's optional fields have no index here.
enum FieldIndex { Time, Variation, Denomination, Coins, Meter, Cards, Held, Best, Cost };

std::string joined(const std::vector<std::string>& parts) {
    std::string line;
    // The tab goes before each part but the first, so none is left at the end, where it would
    // count as one more, empty field.
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i > 0 ? "\t" : "") + parts[i];
    return line;
}

// Replaces one field of the good line and leaves the rest. The value is not checked, so it may
// hold tabs or other bytes; the index is not checked either and must name an existing field.
std::string withField(FieldIndex index, const std::string& value) {
    std::vector<std::string> parts = fields();
    parts[index] = value;
    return joined(parts);
}

// The scripted cards with one position's text changed.
std::string cardsWith(std::size_t position, const std::string& text) {
    // The text need not be one card. Empty text at position 0 leaves a leading space, which the
    // four-card case cuts off; two cards in one position make six; a card with a space before it
    // makes a double separator.
    const MistakeEntry e = jacksMistake();
    std::string out;
    for (std::size_t i = 0; i < handSize; ++i) out += (i > 0 ? " " : "") + (i == position ? text : card(e.cards[i]));
    return out;
}

std::string swappedCase(std::string text) {
    for (char& c : text) {
        // std::isupper and its relatives are defined only for values of an unsigned char, and a
        // plain char may be negative. Characters without a letter case stay as they are.
        const auto u = static_cast<unsigned char>(c);
        c = static_cast<char>(std::isupper(u) ? std::tolower(u) : std::toupper(u));
    }
    return text;
}

struct DamagedCase {
    const char* name;
    std::function<std::string()> line;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

// Apart from the empty line, each case starts from the good scripted line. Some keep the value and
// change only the spelling, such as "00" or "0.0123450", because a value has one accepted text.
// Others catch wrapping: 18446744073709551617 is 2^64 + 1 and would pass as 1 in unchecked 64-bit
// arithmetic. The NUL case needs its s suffix, or the string would end before that byte and be a
// good "0". The year 2100 is divisible by 100 but not by 400, so it has no 29 February.
const DamagedCase damagedCases[] = {
    {"Empty", [] { return ""s; }},
    {"AFieldMissing", [] { return jacksMistakeLine().substr(0, jacksMistakeLine().rfind('\t')); }},
    {"AnExtraField", [] { return jacksMistakeLine() + "\t0.5"; }},
    {"AnEmptyFieldAtTheEnd", [] { return jacksMistakeLine() + "\t"; }},
    {"CrLfEnding", [] { return jacksMistakeLine() + "\r"; }},
    {"ANulByte", [] { return withField(Meter, "0\0"s); }},
    {"AHugeField", [] { return withField(Cost, std::string(1 << 20, '9') + ".000000"); }},
    {"TimeWithASpace", [] { return withField(Time, "2026-12-20 14:03:59Z"); }},
    {"TimeWithoutZ", [] { return withField(Time, "2026-12-20T14:03:59"); }},
    {"TimeWithAnOffset", [] { return withField(Time, "2026-12-20T14:03:59+00:00"); }},
    {"TimeLowerCase", [] { return withField(Time, "2026-12-20t14:03:59z"); }},
    {"TimeWithFractions", [] { return withField(Time, "2026-12-20T14:03:59.5Z"); }},
    {"TimeOneDigitMonth", [] { return withField(Time, "2026-1-20T14:03:59Z"); }},
    {"TheThirtiethOfFebruary", [] { return withField(Time, "2026-02-30T14:03:59Z"); }},
    {"TheTwentyNinthOfFebruaryOfACommonYear", [] { return withField(Time, "2100-02-29T14:03:59Z"); }},
    {"MonthThirteen", [] { return withField(Time, "2026-13-20T14:03:59Z"); }},
    {"Hour24", [] { return withField(Time, "2026-12-20T24:00:00Z"); }},
    {"ALeapSecond", [] { return withField(Time, "2026-12-31T23:59:60Z"); }},
    {"VariationSix", [] { return withField(Variation, "6"); }},
    {"VariationWithALeadingZero", [] { return withField(Variation, "00"); }},
    {"VariationWithASign", [] { return withField(Variation, "+0"); }},
    {"VariationWithASpace", [] { return withField(Variation, " 0"); }},
    {"DenominationEight", [] { return withField(Denomination, "8"); }},
    {"NoCoins", [] { return withField(Coins, "0"); }},
    {"SixCoins", [] { return withField(Coins, "6"); }},
    {"NegativeCoins", [] { return withField(Coins, "-5"); }},
    {"MeterBeyond32Bits", [] { return withField(Meter, "4294967296"); }},
    {"MeterFarBeyond32Bits", [] { return withField(Meter, "18446744073709551617"); }},
    {"MeterInHex", [] { return withField(Meter, "0x10"); }},
    {"FourCards", [] { return withField(Cards, cardsWith(0, "").substr(1)); }},
    {"SixCards", [] { return withField(Cards, cardsWith(0, card(cardOf(5, 2)) + " " + card(cardOf(0, 0)))); }},
    {"TwoSpacesBetweenCards", [] { return withField(Cards, cardsWith(1, " " + card(cardOf(12, 0)))); }},
    {"ACardInTheOtherLetterCase", [] { return withField(Cards, cardsWith(4, swappedCase(card(cardOf(2, 1))))); }},
    {"NotACard", [] { return withField(Cards, cardsWith(4, "ZZ")); }},
    {"ACardTwice", [] { return withField(Cards, cardsWith(4, card(cardOf(0, 0)))); }},
    {"AJokerInJacksOrBetter", [] { return withField(Cards, cardsWith(4, card(jokerCard))); }},
    {"HeldACardNotDealt",
     [] { return withField(Held, card(cardOf(7, 2)) + " " + card(cardOf(12, 0)) + " -- -- --"); }},
    {"HeldACardAtAnotherPosition",
     [] { return withField(Held, card(cardOf(12, 0)) + " " + card(cardOf(0, 0)) + " -- -- --"); }},
    {"HeldOneDash", [] { return withField(Held, card(cardOf(0, 0)) + " - -- -- --"); }},
    {"HeldFourPositions", [] { return withField(Held, "-- -- -- --"); }},
    {"BestEmpty", [] { return withField(Best, ""); }},
    {"BestACardInTheOtherLetterCase",
     [] { return withField(Best, swappedCase(card(cardOf(0, 0))) + " -- -- -- --"); }},
    {"NegativeCost", [] { return withField(Cost, "-0.500000"); }},
    {"NegativeZeroCost", [] { return withField(Cost, "-0.000000"); }},
    {"NaNCost", [] { return withField(Cost, "nan"); }},
    {"InfiniteCost", [] { return withField(Cost, "inf"); }},
    {"CostBeyondADouble", [] { return withField(Cost, "1" + std::string(400, '0') + ".000000"); }},
    {"CostWithFiveDecimals", [] { return withField(Cost, "0.01234"); }},
    {"CostWithSevenDecimals", [] { return withField(Cost, "0.0123450"); }},
    {"CostWithoutAPoint", [] { return withField(Cost, "12345"); }},
    {"CostWithAnExponent", [] { return withField(Cost, "1.234500e-02"); }},
    {"CostWithALeadingZero", [] { return withField(Cost, "00.012345"); }},
    {"CostWithADecimalComma", [] { return withField(Cost, "0,012345"); }},
    {"CostWithMoreDigitsThanADoubleHolds", [] { return withField(Cost, "12345678901234567890.000000"); }},
    {"SomeOfTheChartsLinesOnly", [] { return jacksMistakeLine() + "\tbasic\t\t3\tLow pair"; }},
    {"AChartLineTooMany", [] { return jacksMistakeLine() + "\tbasic\t\t3\tLow pair\t0\t\t0\t"; }},
    {"AnUnknownTierWord", [] { return jacksMistakeLine() + "\texpert\t\t3\tLow pair\t0\t"; }},
    {"ATierInCapitals", [] { return jacksMistakeLine() + "\tBasic\t\t3\tLow pair\t0\t"; }},
    {"ALineNumberWithALeadingZero", [] { return jacksMistakeLine() + "\tbasic\t\t03\tLow pair\t0\t"; }},
    {"ANumberedLineWithoutAName", [] { return jacksMistakeLine() + "\tbasic\t\t3\t\t0\t"; }},
};

class DamagedLine : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLine, IsNotAnEntry) {
    // Without this check a reader that refused every line would pass all the cases.
    ASSERT_TRUE(parseMistakeLine(jacksMistakeLine()).has_value()) << "the line changed is a good one";
    EXPECT_EQ(parseMistakeLine(GetParam().line()), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(MistakeLine, DamagedLine, ::testing::ValuesIn(damagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The scripted deal of Jacks or better: the royal flush pays 250 coins a coin, 4000 at five,
// and the meter on top only at five coins.
struct CostBoundCase {
    std::uint32_t coins;
    std::uint32_t meter;
    double cost;
    // Whether the cost is within the bound, which writer and reader must both answer in the same
    // way.
    bool kept;
};

TEST(MistakeLine, KeepsACostUpToTheMostTheMachinePaysAndNoMore) {
    // The bound is the royal's pay plus the meter when it is paid: 4000 + 1,000,000 = 1,004,000 at
    // five coins, but 4 x 250 = 1000 at four, whatever the meter. The costs ending in .000001
    // exceed it by the smallest step the text can show.
    const CostBoundCase cases[] = {
        {5, 0, 4000.0, true},
        {5, 0, 4000.000001, false},
        {5, 1'000'000, 1'004'000.0, true},
        {5, 1'000'000, 1'004'000.000001, false},
        {4, 1'000'000, 1000.0, true},
        {4, 1'000'000, 1000.5, false},  // the meter is not paid below five coins
        {5, 4294967295u, 4294967295.0, true},
        {5, 4294967295u, 1e308, false},
    };
    for (const CostBoundCase& c : cases) {
        MistakeEntry e = jacksMistake();
        e.coins = c.coins;
        e.meter = c.meter;
        e.cost = c.cost;
        const auto line = mistakeLine(e);
        EXPECT_EQ(line.has_value(), c.kept) << c.coins << " coins, meter " << c.meter << ", cost " << c.cost;
        // The reader keeps to the same bound, whoever wrote the line.
        std::vector<std::string> parts = fields();
        // The line is put together by hand because the writer gives none for a refused cost, and
        // the reader has to be tried on those too.
        parts[Coins] = std::to_string(c.coins);
        parts[Meter] = std::to_string(c.meter);
        // In fixed notation 1e308 takes 309 digits, a point and six decimals, 316 characters in
        // all, so it fits.
        char cost[400];
        const auto written = std::to_chars(cost, cost + sizeof cost, c.cost, std::chars_format::fixed, 6);
        // std::to_chars writes no terminating zero, so the end of the text comes from the pointer
        // it returns.
        parts[Cost] = std::string(cost, written.ptr);
        const auto read = parseMistakeLine(joined(parts));
        EXPECT_EQ(read.has_value(), c.kept) << joined(parts);
        // The costs that are kept are whole numbers, so nothing is lost to rounding and the entry
        // must come back equal.
        if (line) EXPECT_EQ(parseMistakeLine(line->substr(0, line->size() - 1)), e);
    }
}

TEST(MistakeLine, NoLineIsLongerThanALineCanBe) {
    // Fills the entry with long values that the writer still accepts. A new field or a higher
    // limit on one belongs here as well, or the length constant could fall behind the format
    // unnoticed.
    MistakeEntry e;
    e.time = sys_days{9999y / December / 31} + 23h + 59min + 59s;
    // A variation whose deck has the joker, which is the fifth card below.
    e.variation = 1;
    e.denomination = denominationCount - 1;
    e.coins = maxCoins;
    e.meter = 4294967295u;
    e.cards = {cardOf(8, 0), cardOf(8, 1), cardOf(8, 2), cardOf(8, 3), jokerCard};
    e.held = e.best = strategy::holdCount - 1;
    // Ten digits before the point. It is within the bound only because the meter is just as large
    // and is paid at the full number of coins.
    e.cost = 4294967295.0;
    // Exactly the longest name accepted; one character more is refused in the cases above.
    const std::string longest(longestRecordedName, 'x');
    e.lines = RecordedLines{strategy::ChartTier::Recreational, longest, {4294967295u, longest}, {4294967295u, longest}};
    const auto line = mistakeLine(e);
    ASSERT_TRUE(line.has_value());
    // The size includes the newline, so the constant has to leave room for it. It is an upper
    // limit and need not be reached.
    EXPECT_LE(line->size(), longestMistakeLine);
}

TEST(MistakeKey, ItsTextReadsBackAndOnlyAMachinesDealHasOne) {
    const MistakeKey key = keyOf(jacksMistake());
    const auto text = mistakeKeyText(key);
    ASSERT_TRUE(text.has_value());
    const MistakeEntry e = jacksMistake();
    // The key's text uses the same time and card spelling as a line but stops after the cards:
    // held, best and cost are not in it, and there is no newline.
    EXPECT_EQ(*text, "2026-12-20T14:03:59Z\t0\t5\t0\t" + card(e.cards[0]) + " " + card(e.cards[1]) + " " +
                         card(e.cards[2]) + " " + card(e.cards[3]) + " " + card(e.cards[4]));
    EXPECT_EQ(parseMistakeKeyText(*text), key);
    MistakeKey joker = key;
    // The key has its own check of the cards against the variation's deck, so an impossible deal
    // is refused here as it is for a whole line.
    joker.cards[0] = jokerCard;
    EXPECT_EQ(mistakeKeyText(joker), std::nullopt) << "no joker in Jacks or better";
    // One stray character at either end, or the first one missing, is enough for a refusal; the
    // reader does not trim.
    for (const std::string damaged : {*text + "\t", text->substr(1), *text + " ", "x" + *text})
        EXPECT_EQ(parseMistakeKeyText(damaged), std::nullopt) << damaged;
    // Held cards and cost do not tell mistakes apart; their deal and moment do.
    MistakeEntry other = jacksMistake();
    other.held = 0;
    other.cost = 3;
    EXPECT_EQ(keyOf(other), key);
    // Equal keys must have equal hashes, or a hashed container would treat one mistake as two.
    // Unequal hashes are not required of different keys, so the later moment is tested by
    // comparison alone.
    EXPECT_EQ(MistakeKeyHash{}(keyOf(other)), MistakeKeyHash{}(key));
    other.time += 1s;
    EXPECT_NE(keyOf(other), key);
}

TEST(UtcTimeText, WritesAndReadsTheEndsOfFourDigitYears) {
    // The two ends of what four digits can hold. The refused entries lie just outside: one second
    // before this moment, and the start of the year 10000.
    const sys_seconds first = sys_days{year{0} / January / 1};
    const sys_seconds last = sys_days{year{9999} / December / 31} + 23h + 59min + 59s;
    // The year is padded with zeros to four digits, which the reader requires too.
    EXPECT_EQ(utcTimeText(first), "0000-01-01T00:00:00Z");
    EXPECT_EQ(utcTimeText(last), "9999-12-31T23:59:59Z");
    EXPECT_EQ(parseUtcTimeText("0000-01-01T00:00:00Z"), first);
    EXPECT_EQ(parseUtcTimeText("9999-12-31T23:59:59Z"), last);
    // 2000 is divisible by 400 and so is a leap year, the counterpart of the 2100 date that the
    // damaged lines refuse.
    EXPECT_EQ(parseUtcTimeText("2000-02-29T12:00:00Z"), sys_days{2000y / February / 29} + 12h);
}

}  // namespace
}  // namespace zarvik::trainer
