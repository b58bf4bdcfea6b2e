// One running game per profile: two games that share a zarvik.ini, from two game folders,
// would each write back their own wealth when they end, and the last would undo the other.
// A start locks a file beside the profile that only this user can write, and leaves in it
// the game folder it plays in, for a second start to name.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/write_lock.h"

namespace zarvik::platform {

class ProfileClaim {
public:
    enum class Outcome {
        Claimed,        // this process holds the profile until the claim goes
        HeldElsewhere,  // another game plays with it
        Unchecked,      // no lock can be taken there: the game runs as before
    };

    // Claims the profile file of that name (see profileFilePath) for a game in `gameFolder`.
    static ProfileClaim claim(std::string_view profileFileName, const std::filesystem::path& gameFolder);

    Outcome outcome() const { return outcome_; }
    // HeldElsewhere: the game folder that the holder said it plays in; empty if it said none.
    const std::string& holderFolder() const { return holderFolder_; }
    // The profile file the claim is for, links followed.
    const std::filesystem::path& profile() const { return profile_; }

private:
    ProfileClaim() = default;
    Outcome outcome_ = Outcome::Unchecked;
    std::optional<WriteLock> lock_;
    std::string holderFolder_;
    std::filesystem::path profile_;
};

// The file whose lock holds a profile: beside the profile itself, where its links lead.
std::filesystem::path profileLockPath(const std::filesystem::path& profile);

}  // namespace zarvik::platform
