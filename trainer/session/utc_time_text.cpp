// Times as the trainer's files write them: ISO 8601 in UTC to the second, "2026-12-20T14:03:59Z".
#include "trainer/session/utc_time_text.h"

#include <cstdint>

namespace zarvik::trainer {

namespace {

using namespace std::chrono;

// The form, one character per position: '9' stands for any digit.
constexpr std::string_view pattern = "9999-99-99T99:99:99Z";

constexpr sys_seconds earliest = sys_days{year{0} / January / 1};
constexpr sys_seconds latest = sys_days{year{9999} / December / 31} + hours{23} + minutes{59} + seconds{59};

// The decimal number of `count` digits at `at`; the caller has checked that they are digits.
int digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

void putDigits(std::string& text, std::size_t at, std::size_t count, int value) {
    for (std::size_t i = at + count; i-- > at; value /= 10) text[i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::optional<std::string> utcTimeText(sys_seconds time) {
    if (time < earliest || time > latest) return std::nullopt;
    const sys_days day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    std::string text(pattern);
    putDigits(text, 0, 4, static_cast<int>(date.year()));
    putDigits(text, 5, 2, static_cast<int>(static_cast<unsigned>(date.month())));
    putDigits(text, 8, 2, static_cast<int>(static_cast<unsigned>(date.day())));
    putDigits(text, 11, 2, static_cast<int>(clock.hours().count()));
    putDigits(text, 14, 2, static_cast<int>(clock.minutes().count()));
    putDigits(text, 17, 2, static_cast<int>(clock.seconds().count()));
    return text;
}

std::optional<sys_seconds> parseUtcTimeText(std::string_view text) {
    if (text.size() != pattern.size()) return std::nullopt;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == '9' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    const year_month_day date{year{digitsAt(text, 0, 4)}, month{static_cast<unsigned>(digitsAt(text, 5, 2))},
                              day{static_cast<unsigned>(digitsAt(text, 8, 2))}};
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    // A leap second cannot be told apart from the next second in the system's clock, so it is no time of ours.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
}

}  // namespace zarvik::trainer
