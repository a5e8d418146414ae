#include "platform/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kVolumeRangeDb = 40.0f;  // from volume 1 up to 255
constexpr float kLimiterKnee = 0.75f;
constexpr float kFractionScale = 1.0f / 4294967296.0f;
constexpr float kSampleScale = 1.0f / 32768.0f;

}  // namespace

float VolumeToGain(int volume) {
    if (volume <= 0) return 0.0f;
    volume = std::min(volume, 255);
    const float db = kVolumeRangeDb * (static_cast<float>(volume) / 255.0f - 1.0f);
    return std::pow(10.0f, db / 20.0f);
}

MixPosition MixStep(int sourceRate, int outputRate) {
    return (MixPosition(sourceRate) << kMixFractionBits) / static_cast<MixPosition>(outputRate);
}

void AdvanceByTime(MixPosition& position, uint32_t& remainder, int milliseconds, int rate) {
    const uint64_t scaled = uint64_t(milliseconds) * static_cast<uint64_t>(rate) + remainder;
    position += (scaled / 1000) << kMixFractionBits;
    remainder = static_cast<uint32_t>(scaled % 1000);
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

void SoftLimit(float* samples, int count) {
    constexpr float headroom = 1.0f - kLimiterKnee;
    for (int i = 0; i < count; ++i) {
        const float level = std::fabs(samples[i]);
        if (level <= kLimiterKnee) continue;
        const float bent = kLimiterKnee + headroom * std::tanh((level - kLimiterKnee) / headroom);
        samples[i] = std::copysign(bent, samples[i]);
    }
}
