// A second start in a game folder where the game already runs, or with a profile another
// game plays with: it says so, has a game in the same folder brought to the front, and
// stops, so that two games never undo each other's files.
#pragma once

#include <optional>
#include <string>

#include "platform/game_folder_claim.h"
#include "platform/profile_claim.h"

namespace zarvik {

// What the second start says, for the folder's path and whether the running game came forward.
std::string alreadyRunningText(const std::string& folder, bool broughtForward);
// What a start says when another game plays with its profile, from the folder it named.
std::string profileInUseText(const std::string& profile, const std::string& holderFolder);

struct GameClaims {
    platform::GameFolderClaim folder;
    platform::ProfileClaim profile;
};

// The claims on the working folder and the profile, to hold while the game runs; nothing
// when another game holds either, which has then been said in a message box. What cannot be
// locked is played with as ever.
std::optional<GameClaims> claimGameOrSaySo();

}  // namespace zarvik
