// Lining a capture up with its render: one lag for the whole stretch, then
// each short window's own lag, which moves where a block was lost or repeated.
#pragma once

#include <vector>

#include "sound.h"

namespace soundcheck {

// Frames [first, last) of a sound mixed to mono; zeros outside the sound.
std::vector<double> Mono(const Sound& sound, long first, long last);

// The lag (capture frame = render frame + lag) within +-maxLag at which the
// render's frames [first, last) best match the capture.
long FindLag(const Sound& render, const Sound& capture, long first, long last, long maxLag);

struct WindowLag {
    long renderFrame;  // where the window starts
    long lag;
};

// The lag window by window: where the first window with sound fits, then
// each window whose lag differs by more than a frame from the window before,
// with its new lag. Windows are 50 ms, each searched +-50 ms around the
// overall `lag`.
struct LagTrack {
    long startLag = 0;
    std::vector<WindowLag> changes;

    long LagAt(long renderFrame) const;
};

LagTrack TrackLag(const Sound& render, const Sound& capture, long first, long last, long lag);

}  // namespace soundcheck
