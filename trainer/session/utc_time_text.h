// Times as the trainer's files write them: ISO 8601 in UTC to the second, "2026-12-20T14:03:59Z".
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace zarvik::trainer {

// Nothing for a time before the year 0000 or after 9999, which four digits cannot write.
std::optional<std::string> utcTimeText(std::chrono::sys_seconds time);

// Exactly that form, with a date of the calendar and a time of day up to 23:59:59; nothing otherwise.
std::optional<std::chrono::sys_seconds> parseUtcTimeText(std::string_view text);

}  // namespace zarvik::trainer
