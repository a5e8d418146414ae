/*
 * Cuts, indexes and scans interleaved sound, clipping positions to its length, and turns power and
 * amplitude ratios into decibels.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace soundcheck {

Sound Excerpt(const Sound& sound, size_t first, size_t last) {
    Sound part{sound.rate, sound.channels, {}};
    last = std::min(last, sound.Frames());
    // Tested after the clamp, so a start at or past the end gives an empty part that keeps the
    // rate and channels.
    if (first < last) {
        part.samples.assign(sound.samples.begin() + first * sound.channels,
                            sound.samples.begin() + last * sound.channels);
    }
    return part;
}

size_t FrameAt(const Sound& sound, double seconds) {
    // The negated test also sends NaN to frame 0.
    if (!(seconds > 0)) return 0;
    if (seconds >= sound.Seconds()) return sound.Frames();
    return size_t(std::llround(seconds * sound.rate));
}

bool HasSoundAbove(const Sound& sound, long first, long last, double floor) {
    for (long frame = std::max(first, 0L); frame < std::min(last, long(sound.Frames())); ++frame) {
        for (int channel = 0; channel < sound.channels; ++channel) {
            if (std::fabs(sound.At(size_t(frame), channel)) > floor) return true;
        }
    }
    return false;
}

double PowerDb(double power) { return power > 0 ? 10.0 * std::log10(power) : -std::numeric_limits<double>::infinity(); }

// Squaring drops the sign: 0.5 becomes 0.25, which is -6.02 dB.
double AmplitudeDb(double amplitude) { return PowerDb(amplitude * amplitude); }

}  // namespace soundcheck
