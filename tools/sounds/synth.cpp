// Small building blocks for the sound recipes.
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zarvik::sounds {

// Builds sounds in a buffer of doubles: strikes add sines onto what is already there, noise and
// filter work one sample at a time, and the finishing steps rescale the buffer in place. Noise and
// filter carry state between calls, so the order of calls shapes the output.
double Noise::next() {
    // xorshift32: tiny, fast and identical on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // A nonzero state never becomes zero here, so the division gives a value above 0 and below 2,
    // and the result stays inside -1..1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
}

BandPass::BandPass(double sampleRate, double centreHz, double q) {
    const double w0 = 2.0 * std::numbers::pi * centreHz / sampleRate;
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2.0 * std::cos(w0) / a0;
    a2_ = (1.0 - alpha) / a0;
}

double BandPass::process(double x) {
    // This filter's middle input coefficient is zero, so x1_ has no term and is kept just to
    // become x2_.
    const double y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void addStrike(Signal& signal, double sampleRate, double startSeconds, double gain, const std::vector<Partial>& partials) {
    const auto start = static_cast<std::size_t>(std::lround(startSeconds * sampleRate));
    for (const Partial& partial : partials) {
        if (partial.frequencyHz >= sampleRate / 2.0) continue;
        const double step = 2.0 * std::numbers::pi * partial.frequencyHz / sampleRate;
        for (std::size_t i = start; i < signal.size(); ++i) {
            const double t = static_cast<double>(i - start) / sampleRate;
            signal[i] += gain * partial.amplitude * std::exp(-t / partial.decaySeconds) *
                         std::sin(step * static_cast<double>(i - start));
        }
    }
}

void applyFades(Signal& signal, double sampleRate, double fadeInSeconds, double fadeOutSeconds) {
    const auto fadeIn = std::min(signal.size(), static_cast<std::size_t>(fadeInSeconds * sampleRate));
    const auto fadeOut = std::min(signal.size(), static_cast<std::size_t>(fadeOutSeconds * sampleRate));
    // At 11025 Hz a 0.0005 s fade is 5 samples, scaled by 0, 0.2, 0.4, 0.6 and 0.8.
    for (std::size_t i = 0; i < fadeIn; ++i) signal[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
    for (std::size_t i = 0; i < fadeOut; ++i) {
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
    }
}

void normalizePeak(Signal& signal, double peak) {
    double largest = 0;
    for (double x : signal) largest = std::max(largest, std::abs(x));
    // Silence has no peak to scale from, and dividing by it would fill the signal with NaN.
    if (largest == 0) return;
    for (double& x : signal) x *= peak / largest;
}

}  // namespace zarvik::sounds
