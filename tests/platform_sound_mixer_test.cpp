// The mixer's arithmetic: sums, resampling, the limiter, the volume curve and
// the clock's exact advance.
#include "platform/sound_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr MixPosition kOneFrame = MixPosition{1} << kMixFractionBits;
constexpr float kFullScale = 32768.0f;

TEST(SoundMixer, SumsVoicesWithTheirGains) {
    const int16_t stereo[] = {3277, -6554, 9830, 13107, -16384, 19661};
    const int16_t mono[] = {26214, -13107, 6554};
    std::vector<float> out(6, 0.0f);
    MixPosition first = 0, second = 0;
    EXPECT_EQ(MixResampled(out.data(), 3, {stereo, 3, 2}, nullptr, first, kOneFrame, 1.0f), 3);
    EXPECT_EQ(MixResampled(out.data(), 3, {mono, 3, 1}, nullptr, second, kOneFrame, 0.5f), 3);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FLOAT_EQ(out[2 * frame], (stereo[2 * frame] + 0.5f * mono[frame]) / kFullScale);
        EXPECT_FLOAT_EQ(out[2 * frame + 1], (stereo[2 * frame + 1] + 0.5f * mono[frame]) / kFullScale);
    }
    EXPECT_EQ(first, 3 * kOneFrame);
}

TEST(SoundMixer, ResamplesAndStopsWhereTheNextFrameIsUnknown) {
    const int16_t ramp[] = {0, 1024, 2048};
    const int16_t after[] = {4096, 4096};
    struct Case {
        const int16_t* next;
        int written;
        std::vector<float> left;
    };
    const Case cases[] = {
        {nullptr, 5, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f}},      // 2.5 would need the frame after
        {after, 6, {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 3.0f}},  // then runs off the end
    };
    for (const Case& c : cases) {
        std::vector<float> out(16, 0.0f);
        MixPosition position = 0;
        const int written = MixResampled(out.data(), 8, {ramp, 3, 1}, c.next, position, kOneFrame / 2, 1.0f);
        ASSERT_EQ(written, c.written);
        for (int i = 0; i < written; ++i) EXPECT_FLOAT_EQ(out[2 * i], c.left[i] * 1024 / kFullScale) << "frame " << i;
        EXPECT_FLOAT_EQ(out[2 * written], 0.0f);
        EXPECT_EQ(position, kOneFrame / 2 * static_cast<MixPosition>(written));
    }
}

TEST(SoundMixer, LimiterKeepsQuietSamplesAndBoundsLoudOnes) {
    std::vector<float> samples = {0.0f, 0.5f, -0.75f, 0.9f, 1.0f, 1.2f, 144.0f, -144.0f};
    const std::vector<float> before = samples;
    SoftLimit(samples.data(), static_cast<int>(samples.size()));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(samples[i], before[i]);
    for (size_t i = 3; i < samples.size(); ++i) {
        EXPECT_LE(std::fabs(samples[i]), 1.0f);
        EXPECT_EQ(std::signbit(samples[i]), std::signbit(before[i]));
    }
    for (size_t i = 3; i < 5; ++i) EXPECT_LT(samples[i], samples[i + 1]);  // still rising above the knee
}

TEST(SoundMixer, VolumeCurveIsSilentAtZeroAndEvenInDecibels) {
    EXPECT_EQ(VolumeToGain(0), 0.0f);
    EXPECT_EQ(VolumeToGain(-5), 0.0f);
    EXPECT_FLOAT_EQ(VolumeToGain(255), 1.0f);
    EXPECT_FLOAT_EQ(VolumeToGain(300), 1.0f);
    for (int volume = 1; volume < 255; ++volume) EXPECT_LT(VolumeToGain(volume), VolumeToGain(volume + 1));
    // Equal steps of volume are equal ratios of level.
    EXPECT_NEAR(VolumeToGain(200) / VolumeToGain(100), VolumeToGain(150) / VolumeToGain(50), 1e-4);
}

TEST(SoundMixer, ClockStepsAddUpExactly) {
    for (const int rate : {44100, 48000, 22050, 11025}) {
        MixPosition position = 0;
        uint32_t remainder = 0;
        for (int step = 0; step < 20; ++step) AdvanceByTime(position, remainder, 17, rate);
        const uint64_t scaled = uint64_t{340} * rate;
        EXPECT_EQ(position, (scaled / 1000) << kMixFractionBits) << rate;
        EXPECT_EQ(remainder, scaled % 1000) << rate;
    }
}

}  // namespace
