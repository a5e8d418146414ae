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

void PeakLimiter::Process(float* stereo, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        float* sample = stereo + 2 * frame;
        const float peak = std::max(std::fabs(sample[0]), std::fabs(sample[1]));
        const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
        const float recovered = gain_ + (1.0f - gain_) * kLimiterRelease;
        gain_ = std::min(allowed, recovered > kLimiterBack ? 1.0f : recovered);
        if (gain_ == 1.0f) continue;
        sample[0] *= gain_;
        sample[1] *= gain_;
    }
}
