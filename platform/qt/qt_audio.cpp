// Sounds on SDL2's audio subsystem: in-memory RIFF WAVE images, one at a time.
#include "platform/qt/qt_audio.h"

#include <algorithm>
#include <cstring>

namespace zarvik::platform {

namespace {

constexpr int deviceRate = 22050;
constexpr SDL_AudioFormat deviceFormat = AUDIO_S16SYS;
constexpr Uint8 deviceChannels = 1;
constexpr Uint16 deviceSamples = 512;
constexpr Uint32 pollMilliseconds = 2;
// A device that stops consuming (a stalled driver) must not hold the game for ever.
constexpr Uint32 stallAllowanceMilliseconds = 500;

}  // namespace

SdlAudio::SdlAudio(std::function<void()> beforeBlocking) : beforeBlocking_(std::move(beforeBlocking)) {}

void SdlAudio::openInBackground() {
    if (openStarted_) return;
    openStarted_ = true;
    opening_ = std::async(std::launch::async, [this] { openDevice(); });
}

void SdlAudio::openDevice() {
    sdl_ = loadSdl();
    if (sdl_ == nullptr) return;
    // SDL would catch SIGINT and SIGTERM for an event queue nobody reads, and the game
    // could then not be ended by a signal or at logout.
    sdl_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    subsystemStarted_ = sdl_->initSubSystem(SDL_INIT_AUDIO) == 0;
    if (!subsystemStarted_) return;
    SDL_AudioSpec wanted{};
    wanted.freq = deviceRate;
    wanted.format = deviceFormat;
    wanted.channels = deviceChannels;
    wanted.samples = deviceSamples;
    // No changes allowed: SDL converts to the hardware's format behind the device.
    device_ = sdl_->openAudioDevice(nullptr, 0, &wanted, &format_, 0);
    if (device_ != 0) sdl_->pauseAudioDevice(device_, 0);
}

const SdlCalls* SdlAudio::ready() {
    if (!openStarted_) {
        openStarted_ = true;
        openDevice();
    }
    if (opening_.valid()) opening_.get();
    return sdl_;
}

SdlAudio::~SdlAudio() {
    // A device never asked for is not opened just to be closed.
    if (opening_.valid()) opening_.get();
    const SdlCalls* sdl = sdl_;
    if (sdl == nullptr) return;
    if (device_ != 0) sdl->closeAudioDevice(device_);
    if (subsystemStarted_) sdl->quitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::hasDevice() {
    ready();
    return device_ != 0;
}

const std::vector<std::uint8_t>& SdlAudio::decoded(std::span<const std::uint8_t> waveImage) {
    const auto key = std::make_pair(waveImage.data(), waveImage.size());
    auto found = decoded_.find(key);
    if (found != decoded_.end()) return found->second;

    std::vector<std::uint8_t> samples;
    const SdlCalls* sdl = ready();
    SDL_RWops* source =
        sdl == nullptr || waveImage.empty() ? nullptr : sdl->rwFromConstMem(waveImage.data(), int(waveImage.size()));
    SDL_AudioSpec wave{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (source != nullptr && sdl->loadWavRw(source, 1, &wave, &buffer, &length) != nullptr) {
        SDL_AudioCVT conversion;
        if (sdl->buildAudioCvt(&conversion, wave.format, wave.channels, wave.freq, deviceFormat, deviceChannels,
                               deviceRate) >= 0) {
            std::vector<std::uint8_t> work(std::size_t(length) * std::size_t(std::max(conversion.len_mult, 1)));
            std::memcpy(work.data(), buffer, length);
            conversion.buf = work.data();
            conversion.len = int(length);
            if (conversion.needed == 0 || sdl->convertAudio(&conversion) == 0) {
                work.resize(conversion.needed == 0 ? length : std::size_t(conversion.len_cvt));
                samples = std::move(work);
            }
        }
        sdl->freeWav(buffer);
    }
    return decoded_.emplace(key, std::move(samples)).first->second;
}

void SdlAudio::playWave(std::span<const std::uint8_t> waveImage, PlayMode mode) {
    if (mode == PlayMode::Synchronous && beforeBlocking_) beforeBlocking_();
    if (!hasDevice()) return;
    const std::vector<std::uint8_t>& samples = decoded(waveImage);
    sdl_->clearQueuedAudio(device_);  // stops the sound still playing
    if (samples.empty()) return;
    sdl_->queueAudio(device_, samples.data(), Uint32(samples.size()));
    if (mode == PlayMode::Synchronous) waitUntilPlayed(samples.size());
}

void SdlAudio::waitUntilPlayed(std::size_t bytes) {
    const std::size_t bytesPerSecond = std::size_t(deviceRate) * deviceChannels * SDL_AUDIO_BITSIZE(deviceFormat) / 8;
    const Uint32 soundMilliseconds = Uint32(bytes * 1000 / bytesPerSecond);
    const Uint32 deadline = sdl_->getTicks() + soundMilliseconds + stallAllowanceMilliseconds;
    while (sdl_->getQueuedAudioSize(device_) > 0 && !SDL_TICKS_PASSED(sdl_->getTicks(), deadline))
        sdl_->delay(pollMilliseconds);
    // The last chunk taken from the queue is still in the device's own buffer.
    sdl_->delay(Uint32(format_.samples) * 1000u / Uint32(std::max(format_.freq, 1)));
}

}  // namespace zarvik::platform
