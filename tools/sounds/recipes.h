// The five built-in sounds: their resource numbers, formats and lengths, and how each is made.
#pragma once

#include <array>
#include <cstddef>

#include "tools/sounds/synth.h"
#include "tools/sounds/wave_file.h"

namespace zarvik::sounds {

// Renders `sampleCount` samples at `sampleRate`, in -1..1, before fades and levelling.
using Recipe = Signal (*)(double sampleRate, std::size_t sampleCount);

struct SoundRecipe {
    int resource;  // its file is the one the platform's resource table names
    WaveFormat format;
    double seconds;
    Recipe render;
};

Signal coinDrop(double sampleRate, std::size_t sampleCount);
Signal cardFlip(double sampleRate, std::size_t sampleCount);
Signal cardClick(double sampleRate, std::size_t sampleCount);
Signal dealtWinChirp(double sampleRate, std::size_t sampleCount);
Signal winJingle(double sampleRate, std::size_t sampleCount);

inline constexpr std::array<SoundRecipe, 5> soundRecipes = {{
    {1300, {11025, 8}, 0.40, coinDrop},
    {1301, {22050, 16}, 0.08, cardFlip},
    {1302, {11025, 16}, 0.28, cardClick},
    {1303, {11025, 8}, 0.07, dealtWinChirp},
    {1304, {11025, 8}, 1.36, winJingle},
}};

// The finished sound: rendered, faded at both ends, levelled below full scale, encoded.
std::vector<std::uint8_t> makeSound(const SoundRecipe& recipe);

}  // namespace zarvik::sounds
