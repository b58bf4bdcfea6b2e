// A second start in a game folder where the game already runs: it says so, has the running
// game brought to the front, and stops, so that two games never undo each other's files.
#pragma once

#include <optional>
#include <string>

#include "platform/game_folder_claim.h"

namespace zarvik {

// What the second start says, for the folder's path and whether the running game came forward.
std::string alreadyRunningText(const std::string& folder, bool broughtForward);

// The claim on the working folder, to hold while the game runs; nothing when another game
// holds it, which has then been said in a message box. A folder that cannot be locked is
// played in as ever.
std::optional<platform::GameFolderClaim> claimGameFolderOrSaySo();

}  // namespace zarvik
