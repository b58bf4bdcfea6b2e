// A second start in a game folder where the game already runs says so and stops; a first
// start says nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/game_folder_claim.h"
#include "shell/game_folder_guard.h"
#include "tests/recording_fixture.h"

namespace zarvik {
namespace {

using test::RecordingTest;

class GameFolderGuardTest : public RecordingTest {};

TEST_F(GameFolderGuardTest, AFirstStartClaimsTheFolderAndSaysNothing) {
    const auto claim = claimGameFolderOrSaySo();
    ASSERT_TRUE(claim.has_value());
    EXPECT_EQ(claim->outcome(), platform::GameFolderClaim::Outcome::Claimed);
    EXPECT_TRUE(recorder.entries({"messageBox"}).empty());
}

TEST_F(GameFolderGuardTest, ASecondStartSaysTheGameRunsThereAndStops) {
    // The running game, which never gets to answer here: the start says so without "brought to the front".
    const platform::GameFolderClaim running = platform::GameFolderClaim::claim(".");
    ASSERT_EQ(running.outcome(), platform::GameFolderClaim::Outcome::Claimed);
    EXPECT_FALSE(claimGameFolderOrSaySo().has_value());
    const std::string folder = std::filesystem::current_path().string();
    const auto boxes = recorder.entries({"messageBox"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"Zarvik\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Zarvik is already running in this game folder:\n" + folder), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("close it before starting Zarvik again"), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace zarvik
