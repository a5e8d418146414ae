// Ogg Vorbis in memory: checking a file is whole and measuring it at load,
// decoding an effect's samples later, and streaming music while it plays.
// Samples are 16-bit, as the decoder gives them. Platform-internal.
#pragma once

#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One loaded sound, shared by the handle that loaded it and its duplicates.
// An effect is loaded checked and measured; its samples come later, in a
// SoundData of their own that takes this one's place.
struct SoundData {
    std::string name;          // the file, for messages
    int channels = 0;          // 1 or 2
    int rate = 0;              // frames per second
    uint64_t frames = 0;       // length
    bool streamed = false;     // kept compressed and decoded while playing
    std::vector<int16_t> pcm;  // interleaved samples, once an effect is decoded
    std::vector<uint8_t> ogg;  // the file itself, while streamed or not decoded yet
    // Set when decoding found the data damaged: it is not played again.
    mutable std::atomic<bool> refused{false};

    bool WaitsForSamples() const { return !streamed && !ogg.empty(); }
};

// Sample rates we mix (beyond them a file is damaged or hostile).
constexpr long kLowestSoundRate = 1000;
constexpr long kHighestSoundRate = 384000;

// True when the bytes are a sequence of intact Ogg pages ending in the
// end-of-stream page: catches truncated and corrupted files before decoding.
bool OggPagesIntact(const std::vector<uint8_t>& bytes);

// Checks and measures a file, keeping it whole; nullptr with the reason in
// error when it is not usable. Sounds shorter than a second are effects even
// when streaming is asked for.
std::shared_ptr<SoundData> CheckSound(std::vector<uint8_t> bytes, bool streamed, std::string& error);
// An effect's samples, in a SoundData that no longer holds the file; nullptr
// when the data turns out damaged. Safe on any thread.
std::shared_ptr<SoundData> DecodeSamples(const SoundData& checked);

// A file held in memory, read through vorbisfile's callbacks.
struct OggMemoryReader {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t at = 0;
};

// One voice's decoder over a streamed sound's shared bytes. Holds a chunk of
// decoded frames; the first frame of each refilled chunk is the last frame of
// the previous one, so interpolation runs across the seam.
class OggStream {
public:
    static constexpr int kChunkFrames = 2048;

    // nullptr when the bytes cannot be opened (they were checked at load).
    static std::unique_ptr<OggStream> Open(std::shared_ptr<const SoundData> data);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    const int16_t* Samples() const { return samples_; }
    uint32_t Frames() const { return frames_; }
    int Channels() const { return data_->channels; }
    // Read position within the chunk, in 32.32 fixed-point frames.
    uint64_t& Position() { return position_; }
    bool Finished() const { return finished_; }
    // The decoder failed or misbehaved (damaged data): the stream has ended
    // and must not be played again.
    bool Failed() const { return failed_; }

    // Moves on to the next chunk, starting over at the end when looping;
    // false (and finished) at the end of a sound that does not loop, or when
    // the decoder fails.
    bool Refill(bool loop);

private:
    OggStream() = default;
    int Decode(int16_t* out, int maxFrames);
    bool SameLayout(int link);

    std::shared_ptr<const SoundData> data_;
    OggMemoryReader reader_;
    OggVorbis_File file_{};
    bool open_ = false;
    int16_t samples_[(kChunkFrames + 1) * 2] = {};
    uint32_t frames_ = 0;
    uint64_t position_ = 0;
    bool finished_ = false;
    bool failed_ = false;
};
