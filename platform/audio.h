// Plays in-memory RIFF WAVE images, one sound at a time.
#pragma once

#include <cstdint>
#include <span>

namespace zarvik::platform {

enum class PlayMode { Synchronous, Asynchronous };

class Audio {
public:
    virtual ~Audio() = default;
    // Starting a sound stops the one playing. Synchronous returns when it has ended,
    // after the window's back buffer is put on screen. Without a device nothing is
    // heard, nothing is reported, and a synchronous play returns at once.
    virtual void playWave(std::span<const std::uint8_t> waveImage, PlayMode mode) = 0;
};

}  // namespace zarvik::platform
