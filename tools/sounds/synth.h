// Small building blocks for the sound recipes: seeded noise, decaying partials,
// a resonant band-pass filter, and the finishing steps (fades, peak level).
#pragma once

#include <cstdint>
#include <vector>

namespace zarvik::sounds {

using Signal = std::vector<double>;

// White noise in -1..1 from a fixed seed, so every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
    double next();

private:
    std::uint32_t state_;
};

// Two-pole band-pass (constant peak gain) around a centre frequency.
class BandPass {
public:
    BandPass(double sampleRate, double centreHz, double q);
    double process(double x);

private:
    double b0_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct Partial {
    double frequencyHz;
    double amplitude;
    double decaySeconds;  // time constant of the exponential decay
};

// Adds a struck, exponentially decaying set of sine partials starting at `startSeconds`.
// Partials at or above the Nyquist frequency are left out, so nothing aliases.
void addStrike(Signal& signal, double sampleRate, double startSeconds, double gain, const std::vector<Partial>& partials);

// Linear fades at both ends, so the sound neither starts nor stops with a step.
void applyFades(Signal& signal, double sampleRate, double fadeInSeconds, double fadeOutSeconds);

// Scales the signal so that its largest magnitude is `peak` (below full scale: no clipping).
void normalizePeak(Signal& signal, double peak);

}  // namespace zarvik::sounds
