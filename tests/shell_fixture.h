// A fixture that runs the whole program on the recording platform, with files in the
// test's own folders.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/program_state.h"
#include "presentation/buttons.h"
#include "shell/main_window.h"
#include "tests/recording_fixture.h"

namespace zarvik::test {

class ShellTest : public RecordingTest {
protected:
    void SetUp() override {
        RecordingTest::SetUp();
        buttonHandles = {};
        writeTinySheet("CARD.PCX");
    }

    static std::string iniPath() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/zarvik.ini"; }
    static void writeIni(const std::string& text) { std::ofstream(iniPath()) << text; }
    static std::string readIni() {
        std::ifstream in(iniPath());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // An empty statistics file of 512 slots.
    static void writeStatisticsFile() {
        std::ofstream("ZARVIK.DAT", std::ios::binary) << std::string(131072, '\0');
    }
    static std::vector<std::uint8_t> readStatisticsFile() {
        std::ifstream in("ZARVIK.DAT", std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::uint32_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
        return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
               static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
    }
    static void putWord(std::size_t offset, std::uint32_t value) {
        std::fstream file("ZARVIK.DAT", std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(offset));
        const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
                               static_cast<char>(value >> 24)};
        file.write(bytes, 4);
    }

    // Starts the program, runs the queued events and returns the exit code.
    int run(std::vector<platform::Event> events = {}) {
        for (const platform::Event& e : events) recorder.pendingEvents.push_back(e);
        return runProgram();
    }
    // A press of a button, by its place in the creation order, so it can be queued
    // before the program has created the buttons.
    platform::Event press(ButtonId button) const { return platform::Event::buttonCommand(recorder.button(button + 1)); }
};

}  // namespace zarvik::test
