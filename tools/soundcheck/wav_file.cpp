/*
 * Reads WAV files whole and writes them either in one go or as a growing stream. Reading runs
 * FindChunks, CheckLayout and DecodeSamples in that order, passing a WavLayout along, and each
 * step relies on what the one before has established. Both writers share Header, whose fixed
 * length per format lets WavStreamWriter overwrite it in place. A stream goes through Open, then
 * Append and Flush as often as needed, then Close.
 */
#include "wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace soundcheck {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Takes at most 4 bytes, starting from the last, which is the most significant: 44 AC 00 00 gives
// 0xAC44, or 44100.
uint32_t ReadLe(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

void PutLe(std::string& out, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

float FloatFromBits(uint32_t bits) {
    float value;
    // Copying the bytes reinterprets them without breaking the aliasing rules, as a pointer cast
    // would.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t BitsFromFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The header before the samples. Float files carry the extended format chunk
// and the fact chunk that non-PCM WAV files are meant to have; its length
// depends only on the format, so a streaming writer can rewrite it in place.
std::string Header(int rate, int channels, SampleFormat format, uint64_t dataBytes) {
    const bool pcm = format == SampleFormat::kPcm16;
    const int bytesPerSample = pcm ? 2 : 4;
    const uint32_t formatBytes = pcm ? 16 : 18;
    const uint32_t extraBytes = pcm ? 0 : 12;
    // The cap leaves room for the header bytes added to the RIFF size below, at most 50, so that
    // sum cannot wrap past 32 bits.
    const uint32_t data = uint32_t(std::min<uint64_t>(dataBytes, 0xFFFFFFFFu - 64));
    std::string out = "RIFF";
    // The RIFF size counts everything after its own field. For 100 bytes of PCM that is 4 + 8 + 16
    // + 0 + 8 + 100 = 136, in a file of 144 bytes.
    PutLe(out, 4 + 8 + formatBytes + extraBytes + 8 + data, 4);
    out += "WAVEfmt ";
    PutLe(out, formatBytes, 4);
    PutLe(out, pcm ? kFormatPcm : kFormatFloat, 2);
    PutLe(out, channels, 2);
    PutLe(out, rate, 4);
    PutLe(out, rate * channels * bytesPerSample, 4);
    PutLe(out, channels * bytesPerSample, 2);
    PutLe(out, bytesPerSample * 8, 2);
    if (!pcm) {
        // An extension size of zero, which accounts for the 2 bytes between a format chunk of 16
        // and one of 18.
        PutLe(out, 0, 2);
        out += "fact";
        PutLe(out, 4, 4);
        // The fact chunk counts frames, not single samples: 800 bytes of stereo float are 100.
        PutLe(out, data / (channels * bytesPerSample), 4);
    }
    out += "data";
    PutLe(out, data, 4);
    return out;
}

// What the chunk walk learned: dataOffset counts from the start of the file, and dataBytes is
// already cut to the bytes present.
struct WavLayout {
    uint16_t format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    size_t dataOffset = 0;
    size_t dataBytes = 0;
    bool haveFormat = false;
    bool haveData = false;
};

bool ParseFormat(const unsigned char* chunk, size_t size, WavLayout& layout) {
    // The fields read below end at byte 16, so a shorter chunk would be read past its end.
    if (size < 16) return false;
    layout.format = uint16_t(ReadLe(chunk, 2));
    layout.channels = int(ReadLe(chunk + 2, 2));
    layout.rate = int(ReadLe(chunk + 4, 4));
    layout.bits = int(ReadLe(chunk + 14, 2));
    // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format GUID.
    if (layout.format == kFormatExtensible) {
        if (size < 40) return false;
        // The sub-format GUID starts at byte 24, and its first two bytes hold the format code.
        layout.format = uint16_t(ReadLe(chunk + 24, 2));
    }
    layout.haveFormat = true;
    return true;
}

std::string FindChunks(const std::vector<unsigned char>& bytes, WavLayout& layout) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return "is not a WAV file";
    }
    size_t at = 12;
    // The walk needs a full 8-byte chunk header and stops at the first data chunk, so the format
    // chunk has to come before the data.
    while (at + 8 <= bytes.size() && !layout.haveData) {
        const size_t size = ReadLe(bytes.data() + at + 4, 4);
        const size_t body = at + 8;
        const size_t available = bytes.size() - body;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (!ParseFormat(bytes.data() + body, std::min(size, available), layout))
                return "has a damaged format chunk";
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A writer that never came back to fix its sizes leaves too large a
            // data size; the samples on disk are what there is.
            layout.dataOffset = body;
            layout.dataBytes = std::min(size, available);
            layout.haveData = true;
        }
        // Chunks start on even offsets: a body of 5 bytes is followed by one pad byte that its
        // size does not count. Unknown chunks are stepped over the same way.
        at = body + size + (size & 1);
    }
    if (!layout.haveFormat) return "has no format chunk";
    if (!layout.haveData) return "has no data chunk";
    return "";
}

// DecodeSamples depends on these limits: with 16 or 32 bits and at least one channel, its frame
// size cannot be zero.
std::string CheckLayout(const WavLayout& layout) {
    const bool pcm16 = layout.format == kFormatPcm && layout.bits == 16;
    const bool float32 = layout.format == kFormatFloat && layout.bits == 32;
    if (!pcm16 && !float32) return "is neither 16-bit PCM nor 32-bit float";
    if (layout.channels < 1 || layout.channels > 2) return "is neither mono nor stereo";
    if (layout.rate < 8000 || layout.rate > 384000) return "has a sample rate outside 8000..384000 Hz";
    return "";
}

// False when a float sample is not a finite number: nothing to measure.
bool DecodeSamples(const std::vector<unsigned char>& bytes, const WavLayout& layout, Sound& sound) {
    const size_t bytesPerSample = size_t(layout.bits / 8);
    const size_t frameBytes = bytesPerSample * layout.channels;
    // Dividing first drops a partial last frame: 10 bytes of 16-bit stereo give 10 / 4 = 2 frames,
    // so 4 samples.
    const size_t count = layout.dataBytes / frameBytes * layout.channels;
    sound.rate = layout.rate;
    sound.channels = layout.channels;
    sound.samples.resize(count);
    const unsigned char* data = bytes.data() + layout.dataOffset;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t raw = ReadLe(data + i * bytesPerSample, int(bytesPerSample));
        // The cast to int16_t restores the sign, so 0x8000 becomes -32768 and then -1.0.
        sound.samples[i] = bytesPerSample == 2 ? float(int16_t(raw)) / 32768.0f : FloatFromBits(raw);
        if (!std::isfinite(sound.samples[i])) return false;
    }
    return true;
}

int16_t ToPcm16(float sample) {
    // Full scale 1.0 scales to 32768, one more than int16_t holds, so it is clamped to 32767,
    // while -1.0 fits exactly. The factor matches the one in DecodeSamples, so 16-bit samples
    // survive a round trip unchanged.
    const float scaled = std::clamp(sample * 32768.0f, -32768.0f, 32767.0f);
    return int16_t(std::lround(scaled));
}

}  // namespace

float FloatFromLe(const unsigned char* bytes) { return FloatFromBits(ReadLe(bytes, 4)); }

bool ReadWav(const std::string& path, Sound& sound, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be opened";
        return false;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    WavLayout layout;
    std::string problem = FindChunks(bytes, layout);
    // The layout is judged only once both chunks were found, so the first problem is the one
    // reported.
    if (problem.empty()) problem = CheckLayout(layout);
    if (!problem.empty()) {
        error = path + ": " + problem;
        return false;
    }
    // Samples are decoded straight into the caller's sound, so after this failure it holds a
    // partial result; the earlier failures leave it untouched.
    if (!DecodeSamples(bytes, layout, sound)) {
        error = path + ": holds samples that are not finite numbers";
        return false;
    }
    return true;
}

bool WriteWav(const std::string& path, const Sound& sound, SampleFormat format, std::string& error) {
    const size_t bytesPerSample = format == SampleFormat::kPcm16 ? 2 : 4;
    std::string out = Header(sound.rate, sound.channels, format, sound.samples.size() * bytesPerSample);
    out.reserve(out.size() + sound.samples.size() * bytesPerSample);
    for (float sample : sound.samples) {
        if (format == SampleFormat::kPcm16) {
            PutLe(out, uint16_t(ToPcm16(sample)), 2);
        } else {
            PutLe(out, BitsFromFloat(sample), 4);
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // The explicit flush brings out write errors that would go unnoticed if the buffer were first
    // emptied in the destructor.
    if (!file.write(out.data(), std::streamsize(out.size())) || !file.flush()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool WavStreamWriter::Open(const std::string& path, int rate, int channels, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    channels_ = channels;
    sampleCount_ = 0;
    // The header starts with a data size of zero and is flushed at once, so the file is a valid
    // empty WAV before any samples arrive.
    const std::string header = Header(rate, channels, SampleFormat::kFloat32, 0);
    if (!file_ || std::fwrite(header.data(), 1, header.size(), file_) != header.size() || std::fflush(file_) != 0) {
        error = path + ": cannot be written";
        return false;
    }
    rate_ = rate;
    return true;
}

// Call this only after Open has succeeded. The count is of single samples, so 100 stereo frames
// are 200.
bool WavStreamWriter::Append(const float* samples, size_t count) {
    std::string out;
    out.reserve(count * 4);
    for (size_t i = 0; i < count; ++i) PutLe(out, BitsFromFloat(samples[i]), 4);
    sampleCount_ += count;
    return std::fwrite(out.data(), 1, out.size(), file_) == out.size();
}

// Samples first, then the header that counts them, so the header never claims
// more than the file holds.
bool WavStreamWriter::Flush() {
    if (!file_ || std::fflush(file_) != 0) return false;
    const std::string header = Header(rate_, channels_, SampleFormat::kFloat32, sampleCount_ * 4);
    // The end is remembered because the header is rewritten at the start; without the seek back,
    // the next Append would overwrite the first samples. The new header is the same 58 bytes long
    // as the old one and stops short of them.
    const long end = std::ftell(file_);
    const bool ok = std::fseek(file_, 0, SEEK_SET) == 0 &&
                    std::fwrite(header.data(), 1, header.size(), file_) == header.size() &&
                    std::fseek(file_, end, SEEK_SET) == 0;
    // The flush comes first in the condition so that it runs even when a step above failed.
    return std::fflush(file_) == 0 && ok;
}

bool WavStreamWriter::Close() {
    // A closed or never opened writer reports success, so the destructor can follow an explicit
    // Close.
    if (!file_) return true;
    const bool flushed = Flush();
    // Kept as a separate step so the file is closed even when the flush fails.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return flushed && closed;
}

// The result is lost here, so a caller that needs to know whether the last samples were written
// must call Close itself.
WavStreamWriter::~WavStreamWriter() { Close(); }

}  // namespace soundcheck
