#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

// The volume curve: decibels at these volumes, straight lines between. The
// defaults (62) sit at -7 dB, where our music measures about -20 LUFS; the
// usual steps (12, 25, 37, ... 125) are 2 dB each.
struct VolumePoint {
    float volume;
    float db;
};
constexpr VolumePoint kVolumeCurve[] = {{1.0f, -48.0f}, {12.0f, -15.0f}, {125.0f, 3.0f}, {255.0f, 5.0f}};
// The limiter's gain comes back by this share of the way each frame (a tenth
// of a second to come most of the way back at 44.1 kHz).
constexpr float kLimiterRelease = 1.0f / 4410.0f;
constexpr float kLimiterBack = 0.999f;  // close enough (-0.01 dB) to be all the way back
constexpr float kFractionScale = 1.0f / 4294967296.0f;
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

float VolumeToGain(int volume) {
    if (volume <= 0) return 0.0f;
    const float at = static_cast<float>(std::min(volume, 255));
    const VolumePoint* above = kVolumeCurve + 1;
    while (above->volume < at) ++above;
    const VolumePoint& below = above[-1];
    const float db = below.db + (above->db - below.db) * (at - below.volume) / (above->volume - below.volume);
    return std::pow(10.0f, db / 20.0f);
}

MixPosition MixStep(int sourceRate, int outputRate) {
    return (MixPosition(sourceRate) << kMixFractionBits) / static_cast<MixPosition>(outputRate);
}

int MixResampled(float* stereoOut, int outFrames, const PcmView& source, const int16_t* nextFrame,
                 MixPosition& position, MixPosition step, float gain) {
    const int last = source.channels - 1;  // mono feeds both sides
    const float scale = gain * kSampleScale;
    int written = 0;
    for (; written < outFrames; ++written) {
        const uint64_t index = position >> kMixFractionBits;
        if (index >= source.frames) break;
        const int16_t* frame = source.samples + index * source.channels;
        float left = frame[0];
        float right = frame[last];
        const auto fraction = static_cast<uint32_t>(position);
        if (fraction != 0) {
            const int16_t* next = index + 1 < source.frames ? frame + source.channels : nextFrame;
            if (!next) break;
            const float t = static_cast<float>(fraction) * kFractionScale;
            left += (next[0] - left) * t;
            right += (next[last] - right) * t;
        }
        stereoOut[2 * written] += left * scale;
        stereoOut[2 * written + 1] += right * scale;
        position += step;
    }
    return written;
}

// The largest of the newest sample and the peak halfway between the two
// before it (a four-point estimate of the waveform there), both channels.
float PeakLimiter::RequiredGain() const {
    float peak = 0.0f;
    for (int channel = 0; channel < 2; ++channel) {
        const float between =
            (9.0f * (recent_[1][channel] + recent_[2][channel]) - recent_[0][channel] - recent_[3][channel]) / 16.0f;
        peak = std::max({peak, std::fabs(recent_[3][channel]), std::fabs(between)});
    }
    return peak > kCeiling ? kCeiling / peak : 1.0f;
}

float PeakLimiter::Limit(float left, float right, float& outLeft, float& outRight) {
    for (int older = 0; older < 3; ++older) {
        recent_[older][0] = recent_[older + 1][0];
        recent_[older][1] = recent_[older + 1][1];
    }
    recent_[3][0] = left;
    recent_[3][1] = right;
    required_[requiredAt_] = RequiredGain();
    requiredAt_ = (requiredAt_ + 1) % kHold;
    const float held = *std::min_element(required_, required_ + kHold);
    const float recovered = released_ + (1.0f - released_) * kLimiterRelease;
    released_ = std::min(held, recovered > kLimiterBack ? 1.0f : recovered);
    held_[heldAt_] = released_;
    heldAt_ = (heldAt_ + 1) % kWindow;
    float sum = 0.0f;
    for (const float value : held_) sum += value;
    const float gain = sum / kWindow;
    float* line = delayed_[delayedAt_];
    outLeft = line[0] * gain;
    outRight = line[1] * gain;
    line[0] = left;
    line[1] = right;
    delayedAt_ = (delayedAt_ + 1) % kDelayFrames;
    return gain;
}

void PeakLimiter::Process(float* stereo, int frames) {
    if (!started_) {
        std::fill_n(required_, kHold, 1.0f);
        std::fill_n(held_, kWindow, 1.0f);
        started_ = true;
    }
    for (int frame = 0; frame < frames; ++frame) {
        float* sample = stereo + 2 * frame;
        gain_ = Limit(sample[0], sample[1], sample[0], sample[1]);
    }
}
