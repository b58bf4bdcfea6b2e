// One game per game folder, with real second processes: a start finds the folder held by
// another and asks it forward, whatever path it takes to the folder; the lock goes with the
// process that held it, even when it is killed; no file is made for it.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/game_folder_claim.h"

namespace zarvik::platform {
namespace {

namespace fs = std::filesystem;
using Outcome = GameFolderClaim::Outcome;

// A deadline fit for a loaded machine: a second start waits at most a few seconds itself.
constexpr int waitMilliseconds = 20000;

// What a second process found when it claimed `folder`, by its exit status: 0 held and brought
// forward, 1 held but not brought forward, 2 claimed, 3 unchecked.
int claimInAnotherProcess(const fs::path& folder) {
    const pid_t child = fork();
    if (child == 0) {
        const GameFolderClaim claim = GameFolderClaim::claim(folder);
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
    fs::create_directory("game");
    fs::create_directory_symlink(fs::absolute("game"), "link to the game");
    GameFolderClaim first = GameFolderClaim::claim("game");
    ASSERT_EQ(first.outcome(), Outcome::Claimed);
    ASSERT_GE(first.forwardRequests(), 0);
    for (const fs::path& path : {fs::path("game"), fs::absolute("game"), fs::path("link to the game")}) {
        int status = -1;
        const int requests = answerUntilExit(first, claimInAnotherProcess(path), status);
        ASSERT_TRUE(WIFEXITED(status)) << path;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "a start by way of " << path << " did not find the folder held, or was not answered";
        EXPECT_EQ(requests, 1) << path;
    }
    EXPECT_EQ(filesIn("game"), std::vector<std::string>{}) << "the claim made a file in the game folder";
}

TEST(GameFolderClaim, AnotherFolderIsNotHeld) {
    fs::create_directory("game");
    fs::create_directory("game/other");
    const GameFolderClaim first = GameFolderClaim::claim("game");
    ASSERT_EQ(first.outcome(), Outcome::Claimed);
    int status = -1;
    waitpid(claimInAnotherProcess("game/other"), &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

// A crash leaves no stale lock: the system lets it go with the process.
TEST(GameFolderClaim, TheFolderIsFreeOnceItsHolderIsKilled) {
    fs::create_directory("game");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const GameFolderClaim claim = GameFolderClaim::claim("game");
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
    EXPECT_EQ(GameFolderClaim::claim("game").outcome(), Outcome::HeldElsewhere);
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(GameFolderClaim::claim("game").outcome(), Outcome::Claimed);
}

TEST(GameFolderClaim, AClaimGoesWithItsObjectAndAMissingFolderIsUnchecked) {
    fs::create_directory("game");
    { const GameFolderClaim first = GameFolderClaim::claim("game"); }
    GameFolderClaim again = GameFolderClaim::claim("game");
    EXPECT_EQ(again.outcome(), Outcome::Claimed);
    GameFolderClaim moved = std::move(again);
    EXPECT_EQ(GameFolderClaim::claim("game").outcome(), Outcome::HeldElsewhere) << "the moved claim let go";
    EXPECT_EQ(GameFolderClaim::claim("no such folder").outcome(), Outcome::Unchecked);
}

}  // namespace
}  // namespace zarvik::platform
