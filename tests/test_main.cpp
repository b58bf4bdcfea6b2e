// Test entry point: each test runs with HOME, XDG_CONFIG_HOME and the working folder
// in a fresh temporary folder, so no test can touch a user's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/temp_folder.h"

namespace {

class IsolatedFolders : public ::testing::EmptyTestEventListener {
    std::filesystem::path original_;
    std::filesystem::path folder_;

    void OnTestStart(const ::testing::TestInfo&) override {
        original_ = std::filesystem::current_path();
        folder_ = zarvik::test::makeTempFolder();
        std::filesystem::create_directories(folder_ / "home" / ".config");
        setenv("HOME", (folder_ / "home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder_ / "home" / ".config").c_str(), 1);
        std::filesystem::current_path(folder_);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        std::filesystem::current_path(original_);
        std::error_code ignored;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(folder_, ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new IsolatedFolders);
    return RUN_ALL_TESTS();
}
