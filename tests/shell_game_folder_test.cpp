// A second start in a game folder where the game already runs says so and stops; a first
// start says nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/preferences.h"
#include "persistence/statistics_file.h"
#include "platform/profile_file.h"

#include "platform/game_folder_claim.h"
#include "shell/game_folder_guard.h"
#include "tests/recording_fixture.h"

namespace zarvik {
namespace {

using test::RecordingTest;

class GameFolderGuardTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        std::ofstream(statisticsFileName) << std::string(256, '\0');
    }
};

TEST_F(GameFolderGuardTest, AFirstStartClaimsTheFolderAndTheProfileAndSaysNothing) {
    const auto claims = claimGameOrSaySo();
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->folder.outcome(), platform::GameFolderClaim::Outcome::Claimed);
    EXPECT_EQ(claims->profile.outcome(), platform::ProfileClaim::Outcome::Claimed);
    EXPECT_TRUE(recorder.entries({"messageBox"}).empty());
}

TEST_F(GameFolderGuardTest, ASecondStartSaysTheGameRunsThereAndStops) {
    // The running game, which never gets to answer here: the start says so without "brought to the front".
    const platform::GameFolderClaim running = platform::GameFolderClaim::claim(".", statisticsFileName);
    ASSERT_EQ(running.outcome(), platform::GameFolderClaim::Outcome::Claimed);
    EXPECT_FALSE(claimGameOrSaySo().has_value());
    const std::string folder = std::filesystem::current_path().string();
    const auto boxes = recorder.entries({"messageBox"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("\"Zarvik\""), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("Zarvik is already running in this game folder:\n" + folder), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("close it before starting Zarvik again"), std::string::npos) << boxes[0];
}

// Two game folders that share one zarvik.ini: the second start names the folder of the first.
TEST_F(GameFolderGuardTest, ASecondStartWithTheSameProfileNamesTheFolderThatHoldsItAndStops) {
    std::filesystem::create_directory("first");
    std::ofstream(std::filesystem::path("first") / statisticsFileName) << std::string(256, '\0');
    const std::string firstFolder = std::filesystem::canonical("first").string();
    const auto running = platform::ProfileClaim::claim(preferencesFileName, "first");
    ASSERT_EQ(running.outcome(), platform::ProfileClaim::Outcome::Claimed);
    EXPECT_FALSE(claimGameOrSaySo().has_value());
    const auto boxes = recorder.entries({"messageBox"});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Zarvik is already running with your preferences and wealth:\n" +
                            platform::profileFilePath(preferencesFileName).string()),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("It plays in this game folder:\n" + firstFolder + "\n"), std::string::npos) << boxes[0];
}

}  // namespace
}  // namespace zarvik
