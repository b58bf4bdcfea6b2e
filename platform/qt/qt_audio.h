// Sounds on SDL2's audio subsystem: in-memory RIFF WAVE images, one at a time. SDL2 is loaded
// and the device opened on a thread of their own once the window is on screen; a sound asked
// for before that is done waits for it, and one asked for before it began opens it at once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <vector>

#include "platform/audio.h"
#include "platform/qt/sdl_library.h"

namespace zarvik::platform {

class SdlAudio final : public Audio {
public:
    // `beforeBlocking` puts the window on screen before a synchronous sound holds the thread.
    explicit SdlAudio(std::function<void()> beforeBlocking = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playWave(std::span<const std::uint8_t> waveImage, PlayMode mode) override;

    // Starts loading SDL2 and opening the device on a thread of its own; once only.
    void openInBackground();

    bool hasDevice();
    // The image in the device's format; empty when it is no WAVE image SDL can read.
    const std::vector<std::uint8_t>& decoded(std::span<const std::uint8_t> waveImage);

private:
    void openDevice();
    // Waits for the device to be opened; the calls of SDL, or null without it.
    const SdlCalls* ready();
    void waitUntilPlayed(std::size_t bytes);

    std::function<void()> beforeBlocking_;
    bool openStarted_ = false;
    std::future<void> opening_;
    const SdlCalls* sdl_ = nullptr;
    bool subsystemStarted_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec format_{};
    // Decoded once per image, by the image's address and length: images stay put all run.
    std::map<std::pair<const std::uint8_t*, std::size_t>, std::vector<std::uint8_t>> decoded_;
};

}  // namespace zarvik::platform
