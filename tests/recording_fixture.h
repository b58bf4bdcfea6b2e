// A test fixture on the recording platform, with all program state reset and a tiny
// card sheet in the working folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/program_state.h"
#include "platform/platform.h"
#include "platform/recording/recording_platform.h"
#include "presentation/graphics_resources.h"

namespace zarvik::test {

// A valid sheet of the supported shape: 8 x 2 pixels of colour 1, palette entry 1 red.
inline void writeTinySheet(const std::string& name) {
    std::vector<std::uint8_t> file(128 + 3 + 768, 0);
    file[0] = 10;
    file[1] = 5;
    file[2] = 1;
    file[3] = 8;
    file[8] = 7;   // Xmax
    file[10] = 1;  // Ymax
    file[65] = 1;
    file[66] = 8;  // bytes per line
    file[128] = 0xC0 | 16;
    file[129] = 1;
    file[130] = 12;
    file[131 + 3] = 255;  // palette entry 1 is red
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

class RecordingTest : public ::testing::Test {
protected:
    platform::RecordingPlatform recorder;

    void SetUp() override {
        resetProgramState();
        graphics = GraphicsResources{};
        platform::install(recorder.platform());
    }
    void TearDown() override { platform::install(platform::Platform{}); }

    // Creates the graphics from a tiny sheet and forgets what that logged.
    void createTestGraphics() {
        writeTinySheet("CARD.PCX");
        ASSERT_TRUE(createGraphics());
        recorder.clearLog();
    }
};

}  // namespace zarvik::test
