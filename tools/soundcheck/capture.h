// Recording raw float samples from a pipe (as parec writes them) into a WAV
// file, with the monotonic time the first frame was played.
#pragma once

#include <cstdint>
#include <string>

namespace soundcheck {

struct CaptureStamp {
    uint64_t frames = 0;
    // Upper bound on the CLOCK_MONOTONIC time of frame 0: each read gives
    // (time of the read) - (frames so far) / rate, and the least of them is
    // the tightest. NaN until a frame arrives.
    double firstFrameMonotonic = 0;
};

// The lines a capture prints and leaves beside its file.
std::string StampText(const CaptureStamp& stamp);

// Reads 32-bit float little-endian interleaved frames from `inputFd` until
// end of file, SIGTERM or SIGINT, writing `outPath` (a float WAV, kept
// readable by regular flushes) and `outPath`.time (the stamp as it stands).
bool Capture(int inputFd, const std::string& outPath, int rate, int channels, CaptureStamp& stamp, std::string& error);

}  // namespace soundcheck
