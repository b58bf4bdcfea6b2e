// How each of the five built-in sounds is made.
#include "tools/sounds/recipes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvik::sounds {
namespace {

constexpr double peakLevel = 0.85;  // headroom below full scale
constexpr double fadeInSeconds = 0.0005;
constexpr double fadeOutSeconds = 0.008;

double timeOf(std::size_t i, double sampleRate) { return static_cast<double>(i) / sampleRate; }

// A short burst of decaying noise shaped by a band-pass: the scrape or snap of an impact.
void addNoiseBurst(Signal& signal, double sampleRate, double startSeconds, double gain, double decaySeconds,
                   double centreHz, double q, Noise& noise) {
    BandPass filter(sampleRate, centreHz, q);
    const auto start = static_cast<std::size_t>(std::lround(startSeconds * sampleRate));
    for (std::size_t i = start; i < signal.size(); ++i) {
        const double t = timeOf(i - start, sampleRate);
        signal[i] += gain * std::exp(-t / decaySeconds) * filter.process(noise.next());
    }
}

}  // namespace

Signal coinDrop(double sampleRate, std::size_t sampleCount) {
    Signal signal(sampleCount, 0.0);
    Noise noise(0x0C01u);
    // Inharmonic partials give the metallic ring; the high ones die first.
    const std::vector<Partial> coin = {
        {1620, 1.00, 0.075}, {2470, 0.75, 0.055}, {3610, 0.55, 0.035}, {4790, 0.35, 0.020},
    };
    // The tray answers with a lower, longer ring.
    const std::vector<Partial> tray = {{930, 0.22, 0.120}, {1410, 0.12, 0.090}};
    struct Hit { double at, gain; };
    // The first strike, then a smaller bounce and a last tiny one.
    constexpr Hit hits[] = {{0.000, 1.00}, {0.140, 0.50}, {0.225, 0.18}};
    for (const Hit& hit : hits) {
        addStrike(signal, sampleRate, hit.at, hit.gain, coin);
        addStrike(signal, sampleRate, hit.at, hit.gain, tray);
        addNoiseBurst(signal, sampleRate, hit.at, 0.6 * hit.gain, 0.0015, 4000, 1.2, noise);
    }
    return signal;
}

Signal cardFlip(double sampleRate, std::size_t sampleCount) {
    Signal signal(sampleCount, 0.0);
    Noise noise(0xF11Bu);
    // A papery snap as the card turns, then a softer slap as it lands.
    addNoiseBurst(signal, sampleRate, 0.000, 1.00, 0.010, 2800, 0.7, noise);
    addNoiseBurst(signal, sampleRate, 0.000, 0.50, 0.014, 900, 0.9, noise);
    addNoiseBurst(signal, sampleRate, 0.030, 0.35, 0.007, 2200, 0.8, noise);
    // A 1.5 ms rise keeps the snap soft.
    const auto rise = static_cast<std::size_t>(0.0015 * sampleRate);
    for (std::size_t i = 0; i < rise && i < signal.size(); ++i) signal[i] *= static_cast<double>(i) / rise;
    return signal;
}

Signal cardClick(double sampleRate, std::size_t sampleCount) {
    Signal signal(sampleCount, 0.0);
    Noise noise(0xC11Cu);
    // A crisp tick of a few milliseconds; the rest of the sound is a faint tail.
    addStrike(signal, sampleRate, 0.0, 1.0, {{2600, 1.0, 0.0012}, {4100, 0.5, 0.0008}});
    addNoiseBurst(signal, sampleRate, 0.0, 0.8, 0.0008, 3500, 1.0, noise);
    addStrike(signal, sampleRate, 0.0, 1.0, {{880, 0.03, 0.040}});
    return signal;
}

Signal dealtWinChirp(double sampleRate, std::size_t sampleCount) {
    Signal signal(sampleCount, 0.0);
    const double duration = timeOf(sampleCount, sampleRate);
    // An exponential upward sweep, with a quieter fifth above for brightness.
    constexpr double fromHz = 1400, toHz = 2800;
    const double growth = std::log(toHz / fromHz) / duration;
    for (std::size_t i = 0; i < sampleCount; ++i) {
        const double t = timeOf(i, sampleRate);
        const double phase = 2.0 * std::numbers::pi * fromHz * (std::exp(growth * t) - 1.0) / growth;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::pow(1.0 - t / duration, 1.5);
        signal[i] = attack * release * (std::sin(phase) + 0.25 * std::sin(1.5 * phase));
    }
    return signal;
}

Signal winJingle(double sampleRate, std::size_t sampleCount) {
    Signal signal(sampleCount, 0.0);
    // A rising C major arpeggio; each note is a small bell whose upper partials die faster.
    struct Note { double at, hz, ring; };
    constexpr Note notes[] = {
        {0.00, 523.25, 0.30}, {0.14, 659.26, 0.30}, {0.28, 783.99, 0.30}, {0.42, 1046.50, 0.34},
        {0.58, 1318.51, 0.42},
    };
    for (const Note& note : notes) {
        addStrike(signal, sampleRate, note.at, 1.0,
                  {{note.hz, 1.00, note.ring},
                   {note.hz * 2.0, 0.40, note.ring * 0.6},
                   {note.hz * 3.0, 0.15, note.ring * 0.4},
                   {note.hz * 4.2, 0.08, note.ring * 0.25}});
    }
    return signal;
}

std::vector<std::uint8_t> makeSound(const SoundRecipe& recipe) {
    const double rate = recipe.format.sampleRate;
    const auto count = static_cast<std::size_t>(std::lround(recipe.seconds * rate));
    Signal signal = recipe.render(rate, count);
    applyFades(signal, rate, fadeInSeconds, fadeOutSeconds);
    normalizePeak(signal, peakLevel);
    return encodeWave(signal, recipe.format);
}

}  // namespace zarvik::sounds
