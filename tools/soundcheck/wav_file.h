// WAV files: 16-bit PCM and 32-bit IEEE float, any rate and channel count we measure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "sound.h"

namespace soundcheck {

enum class SampleFormat { kPcm16, kFloat32 };

// A 32-bit IEEE float stored little-endian, as WAV files and parec keep them.
float FloatFromLe(const unsigned char* bytes);

// Reads a whole file; on failure returns false with a one-line reason in `error`.
bool ReadWav(const std::string& path, Sound& sound, std::string& error);

bool WriteWav(const std::string& path, const Sound& sound, SampleFormat format, std::string& error);

// A float WAV written as the samples arrive. Its header always describes what
// is on disk after each Flush, so a writer killed between flushes still leaves
// a readable file up to the last flush.
class WavStreamWriter {
public:
    bool Open(const std::string& path, int rate, int channels, std::string& error);
    bool Append(const float* samples, size_t count);
    bool Flush();
    bool Close();
    uint64_t Frames() const { return sampleCount_ / (channels_ > 0 ? channels_ : 1); }
    ~WavStreamWriter();

private:
    std::FILE* file_ = nullptr;
    int rate_ = 0;
    int channels_ = 0;
    uint64_t sampleCount_ = 0;
};

}  // namespace soundcheck
