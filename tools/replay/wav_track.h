// The run's sound as a WAV file (--audio): 32-bit float, 44.1 kHz stereo, the
// mixer's own samples unchanged, its first frame the game's clock 0.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class WavTrack {
public:
    WavTrack() = default;
    WavTrack(const WavTrack&) = delete;
    WavTrack& operator=(const WavTrack&) = delete;
    ~WavTrack();

    // Makes (or empties) the file and writes its header; false with one line in `error`.
    bool Open(const std::string& path, std::string& error);
    // Appends interleaved stereo frames. A WAV file holds at most 4 GiB (about
    // three hours): beyond that the track ends there and one line says so.
    void Add(const float* stereo, int frames);
    // Writes the sizes into the header and closes; false with one line in
    // `error` when any of it could not be written.
    bool Finish(std::string& error);

private:
    void Fail();  // keeps the first failure's errno

    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t dataBytes_ = 0;
    bool full_ = false;
    int failure_ = 0;
};
