// The five built-in sounds, loaded once and played from memory.
#include "presentation/sounds.h"

#include <array>
#include <cstdint>
#include <span>

#include "platform/platform.h"

namespace zarvik {

namespace {

struct LoadedSound {
    Sound sound;
    std::span<const std::uint8_t> image;
};

// In loading order.
std::array<LoadedSound, 5> loaded = {{{CoinSound, {}}, {ClickSound, {}}, {FlipSound, {}}, {DealtWinSound, {}}, {WinSound, {}}}};

}  // namespace

void loadSounds() {
    for (LoadedSound& entry : loaded) {
        entry.image = platform::current().resources->find(platform::ResourceType::Wave, entry.sound);
    }
}

void unloadSounds() {
    for (auto entry = loaded.rbegin(); entry != loaded.rend(); ++entry) entry->image = {};
}

void playSound(Sound sound, PlayMode mode) {
    for (const LoadedSound& entry : loaded) {
        // A sound that could not be found plays nothing audible.
        if (entry.sound == sound && !entry.image.empty()) platform::current().audio->playWave(entry.image, mode);
    }
}

}  // namespace zarvik
