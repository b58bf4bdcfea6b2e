// zarvik-odds bankroll: the figures worked out and printed, for people or as tab-separated rows.
#pragma once

#include <ostream>

#include "tools/odds/request.h"

namespace zarvik::odds {

// Reads the command's options (throwing BadInput), works out the figures and prints them.
void printBankroll(const Request& request, std::ostream& out);

}  // namespace zarvik::odds
