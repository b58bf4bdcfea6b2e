// One game per game folder, with real second processes: a start finds the folder held by
// another and asks it forward, whatever path it takes to the folder; the lock goes with the
// process that held it, even when it is killed; no file is made for it; another user's lock
// on the folder itself changes nothing.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/game_folder_claim.h"

namespace zarvik::platform {
namespace {

namespace fs = std::filesystem;
using Outcome = GameFolderClaim::Outcome;

constexpr const char* lockedFile = "ZARVIK.DAT";

// A game folder with the statistics file whose lock claims it.
void makeGameFolder(const fs::path& folder) {
    fs::create_directory(folder);
    std::ofstream(folder / lockedFile) << std::string(256, '\0');
}

// A deadline fit for a loaded machine: a second start waits at most a few seconds itself.
constexpr int waitMilliseconds = 20000;

// What a second process found when it claimed `folder`, by its exit status: 0 held and brought
// forward, 1 held but not brought forward, 2 claimed, 3 unchecked.
int claimInAnotherProcess(const fs::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        const GameFolderClaim claim = GameFolderClaim::claim(folder, lockedFile);
        switch (claim.outcome()) {
            case Outcome::HeldElsewhere: _exit(claim.broughtForward() ? 0 : 1);
            case Outcome::Claimed: _exit(2);
            case Outcome::Unchecked: _exit(3);
        }
        _exit(4);
    }
    return child;
}

// Answers requests to come forward until the other process ends; how many came.
int answerUntilExit(GameFolderClaim& claim, pid_t child, int& status) {
    int requests = 0;
    for (int waited = 0; waited < waitMilliseconds; waited += 10) {
        pollfd watched{claim.forwardRequests(), POLLIN, 0};
        if (poll(&watched, 1, 10) == 1 && claim.takeForwardRequests()) ++requests;
        if (waitpid(child, &status, WNOHANG) == child) return requests;
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the second start did not end within " << waitMilliseconds << " ms";
    return requests;
}

std::vector<std::string> filesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

TEST(GameFolderClaim, ASecondStartFindsTheFolderHeldAndBringsTheFirstForward) {
    makeGameFolder("game");
    fs::create_directory_symlink(fs::absolute("game"), "link to the game");
    GameFolderClaim first = GameFolderClaim::claim("game", lockedFile);
    ASSERT_EQ(first.outcome(), Outcome::Claimed);
    ASSERT_GE(first.forwardRequests(), 0);
    for (const fs::path& path : {fs::path("game"), fs::absolute("game"), fs::path("link to the game")}) {
        int status = -1;
        const int requests = answerUntilExit(first, claimInAnotherProcess(path), status);
        ASSERT_TRUE(WIFEXITED(status)) << path;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a start by way of " << path << " did not find the folder held, or was not answered";
        EXPECT_EQ(requests, 1) << path;
    }
    EXPECT_EQ(filesIn("game"), std::vector<std::string>{lockedFile}) << "the claim made a file in the game folder";
}

TEST(GameFolderClaim, AnotherFolderIsNotHeld) {
    makeGameFolder("game");
    makeGameFolder("game/other");
    const GameFolderClaim first = GameFolderClaim::claim("game", lockedFile);
    ASSERT_EQ(first.outcome(), Outcome::Claimed);
    int status = -1;
    waitpid(claimInAnotherProcess("game/other"), &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A crash leaves no stale lock: the system lets it go with the process.
TEST(GameFolderClaim, TheFolderIsFreeOnceItsHolderIsKilled) {
    makeGameFolder("game");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const GameFolderClaim claim = GameFolderClaim::claim("game", lockedFile);
        const char held = claim.outcome() == Outcome::Claimed ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    pollfd watched{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&watched, 1, waitMilliseconds), 1) << "the holder never said whether it claimed the folder";
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');
    EXPECT_EQ(GameFolderClaim::claim("game", lockedFile).outcome(), Outcome::HeldElsewhere);
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(GameFolderClaim::claim("game", lockedFile).outcome(), Outcome::Claimed);
}

TEST(GameFolderClaim, AClaimGoesWithItsObjectAndAMissingFolderIsUnchecked) {
    makeGameFolder("game");
    { const GameFolderClaim first = GameFolderClaim::claim("game", lockedFile); }
    GameFolderClaim again = GameFolderClaim::claim("game", lockedFile);
    EXPECT_EQ(again.outcome(), Outcome::Claimed);
    GameFolderClaim moved = std::move(again);
    EXPECT_EQ(GameFolderClaim::claim("game", lockedFile).outcome(), Outcome::HeldElsewhere) << "the moved claim let go";
    EXPECT_EQ(GameFolderClaim::claim("no such folder", lockedFile).outcome(), Outcome::Unchecked);
}

// Another local user who can enter the folder can lock the folder, and can open its 0644
// statistics file for reading, but cannot take the lock that claims it.
TEST(GameFolderClaim, AnotherUsersLockOnTheFolderChangesNothing) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    makeGameFolder("game");
    fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    fs::permissions("game", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(fs::path("game") / lockedFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {
        constexpr uid_t nobody = 65534;
        if (setgroups(0, nullptr) != 0 || setresgid(nobody, nobody, nobody) != 0 || setresuid(nobody, nobody, nobody) != 0) _exit(1);
        const int folder = open("game", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool folderLocked = folder >= 0 && flock(folder, LOCK_EX | LOCK_NB) == 0;
        const bool fileLocked = WriteLock::take(fs::path("game") / lockedFile, false).outcome() != WriteLock::Outcome::Unavailable;
        const char said[2] = {folderLocked ? 'y' : 'n', fileLocked ? 'y' : 'n'};
        if (write(ready[1], said, 2) != 2) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    pollfd watched{ready[0], POLLIN, 0};
    ASSERT_EQ(poll(&watched, 1, waitMilliseconds), 1) << "the second user never said what it locked";
    char said[2] = {};
    ASSERT_EQ(read(ready[0], said, 2), 2);
    close(ready[0]);
    EXPECT_EQ(said[0], 'y') << "the second user could not lock the folder, so the test shows nothing";
    EXPECT_EQ(said[1], 'n') << "the second user could open the statistics file for writing";
    EXPECT_EQ(GameFolderClaim::claim("game", lockedFile).outcome(), Outcome::Claimed);
    kill(other, SIGKILL);
    int status = 0;
    waitpid(other, &status, 0);
}

// Whoever cannot write the statistics file saves nothing in it: the folder is not claimed.
TEST(GameFolderClaim, AFolderWithoutAWritableStatisticsFileIsUnchecked) {
    fs::create_directory("game");
    EXPECT_EQ(GameFolderClaim::claim("game", lockedFile).outcome(), Outcome::Unchecked) << "no file";
    fs::create_symlink("elsewhere", fs::path("game") / lockedFile);
    std::ofstream("elsewhere") << "x";
    EXPECT_EQ(GameFolderClaim::claim("game", lockedFile).outcome(), Outcome::Unchecked) << "a link in its place";
}

}  // namespace
}  // namespace zarvik::platform
