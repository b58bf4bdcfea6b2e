// The options, the bet and the wealth kept across runs in the profile file "zarvik.ini".
#pragma once

#include <cstdint>

namespace zarvik {

inline constexpr const char* preferencesFileName = "zarvik.ini";

// Reads every key into zarvik::state.table; a missing file or key, or a value out of
// range, gives the key's default.
void loadPreferences();
// Writes every key from zarvik::state.table; false when the file could not be written.
bool savePreferences();
// The wealth as the file holds it now, read as loadPreferences reads it.
std::uint32_t storedWealth();
// Writes the wealth alone; false when the file could not be written.
bool saveWealth(std::uint32_t wealth);

}  // namespace zarvik
