// Loudness as broadcasters measure it (K-weighted, gated, in LUFS) and the
// plain levels beside it.
#pragma once

#include "sound.h"

namespace soundcheck {

struct LoudnessReport {
    double integratedLufs = 0;  // -inf when every block is gated out
    double truePeakDbtp = 0;
    double samplePeakDbfs = 0;
    double rmsDbfs = 0;  // of every sample of every channel: a full-scale sine is -3.01
    double seconds = 0;
};

// K-weighting at the sound's own rate, 400 ms blocks every 100 ms, the
// absolute gate at -70 LUFS and the relative gate 10 LU under the gated mean.
double IntegratedLoudness(const Sound& sound);

LoudnessReport MeasureLoudness(const Sound& sound);

}  // namespace soundcheck
