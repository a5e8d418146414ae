/*
 * Finds the largest magnitude on a grid four times finer than the samples. InterpolatorPhases
 * builds one short filter per quarter-sample offset, and ChannelTruePeak runs each of them at
 * every frame of a channel. The table does not depend on the sound, so TruePeak builds it once and
 * keeps it for later calls.
 */
#include "true_peak.h"

#include <array>
#include <cmath>

namespace soundcheck {
namespace {

constexpr int kFactor = 4;
constexpr int kTapsPerPhase = 32;
constexpr double kKaiserBeta = 8.0;

double BesselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 40; ++k) {
        // Each series term is the one before times (x / 2k) squared, so for x up to 8 the terms
        // shrink once k passes 4 and the loop's end loses nothing that matters.
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

using Phase = std::array<double, kTapsPerPhase>;

// A Kaiser-windowed sinc interpolator split into its polyphase branches; each
// branch sums to one so a constant passes unchanged.
std::array<Phase, kFactor> InterpolatorPhases() {
    std::array<Phase, kFactor> phases{};
    const double half = kTapsPerPhase / 2.0;
    for (int p = 0; p < kFactor; ++p) {
        double sum = 0;
        for (int k = 0; k < kTapsPerPhase; ++k) {
            // Distance in input samples from the interpolated point to tap k.
            const double t = (k - half + 1) - double(p) / kFactor;
            // In phase 0, t is a whole number and the sinc all but vanishes except at tap 15,
            // where t is 0. That phase therefore returns the samples themselves, and the result
            // also covers the sample peak.
            const double sinc = t == 0 ? 1.0 : std::sin(M_PI * t) / (M_PI * t);
            const double ratio = t / half;
            const double window = ratio * ratio < 1 ? BesselI0(kKaiserBeta * std::sqrt(1 - ratio * ratio)) : 0;
            phases[p][k] = sinc * window / BesselI0(kKaiserBeta);
            sum += phases[p][k];
        }
        for (double& tap : phases[p]) tap /= sum;
    }
    return phases;
}

double ChannelTruePeak(const Sound& sound, int channel, const std::array<Phase, kFactor>& phases) {
    const long frames = long(sound.Frames());
    // Tap 15 sits on frame n, so phase p estimates the signal at n + p/4.
    const long lead = kTapsPerPhase / 2 - 1;
    double peak = 0;
    for (long n = 0; n < frames; ++n) {
        for (const Phase& phase : phases) {
            double value = 0;
            for (int k = 0; k < kTapsPerPhase; ++k) {
                const long at = n + k - lead;
                // Taps beyond either end count as silence: at frame 0, taps 0 to 14 are skipped.
                if (at >= 0 && at < frames) value += phase[k] * sound.At(size_t(at), channel);
            }
            peak = std::max(peak, std::fabs(value));
        }
    }
    return peak;
}

}  // namespace

double TruePeak(const Sound& sound) {
    static const std::array<Phase, kFactor> phases = InterpolatorPhases();
    double peak = 0;
    for (int channel = 0; channel < sound.channels; ++channel) {
        peak = std::max(peak, ChannelTruePeak(sound, channel, phases));
    }
    return peak;
}

}  // namespace soundcheck
