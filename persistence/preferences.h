// The options, the bet and the wealth kept across runs in the profile file "zarvik.ini".
#pragma once

namespace zarvik {

inline constexpr const char* preferencesFileName = "zarvik.ini";

// Reads every key into zarvik::state.table; a missing file or key, or a value out of
// range, gives the key's default.
void loadPreferences();
// Writes every key from zarvik::state.table; a failed write is ignored.
void savePreferences();

}  // namespace zarvik
