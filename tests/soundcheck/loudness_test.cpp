#include "loudness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "signals.h"

namespace {

using namespace soundcheck_test;
using soundcheck::IntegratedLoudness;
using soundcheck::MeasureLoudness;

struct LoudnessCase {
    const char* name;
    Sound sound;
    double lufs;
};

// Readings the standard gives for pure tones: a 997 Hz sine at 0 dBFS in one
// channel reads -3.01, at any rate the filters are designed for.
TEST(SoundcheckLoudness, ReadsTonesAsTheStandardDoes) {
    const LoudnessCase cases[] = {
        {"0 dBFS, left only", Sine(5, 997, 0, 2, 1), -3.01},
        {"0 dBFS, right only", Sine(5, 997, 0, 2, 2), -3.01},
        {"0 dBFS, mono", Sine(5, 997, 0, 1, 1), -3.01},
        {"0 dBFS, left only, 48 kHz", Sine(5, 997, 0, 2, 1, 0, 48000), -3.01},
        {"-20 dBFS, both channels", Sine(5, 997, -20), -20.0},
        {"-20 dBFS, both channels, 16-bit", To16Bit(Sine(5, 997, -20)), -20.0},
    };
    for (const LoudnessCase& c : cases) EXPECT_NEAR(IntegratedLoudness(c.sound), c.lufs, 0.1) << c.name;
}

TEST(SoundcheckLoudness, GatingLeavesSilenceOut) {
    const Sound tone = Sine(20, 997, -20);
    const Sound withSilences = Joined(Joined(Silence(30), tone), Silence(30));
    EXPECT_NEAR(IntegratedLoudness(withSilences), IntegratedLoudness(tone), 0.1);
    // A quiet bed 30 dB under the tone is gated out by the relative gate.
    const Sound withQuietBed = Joined(Joined(Sine(30, 440, -50), tone), Sine(30, 440, -50));
    EXPECT_NEAR(IntegratedLoudness(withQuietBed), IntegratedLoudness(tone), 0.1);
}

TEST(SoundcheckLoudness, TenDecibelsQuieterReadsTenLuLower) {
    const Sound busy = Busy(8);
    EXPECT_NEAR(IntegratedLoudness(busy) - IntegratedLoudness(Scaled(busy, -10)), 10.0, 0.01);
}

TEST(SoundcheckLoudness, NothingAboveTheGateReadsMinusInfinity) {
    EXPECT_EQ(IntegratedLoudness(Silence(3)), -INFINITY);
    EXPECT_EQ(IntegratedLoudness(Sine(3, 997, -80)), -INFINITY);
    EXPECT_EQ(IntegratedLoudness(Sine(0.3, 997, 0)), -INFINITY) << "shorter than one block";
}

// A sine at a quarter of the rate, 45 degrees off its peaks: every sample
// sits at 0.707 of the peak the converter reconstructs between them.
TEST(SoundcheckLoudness, TruePeakFindsThePeakBetweenSamples) {
    const auto report = MeasureLoudness(Sine(2, kRate / 4.0, -6, 2, 3, M_PI / 4));
    EXPECT_NEAR(report.truePeakDbtp, -6.0, 0.5);
    EXPECT_NEAR(report.samplePeakDbfs, -6.0 - 3.01, 0.05);
}

TEST(SoundcheckLoudness, ReportsPeakRmsAndLength) {
    const auto report = MeasureLoudness(Sine(3, 997, -10));
    EXPECT_NEAR(report.samplePeakDbfs, -10.0, 0.01);
    EXPECT_NEAR(report.truePeakDbtp, -10.0, 0.05);
    EXPECT_NEAR(report.rmsDbfs, -13.01, 0.01);
    EXPECT_DOUBLE_EQ(report.seconds, 3.0);
    const auto silent = MeasureLoudness(Silence(1));
    EXPECT_EQ(silent.rmsDbfs, -INFINITY);
    EXPECT_EQ(silent.truePeakDbtp, -INFINITY);
}

}  // namespace
