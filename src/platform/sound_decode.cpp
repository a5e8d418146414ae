/*
 * Turns an Ogg Vorbis file held in memory into 16-bit samples, either in one go or a chunk at a
 * time. CheckSound tests the page checksums and opens a decoder just long enough to measure the
 * sound; DecodeSamples and OggStream later open their own over the bytes it kept. A decoder holds
 * the address of its OggMemoryReader, so the reader and the bytes behind it must outlive it.
 * Opening, reading and seeking run under CatchingArithmeticTrap, which turns a trap into an
 * ordinary failure.
 */
#include "platform/sound_decode.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/arithmetic_trap.h"

namespace {

// Ogg's page checksum: CRC-32, polynomial 0x04C11DB7, not reflected, zero start.
constexpr std::array<uint32_t, 256> MakeOggCrcTable() {
    // Entry i is what eight single-bit steps make of byte i. For i = 1 the bit reaches the top
    // after seven shifts and the eighth leaves just the polynomial, 0x04C11DB7.
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kOggCrcTable = MakeOggCrcTable();
constexpr size_t kPageHeaderSize = 27;
constexpr size_t kPageCrcOffset = 22;
constexpr uint8_t kEndOfStreamFlag = 0x04;

// The checksum field itself counts as zero.
uint32_t OggPageCrc(const uint8_t* page, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = (i >= kPageCrcOffset && i < kPageCrcOffset + 4) ? 0 : page[i];
        crc = (crc << 8) ^ kOggCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

uint32_t ReadLittle32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// Size of the intact page at the start of the bytes, or 0.
size_t IntactPageSize(const uint8_t* at, size_t left) {
    // Each length is checked before the bytes it covers are read: first the fixed header, then the
    // segment table, then the body. Segments of 255 and 10 bytes make a page of 27 + 2 + 265 =
    // 294.
    if (left < kPageHeaderSize || std::memcmp(at, "OggS", 4) != 0 || at[4] != 0) return 0;
    const size_t segments = at[26];
    if (left < kPageHeaderSize + segments) return 0;
    size_t size = kPageHeaderSize + segments;
    for (size_t i = 0; i < segments; ++i) size += at[kPageHeaderSize + i];
    if (left < size || OggPageCrc(at, size) != ReadLittle32(at + kPageCrcOffset)) return 0;
    return size;
}

size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    auto* reader = static_cast<OggMemoryReader*>(source);
    if (size == 0) return 0;
    // Whole items only, as with fread: 10 bytes left and a size of 4 give 2 items and leave 2
    // bytes unread.
    const size_t n = std::min(count, (reader->size - reader->at) / size);
    std::memcpy(out, reader->data + reader->at, n * size);
    reader->at += n * size;
    return n;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<OggMemoryReader*>(source);
    const auto size = static_cast<ogg_int64_t>(reader->size);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(reader->at) : size;
    // Compared this way round so that base + offset is not computed until it is known to fit. At
    // 40 of 100 bytes, SEEK_CUR takes -40 to 60; the end itself is a valid position.
    if (offset < -base || offset > size - base) return -1;
    reader->at = static_cast<size_t>(base + offset);
    return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<OggMemoryReader*>(source)->at); }

// No close callback, because the reader only borrows its bytes.
constexpr ov_callbacks kMemoryCallbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};

// Every call into the decoder goes through these: libvorbis can divide by
// zero on a crafted file, which then fails the call instead of the program.
bool OpenOgg(OggMemoryReader& reader, OggVorbis_File& file) {
    int result = OV_EFAULT;
    const bool ran =
        CatchingArithmeticTrap([&] { result = ov_open_callbacks(&reader, &file, nullptr, 0, kMemoryCallbacks); });
    if (ran && result == 0) return true;
    // An ordinary failure has been cleaned up by ov_open_callbacks itself; a trap cuts it short,
    // so its leftovers are freed here.
    if (!ran) ov_clear(&file);
    return false;
}

// Up to maxFrames interleaved 16-bit frames (the decoder's own rounding and
// clipping); the count, 0 at the end, or an OV_ error.
long ReadSamples(OggVorbis_File& file, int16_t* out, int maxFrames, int channels, int* link) {
    long result = OV_EFAULT;
    const int bytes = maxFrames * channels * static_cast<int>(sizeof(int16_t));
    const bool ran = CatchingArithmeticTrap([&] {
        result = ov_read(&file, reinterpret_cast<char*>(out), bytes, /*bigendian*/ 0, /*word*/ 2, /*signed*/ 1, link);
    });
    if (!ran) return OV_EFAULT;
    // Bytes to frames: 4096 bytes of stereo are 1024 frames. ov_read may return fewer than asked
    // for, so callers loop.
    return result < 0 ? result : result / (channels * static_cast<long>(sizeof(int16_t)));
}

bool SeekToStart(OggVorbis_File& file) {
    int result = OV_EFAULT;
    return CatchingArithmeticTrap([&] { result = ov_pcm_seek(&file, 0); }) && result == 0;
}

// Closes a decoder opened at load on every way out.
struct ClosingOgg {
    // Zeroed so that ov_clear has nothing to free if opening never got anywhere. Declare this
    // after the reader, so that it is destroyed first.
    OggVorbis_File file{};
    ~ClosingOgg() { ov_clear(&file); }
};

// Every link of a chained file must share one layout we can mix.
bool ReadLayout(OggVorbis_File& file, SoundData& data, std::string& error) {
    const vorbis_info* first = ov_info(&file, 0);
    if (!first || first->channels < 1 || first->channels > 2) {
        const int channels = first ? first->channels : 0;
        error = "it has " + std::to_string(channels) + " channels; only mono or stereo can be played";
        return false;
    }
    if (first->rate < kLowestSoundRate || first->rate > kHighestSoundRate) {
        error = "its sample rate " + std::to_string(first->rate) + " Hz is outside " +
                std::to_string(kLowestSoundRate) + ".." + std::to_string(kHighestSoundRate) + " Hz";
        return false;
    }
    for (long link = 1; link < ov_streams(&file); ++link) {
        const vorbis_info* info = ov_info(&file, static_cast<int>(link));
        if (!info || info->channels != first->channels || info->rate != first->rate) {
            error = "its parts differ in channels or rate";
            return false;
        }
    }
    constexpr ogg_int64_t kLongestFrames = ogg_int64_t{1} << 31;  // keeps fixed-point positions in range
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // A negative total is an OV_ error. The limit of 2^31 frames is about 13.5 hours at 44.1 kHz.
    if (total < 0 || total >= kLongestFrames) {
        error = "its length cannot be read";
        return false;
    }
    data.channels = first->channels;
    data.rate = static_cast<int>(first->rate);
    data.frames = static_cast<uint64_t>(total);
    return true;
}

bool DecodeAll(OggVorbis_File& file, SoundData& data) {
    constexpr uint64_t kReserveLimit = 48000ull * 60 * 10;  // a length read from a damaged file proves nothing
    constexpr int kReadFrames = 4096;
    // Each pass grows the buffer by a full read before knowing what arrives, so the spare
    // kReadFrames lets the last, empty pass fit too: 10000 frames reserve 14096. Longer sounds
    // than the limit still decode, with the vector growing as needed.
    data.pcm.reserve((std::min(data.frames, kReserveLimit) + kReadFrames) * data.channels);
    for (;;) {
        const size_t at = data.pcm.size();
        data.pcm.resize(at + size_t{kReadFrames} * data.channels);
        int link = 0;
        const long n = ReadSamples(file, data.pcm.data() + at, kReadFrames, data.channels, &link);
        data.pcm.resize(at + static_cast<size_t>(std::max(n, 0L)) * data.channels);
        // Any error refuses the whole sound, even a hole, which OggStream::Decode would skip.
        if (n < 0) return false;
        if (n == 0) break;
    }
    data.pcm.shrink_to_fit();
    data.frames = data.pcm.size() / data.channels;
    return true;
}

}  // namespace

bool OggPagesIntact(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    bool endOfStream = false;
    while (at < bytes.size()) {
        const size_t size = IntactPageSize(bytes.data() + at, bytes.size() - at);
        if (size == 0) return false;
        // Overwritten on each page, so just the last one decides; a chained file has end-of-stream
        // pages in its middle as well. Empty input has none and fails.
        endOfStream = (bytes[at + 5] & kEndOfStreamFlag) != 0;
        at += size;
    }
    return endOfStream;
}

std::shared_ptr<SoundData> CheckSound(std::vector<uint8_t> bytes, bool streamed, std::string& error) {
    if (!OggPagesIntact(bytes)) {
        error = "not a complete Ogg file (truncated or damaged)";
        return nullptr;
    }
    auto data = std::make_shared<SoundData>();
    {
        // This block closes the decoder before the bytes it reads from are moved into the result.
        OggMemoryReader reader{bytes.data(), bytes.size(), 0};
        ClosingOgg ogg;
        if (!OpenOgg(reader, ogg.file)) {
            error = "no Vorbis audio in it";
            return nullptr;
        }
        if (!ReadLayout(ogg.file, *data, error)) return nullptr;
    }
    // Streaming a very short loop would mean seeking over and over in every
    // callback, and its decoded form is small anyway.
    data->streamed = streamed && data->frames >= static_cast<uint64_t>(data->rate);
    data->ogg = std::move(bytes);
    return data;
}

std::shared_ptr<SoundData> DecodeSamples(const SoundData& checked) {
    auto data = std::make_shared<SoundData>();
    data->name = checked.name;
    data->channels = checked.channels;
    data->rate = checked.rate;
    // Only sizes the reservation; DecodeAll replaces it with the number of frames it really got.
    data->frames = checked.frames;
    OggMemoryReader reader{checked.ogg.data(), checked.ogg.size(), 0};
    ClosingOgg ogg;
    if (!OpenOgg(reader, ogg.file) || !DecodeAll(ogg.file, *data)) return nullptr;
    return data;
}

std::unique_ptr<OggStream> OggStream::Open(std::shared_ptr<const SoundData> data) {
    std::unique_ptr<OggStream> stream(new OggStream());
    // The pointer is taken before data is moved from; data_ then keeps the bytes alive for as long
    // as the stream.
    stream->reader_ = OggMemoryReader{data->ogg.data(), data->ogg.size(), 0};
    stream->data_ = std::move(data);
    stream->open_ = OpenOgg(stream->reader_, stream->file_);
    if (!stream->open_) return nullptr;
    return stream;
}

OggStream::~OggStream() {
    if (open_) ov_clear(&file_);
}

bool OggStream::Refill(bool loop) {
    const int channels = Channels();
    uint32_t kept = 0;
    // Carries the last frame over to the front and moves the position back to match: with 2049
    // frames, 2048.25 becomes 0.25. The position must have reached the last frame by now, or the
    // unsigned subtraction wraps.
    if (frames_ > 0) {
        std::copy_n(samples_ + (frames_ - 1) * channels, channels, samples_);
        position_ -= uint64_t{frames_ - 1} << 32;
        kept = 1;
    }
    int decoded = failed_ ? 0 : Decode(samples_ + kept * channels, kChunkFrames);
    // Rewinds only when nothing was left to decode, so the end of the sound comes as a short chunk
    // and the next call starts over. If the start yields nothing either, the stream finishes
    // instead of trying forever.
    if (decoded == 0 && loop && !failed_) {
        failed_ = !SeekToStart(file_);
        if (!failed_) decoded = Decode(samples_ + kept * channels, kChunkFrames);
    }
    frames_ = kept + static_cast<uint32_t>(decoded);
    // After an error partway, the frames decoded before it still play; the next call then decodes
    // nothing and finishes.
    finished_ = decoded == 0;
    return !finished_;
}

// Stops at the first error: going on decoding after one is where a damaged
// file makes libvorbis trap.
int OggStream::Decode(int16_t* out, int maxFrames) {
    constexpr int kHolesSkipped = 8;
    int filled = 0;
    int holes = 0;
    while (filled < maxFrames && !failed_) {
        int link = 0;
        const long n = ReadSamples(file_, out + filled * Channels(), maxFrames - filled, Channels(), &link);
        // The count starts anew with each call; a ninth hole falls through and fails the stream as
        // a negative n.
        if (n == OV_HOLE && ++holes <= kHolesSkipped) continue;  // a missing page: play on past it
        if (n == 0) break;
        // Frames from a rejected read are not added to filled, so they are never played.
        failed_ = n < 0 || n > maxFrames - filled || !SameLayout(link);
        if (failed_) break;
        filled += static_cast<int>(n);
    }
    return filled;
}

// Each link was checked at load; a decoder reporting another layout is lying.
bool OggStream::SameLayout(int link) {
    // The frame arithmetic here relies on data_'s channel count, so a link that differs, or has no
    // info, must end the stream.
    const vorbis_info* info = ov_info(&file_, link);
    return info && info->channels == data_->channels && info->rate == data_->rate;
}
