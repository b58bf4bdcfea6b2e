// Encodes a mono signal as an uncompressed PCM RIFF WAVE image.
#pragma once

#include <cstdint>
#include <vector>

namespace zarvik::sounds {

struct WaveFormat {
    std::uint32_t sampleRate;
    std::uint16_t bitsPerSample;  // 8 (unsigned) or 16 (signed)
};

inline constexpr std::uint32_t waveHeaderSize = 44;

// Samples are in -1..1; anything outside is clamped. An odd 8-bit data chunk gets
// the pad byte that RIFF requires.
std::vector<std::uint8_t> encodeWave(const std::vector<double>& samples, WaveFormat format);

}  // namespace zarvik::sounds
