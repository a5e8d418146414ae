/*
 * Streams float samples to disk while their number is still unknown. Open writes a header claiming
 * zero data bytes, Add appends samples and counts their bytes, and Finish goes back to write the
 * real sizes over the first header. Write failures don't stop the run: Fail remembers the first,
 * and Finish reports it.
 */
#include "wav_track.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/regular_file.h"
#include "platform/sound_mixer.h"

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 4;
constexpr int kFrameBytes = kChannels * kBytesPerSample;
constexpr uint16_t kIeeeFloat = 3;
constexpr uint64_t kHeaderBytes = 44;
// The RIFF size is the data plus 36 bytes, so the data may take 4294967259 bytes, or 536870907
// whole frames.
constexpr uint64_t kLargestData = 0xFFFFFFFFull - kHeaderBytes + 8;  // the RIFF size must fit 32 bits

// Lowest byte first, whatever the machine's order: 3 in two bytes becomes 03 00.
void PutLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Header(uint64_t dataBytes) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    PutLittle(out, static_cast<uint32_t>(dataBytes + kHeaderBytes - 8), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLittle(out, 16, 4);
    PutLittle(out, kIeeeFloat, 2);
    PutLittle(out, kChannels, 2);
    PutLittle(out, kMixRate, 4);
    PutLittle(out, kMixRate * kFrameBytes, 4);
    PutLittle(out, kFrameBytes, 2);
    PutLittle(out, 8 * kBytesPerSample, 2);
    PutTag(out, "data");
    PutLittle(out, static_cast<uint32_t>(dataBytes), 4);
    return out;
}

// 1.0f is 0x3F800000, so its 0x3f byte comes last only in little-endian order. Add writes floats
// straight from memory and relies on this.
bool LittleEndianFloats() {
    const float one = 1.0f;
    uint8_t bytes[4];
    std::memcpy(bytes, &one, 4);
    return bytes[3] == 0x3f;
}

}  // namespace

void WavTrack::Fail() {
    // Call this straight after the failing call, before errno changes; EIO stands in when errno is
    // 0, since 0 here means no failure.
    if (failure_ == 0) failure_ = errno != 0 ? errno : EIO;
}

WavTrack::~WavTrack() {
    if (file_) std::fclose(file_);
}

bool WavTrack::Open(const std::string& path, std::string& error) {
    if (!LittleEndianFloats()) {
        error = "--audio: this machine's floats are not little-endian";
        return false;
    }
    const int fd = CreateRegularFile(path, error);
    if (fd < 0) {
        error = "cannot write the sound track " + error;
        return false;
    }
    file_ = fdopen(fd, "wb");
    if (!file_) {
        error = "cannot write the sound track " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    const std::vector<uint8_t> header = Header(0);
    if (std::fwrite(header.data(), 1, header.size(), file_) != header.size()) Fail();
    return true;
}

void WavTrack::Add(const float* stereo, int frames) {
    if (!file_ || full_ || frames <= 0) return;
    const uint64_t room = (kLargestData - dataBytes_) / kFrameBytes;
    if (static_cast<uint64_t>(frames) > room) {
        std::fprintf(stderr, "osterwyn-replay: the sound track %s is full (4 GiB); the rest of the run is not in it\n",
                     path_.c_str());
        // Later calls return early, so the message appears once.
        full_ = true;
        frames = static_cast<int>(room);
    }
    const size_t samples = static_cast<size_t>(frames) * kChannels;
    if (std::fwrite(stereo, sizeof(float), samples, file_) != samples) Fail();
    dataBytes_ += static_cast<uint64_t>(frames) * kFrameBytes;
}

bool WavTrack::Finish(std::string& error) {
    if (!file_) return true;
    const std::vector<uint8_t> header = Header(dataBytes_);
    // The header has the same length for any size, so this overwrites the old one and leaves the
    // samples alone.
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(header.data(), 1, header.size(), file_) != header.size())
        Fail();
    // Closing flushes buffered samples, so a full disk may show only here.
    if (std::fclose(file_) != 0) Fail();
    file_ = nullptr;
    if (failure_ != 0) error = "cannot write the sound track " + path_ + " whole: " + std::strerror(failure_);
    return failure_ == 0;
}
