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

TEST(SoundMixer, LimiterOnlyDelaysQuietFramesAndHoldsLoudOnesUnderItsCeiling) {
    constexpr int kDelay = PeakLimiter::kDelayFrames;
    PeakLimiter limiter;
    std::vector<float> quiet;
    for (int frame = 0; frame < 300; ++frame) quiet.insert(quiet.end(), {0.7f * std::sin(0.05f * frame), -0.3f});
    std::vector<float> out = quiet;
    limiter.Process(out.data(), 100);  // in two runs: it keeps its state
    limiter.Process(out.data() + 200, 200);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i], i < 2 * kDelay ? 0.0f : quiet[i - 2 * kDelay]) << i;
    }

    // A loud burst: every frame within the ceiling, the sign kept, both
    // channels turned down together.
    std::vector<float> loud;
    for (int frame = 0; frame < 400; ++frame) {
        const float wave = std::sin(0.3f * static_cast<float>(frame));
        loud.insert(loud.end(), {3.0f * wave, 1.5f * wave});
    }
    const std::vector<float> raw = loud;
    limiter.Process(loud.data(), 400);
    for (size_t i = 2 * kDelay; i < loud.size(); ++i) {
        EXPECT_LE(std::fabs(loud[i]), PeakLimiter::kCeiling + 1e-6f) << i;
        EXPECT_EQ(std::signbit(loud[i]), std::signbit(raw[i - 2 * kDelay])) << i;
    }
    for (size_t i = 2 * kDelay; i < loud.size(); i += 2) EXPECT_NEAR(loud[i], 2.0f * loud[i + 1], 1e-5f) << i;
    EXPECT_LT(limiter.Gain(), 0.3f);

    // Quiet again, the gain comes back all the way within a second.
    std::vector<float> after(2 * 44100, 0.1f);
    limiter.Process(after.data(), 44100);
    EXPECT_EQ(limiter.Gain(), 1.0f);
    EXPECT_EQ(after.back(), 0.1f);
}

float Decibels(int volume) { return 20.0f * std::log10(VolumeToGain(volume)); }

TEST(SoundMixer, VolumeCurveIsSilentAtZeroAndEvenInDecibelsOverTheSettingsSteps) {
    EXPECT_EQ(VolumeToGain(0), 0.0f);
    EXPECT_EQ(VolumeToGain(-5), 0.0f);
    EXPECT_EQ(VolumeToGain(300), VolumeToGain(255));
    for (int volume = 1; volume < 255; ++volume) EXPECT_LT(VolumeToGain(volume), VolumeToGain(volume + 1));
    // The eleven steps of a settings row at the usual master (125): group x
    // 125 / 100, as the game computes it; each step the same in decibels, up
    // to the rounding of the game's integer volumes.
    for (int step = 2; step <= 10; ++step) {
        const int volume = 10 * step * 125 / 100;
        const int lower = 10 * (step - 1) * 125 / 100;
        EXPECT_NEAR(Decibels(volume) - Decibels(lower), 2.0f, 0.2f) << "step " << step;
    }
    EXPECT_NEAR(Decibels(62), -7.0f, 0.1f);  // the defaults: 50 x 125 / 100
    EXPECT_LT(Decibels(1), -45.0f);
    EXPECT_LT(Decibels(250), 5.1f);
}

}  // namespace
