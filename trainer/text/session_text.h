// The session's figures as the report reads them: money, and shares of the money bet.
#pragma once

#include <string>

#include "trainer/session/session.h"

namespace zarvik::trainer {

std::string sessionReportText(const SessionFigures& figures);

}  // namespace zarvik::trainer
