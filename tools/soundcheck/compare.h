// How faithfully a capture holds its render: lag, likeness, level, and where
// blocks went missing, repeated or fell silent.
#pragma once

#include <vector>

#include "align.h"
#include "sound.h"

namespace soundcheck {

struct SilentGap {
    long renderFrame;  // where the silence starts, in render frames
    long frames;
};

struct Comparison {
    long lag = 0;  // capture frame = render frame + lag
    double correlation = 0;
    double levelDifferenceDb = 0;  // capture minus render
    LagTrack track;
    std::vector<SilentGap> silentGaps;
};

// Compares the render's frames [first, last) with the capture; the sounds
// share rate and channel count.
Comparison CompareSounds(const Sound& render, const Sound& capture, long first, long last, long maxLag);

}  // namespace soundcheck
