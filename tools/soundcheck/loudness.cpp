/*
 * Measures the gated loudness, peaks and RMS of a sound. For loudness, each channel passes through
 * two weighting filters and its squares are summed into a running total, from which BlockPowers
 * takes overlapping block means and adds them across channels. IntegratedLoudness then averages
 * the blocks twice, the first mean setting the gate for the second. A sound shorter than one block
 * yields no blocks and reads -inf.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "true_peak.h"

namespace soundcheck {
namespace {

constexpr double kBlockSeconds = 0.4;
constexpr int kBlockSteps = 4;  // blocks overlap by three quarters
constexpr double kAbsoluteGateLufs = -70.0;
constexpr double kRelativeGateLu = -10.0;
constexpr double kLoudnessOffset = -0.691;

// The feedback terms a1 and a2 are stored already divided by a0, so Filter needs no a0.
struct Biquad {
    double b0, b1, b2, a1, a2;
};

// The two K-weighting stages designed for the rate in hand from their analog
// prototypes, so 44.1 kHz gets its own coefficients rather than 48 kHz's.
Biquad HighShelf(double rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    // The tangent pre-warps f0 so that the corner stays in place after the bilinear transform.
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    // The gain is 1 at DC and vh, about 1.585 or 4 dB, at half the sample rate.
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad RlbHighPass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    // The numerator sums to zero, which removes any constant offset. It is not divided by a0, so
    // the gain at half the sample rate is a0, about 1.005 at 48000 Hz.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

void Filter(const Biquad& f, std::vector<double>& signal) {
    double z1 = 0, z2 = 0;  // transposed direct form II
    for (double& x : signal) {
        const double y = f.b0 * x + z1;
        // z1 takes the previous z2, so it must be updated first; x keeps the input until both are
        // done.
        z1 = f.b1 * x - f.a1 * y + z2;
        z2 = f.b2 * x - f.a2 * y;
        x = y;
    }
}

// Per channel, the running sum of the squared K-weighted signal.
std::vector<double> WeightedEnergy(const Sound& sound, int channel) {
    std::vector<double> signal(sound.Frames());
    for (size_t i = 0; i < signal.size(); ++i) signal[i] = sound.At(i, channel);
    Filter(HighShelf(sound.rate), signal);
    Filter(RlbHighPass(sound.rate), signal);
    // The extra leading zero makes the energy of frames [s, e) one subtraction, running[e] -
    // running[s], even for a block that ends on the last frame.
    std::vector<double> running(signal.size() + 1, 0.0);
    for (size_t i = 0; i < signal.size(); ++i) running[i + 1] = running[i] + signal[i] * signal[i];
    return running;
}

// Mean square of each gating block, summed over the channels (all weighted 1:
// mono, left and right).
std::vector<double> BlockPowers(const Sound& sound) {
    const size_t blockFrames = size_t(std::llround(kBlockSeconds * sound.rate));
    const size_t step = blockFrames / kBlockSteps;
    std::vector<double> powers;
    if (sound.Frames() < blockFrames) return powers;
    // At 48000 Hz a block is 19200 frames and a step 4800, so one second gives (48000 - 19200) /
    // 4800 + 1 = 7 blocks. A tail shorter than a step is left out.
    powers.assign((sound.Frames() - blockFrames) / step + 1, 0.0);
    for (int channel = 0; channel < sound.channels; ++channel) {
        const std::vector<double> running = WeightedEnergy(sound, channel);
        for (size_t j = 0; j < powers.size(); ++j) {
            powers[j] += (running[j * step + blockFrames] - running[j * step]) / double(blockFrames);
        }
    }
    return powers;
}

double Lufs(double power) { return kLoudnessOffset + PowerDb(power); }

// Mean power of the blocks louder than the gate; zero when there are none.
double GatedMean(const std::vector<double>& powers, double gateLufs) {
    double sum = 0;
    size_t count = 0;
    for (double power : powers) {
        // A block of zero power is -inf here and cannot pass.
        if (Lufs(power) > gateLufs) {
            sum += power;
            ++count;
        }
    }
    return count ? sum / double(count) : 0.0;
}

double SamplePeak(const Sound& sound) {
    double peak = 0;
    for (float sample : sound.samples) peak = std::max(peak, double(std::fabs(sample)));
    return peak;
}

double MeanSquare(const Sound& sound) {
    double sum = 0;
    for (float sample : sound.samples) sum += double(sample) * sample;
    return sound.samples.empty() ? 0.0 : sum / double(sound.samples.size());
}

}  // namespace

double IntegratedLoudness(const Sound& sound) {
    const std::vector<double> powers = BlockPowers(sound);
    const double absoluteMean = GatedMean(powers, kAbsoluteGateLufs);
    if (absoluteMean <= 0) return -std::numeric_limits<double>::infinity();
    // A first mean of -20 LUFS puts the gate at -30. A mean of -65 would put it at -75, so it is
    // held at -70: the second pass sees all the blocks again and must not readmit those the
    // absolute gate dropped.
    const double relativeGate = std::max(kAbsoluteGateLufs, Lufs(absoluteMean) + kRelativeGateLu);
    return Lufs(GatedMean(powers, relativeGate));
}

LoudnessReport MeasureLoudness(const Sound& sound) {
    LoudnessReport report;
    report.integratedLufs = IntegratedLoudness(sound);
    report.truePeakDbtp = AmplitudeDb(TruePeak(sound));
    report.samplePeakDbfs = AmplitudeDb(SamplePeak(sound));
    report.rmsDbfs = PowerDb(MeanSquare(sound));
    report.seconds = sound.Seconds();
    return report;
}

}  // namespace soundcheck
