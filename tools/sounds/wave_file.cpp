// Encodes a mono signal as an uncompressed PCM RIFF WAVE image.
#include "tools/sounds/wave_file.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace zarvik::sounds {
namespace {

// Appends the header field by field, then the samples, then the pad byte if one is needed. The
// sizes in the header are worked out from the sample count before any sample is written, so they
// must agree with what the sample loop appends.
void putTag(std::vector<std::uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }

void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encodeWave(const std::vector<double>& samples, WaveFormat format) {
    const std::uint32_t bytesPerSample = format.bitsPerSample / 8u;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
    const std::uint32_t padding = dataSize % 2;

    std::vector<std::uint8_t> out;
    out.reserve(waveHeaderSize + dataSize + padding);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, but counts the pad. For 101
    // samples of 8 bits it is 36 + 101 + 1 = 138, while the data chunk still states 101.
    putLittleEndian(out, waveHeaderSize - 8 + dataSize + padding, 4);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putLittleEndian(out, 16, 4);
    putLittleEndian(out, 1, 2);  // PCM
    putLittleEndian(out, 1, 2);  // mono
    putLittleEndian(out, format.sampleRate, 4);
    putLittleEndian(out, format.sampleRate * bytesPerSample, 4);
    putLittleEndian(out, bytesPerSample, 2);
    putLittleEndian(out, format.bitsPerSample, 2);
    putTag(out, "data");
    putLittleEndian(out, dataSize, 4);

    for (double sample : samples) {
        const double x = std::clamp(sample, -1.0, 1.0);
        if (format.bitsPerSample == 8) {
            // Silence sits at 128, so -1 becomes 1 and 1 becomes 255.
            out.push_back(static_cast<std::uint8_t>(128 + std::lround(x * 127.0)));
        } else {
            const auto value = static_cast<std::int16_t>(std::lround(x * 32767.0));
            // The cast keeps the two's complement bits: -1 gives -32767, or 0x8001, written as 01
            // 80.
            putLittleEndian(out, static_cast<std::uint16_t>(value), 2);
        }
    }
    if (padding != 0) out.push_back(0);
    return out;
}

}  // namespace zarvik::sounds
