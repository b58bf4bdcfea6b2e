// One running game per game folder: two would each keep their own ZARVIK.DAT, wealth and
// record of mistakes in memory, and the last to write would undo the other. A start claims
// its folder with a write lock on the folder's statistics file, which makes no file, which
// only someone who may write that file (and so may play it) can take, and which the system
// lets go when the process ends in any way, a crash included. A start that finds the folder
// held asks the game that holds it to come to the front, over a socket of the same user's.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/write_lock.h"

namespace zarvik::platform {

class GameFolderClaim {
public:
    enum class Outcome {
        Claimed,        // this process holds the folder until the claim goes
        HeldElsewhere,  // another game runs in it
        Unchecked,      // the file cannot be locked (missing, read-only, a file system without locks): the game runs as before
    };

    // Claims the folder for this process, for as long as the claim lives, by a lock on
    // `lockedFile` in it. When another game holds it, asks that one to come forward.
    static GameFolderClaim claim(const std::filesystem::path& folder, const std::filesystem::path& lockedFile);

    GameFolderClaim(GameFolderClaim&& other) noexcept;
    GameFolderClaim& operator=(GameFolderClaim&& other) noexcept;
    GameFolderClaim(const GameFolderClaim&) = delete;
    GameFolderClaim& operator=(const GameFolderClaim&) = delete;
    ~GameFolderClaim();

    Outcome outcome() const { return outcome_; }
    // HeldElsewhere: whether the game that holds the folder took the request to come forward.
    bool broughtForward() const { return broughtForward_; }
    // Claimed: a descriptor that becomes readable when another start asks this game to come
    // forward; -1 when none can ask.
    int forwardRequests() const { return listener_; }
    // Takes the requests that have come, without waiting; true when one was from this user.
    bool takeForwardRequests();

private:
    GameFolderClaim() = default;
    void release();

    Outcome outcome_ = Outcome::Unchecked;
    int folder_ = -1;    // the folder's own descriptor, which names the socket
    std::optional<WriteLock> lock_;
    int listener_ = -1;  // where requests to come forward arrive
    bool broughtForward_ = false;
};

}  // namespace zarvik::platform
