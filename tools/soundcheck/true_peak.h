// The peak between the samples: what a converter's reconstruction reaches.
#pragma once

#include "sound.h"

namespace soundcheck {

// Largest magnitude of the sound upsampled four times (linear, not dB).
double TruePeak(const Sound& sound);

}  // namespace soundcheck
