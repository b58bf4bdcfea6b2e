// The session review's words: the figures with their shares of the money bet, the cells of a
// mistake's row, the habits, and what the record of mistakes says about itself.
#pragma once

#include <string>
#include <vector>

#include "platform/styled_text.h"
#include "trainer/review/reviewed_mistakes.h"
#include "trainer/session/mistake_record.h"
#include "trainer/session/session.h"

namespace zarvik::trainer {

platform::StyledText sessionFiguresText(const SessionFigures& figures);

// The nine cells of a row, as ReviewColumn orders them.
std::vector<platform::StyledLine> mistakeCells(const ReviewedMistake& mistake, const HoldNamer& lineName);
// "Low pair held over 4 to a flush: 12 times, $3.40"
std::string habitText(const Habit& habit);

// Local date and time of the clock, to the minute: "2026-12-20 15:03".
std::string localTimeText(std::chrono::sys_seconds time);
// "Jacks or better 25c, 5 coins"
std::string machineShortText(std::uint32_t variation, std::uint32_t denomination, std::uint32_t coins);

// What the review says where it lists no mistake, and why a record may hold none.
std::string noMistakesText(bool allSessions, bool recording);

// What the review says of the record: nothing when all is well and it is kept.
std::string recordStatusText(bool recording, MistakeRecordStatus lastUse, std::size_t damagedLines);

}  // namespace zarvik::trainer
