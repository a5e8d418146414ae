/*
 * Judges a capture against its render: CompareSounds finds one overall lag, takes correlation and
 * level at that lag, tracks how the lag moves, and last looks for silent gaps. The order matters,
 * because Likeness reads result.lag and FindSilentGaps reads both result.lag and result.track.
 * Frame positions are signed, since a shifted position may fall before a sound's start.
 */
#include "compare.h"

#include <algorithm>
#include <cmath>

namespace soundcheck {
namespace {

constexpr double kShortestGapSeconds = 0.005;

// Frames outside the capture read as zero, so render sound without a counterpart is compared with
// silence instead of being skipped.
double CaptureAt(const Sound& capture, long frame, int channel) {
    return frame >= 0 && frame < long(capture.Frames()) ? capture.At(size_t(frame), channel) : 0.0;
}

// Pearson's r over every channel of the stretch, and the capture's level
// against the render's, with the capture moved back by the lag.
void Likeness(const Sound& render, const Sound& capture, long first, long last, Comparison& result) {
    double sumR = 0, sumC = 0, sumRR = 0, sumCC = 0, sumRC = 0;
    double count = 0;
    for (long frame = first; frame < last; ++frame) {
        for (int channel = 0; channel < render.channels; ++channel) {
            const double r = render.At(size_t(frame), channel);
            const double c = CaptureAt(capture, frame + result.lag, channel);
            sumR += r, sumC += c, sumRR += r * r, sumCC += c * c, sumRC += r * c;
            count += 1;
        }
    }
    if (count == 0) return;
    const double covariance = sumRC - sumR * sumC / count;
    const double varianceR = sumRR - sumR * sumR / count, varianceC = sumCC - sumC * sumC / count;
    // A constant signal has no variance and would divide by zero, so it scores 0.
    result.correlation = varianceR > 0 && varianceC > 0 ? covariance / std::sqrt(varianceR * varianceC) : 0.0;
    // Both sums cover the same count, so their ratio equals that of the mean squares.
    result.levelDifferenceDb = PowerDb(sumCC) - PowerDb(sumRR);
}

bool Silent(const Sound& sound, long frame) {
    for (int channel = 0; channel < sound.channels; ++channel) {
        if (sound.At(size_t(frame), channel) != 0.0f) return false;
    }
    return true;
}

// Runs of exact digital silence in the capture, opposite sound in the render:
// what a starved device queue leaves behind.
void FindSilentGaps(const Sound& render, const Sound& capture, long first, long last, Comparison& result) {
    // At 48000 Hz this is 240 frames.
    const long shortest = std::lround(kShortestGapSeconds * render.rate);
    const long begin = std::max(first + result.lag, 0L), end = std::min(last + result.lag, long(capture.Frames()));
    for (long frame = begin; frame < end;) {
        if (!Silent(capture, frame)) {
            ++frame;
            continue;
        }
        long runEnd = frame;
        while (runEnd < end && Silent(capture, runEnd)) ++runEnd;
        // The overall lag gives a first estimate of the render frame, which then selects the
        // tracked lag there.
        const long lag = result.track.LagAt(frame - result.lag);
        // Silence that the render shares is not a gap.
        if (runEnd - frame >= shortest && HasSoundAbove(render, frame - lag, runEnd - lag, kSoundFloor)) {
            result.silentGaps.push_back({frame - lag, runEnd - frame});
        }
        frame = runEnd;
    }
}

}  // namespace

Comparison CompareSounds(const Sound& render, const Sound& capture, long first, long last, long maxLag) {
    Comparison result;
    result.lag = FindLag(render, capture, first, last, maxLag);
    Likeness(render, capture, first, last, result);
    result.track = TrackLag(render, capture, first, last, result.lag);
    FindSilentGaps(render, capture, first, last, result);
    return result;
}

}  // namespace soundcheck
