// What a number field takes, in words: the message beside a field that holds something else.
#pragma once

#include <string>

#include "platform/desktop_extras.h"

namespace zarvik::platform {

// "A number from 1 to 1,000,000 deals": the range at the field's decimals, thousands
// separated, and its unit.
std::string numberFieldLimits(const NumberField& field);

// Whether the field takes `value`: within its range, and with no more than its decimals.
bool numberFieldTakes(const NumberField& field, double value);

}  // namespace zarvik::platform
