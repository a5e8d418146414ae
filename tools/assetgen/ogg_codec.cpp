/*
 * Converts stereo float audio to Ogg Vorbis and back, wholly in memory. Encoding writes the header
 * pages first, then feeds the samples in chunks and collects finished pages after each, with a
 * zero-length write to end the stream. Decoding hands the bytes to vorbisfile through read, seek
 * and tell callbacks that share one cursor. EncodeWithinPeak joins the two: it decodes its own
 * output to measure the real peak, and turns the input down and encodes again while that is too
 * high.
 */
#include "ogg_codec.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Any fixed value works; a fixed one keeps the files identical run to run.
constexpr int kStreamSerial = 0x0573E7A1;
constexpr int kChunkFrames = 4096;

// The page points into memory owned by the stream, which later calls may reuse, so its bytes are
// copied out at once.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Holds the libraries' linked state. The dsp state points to info and the block to the dsp state,
// so set-up follows that order and copying is disabled: a copy would point into the original and
// free its memory twice.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;

    explicit Encoder(float quality) {
        vorbis_info_init(&info);
        // The two channels here match the two buffers EncodeOggVorbis fills.
        vorbis_encode_init_vbr(&info, 2, kSampleRate, quality);
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kStreamSerial);
    }
    ~Encoder() {
        // Clears in reverse order of set-up; info goes last because the dsp state refers to it.
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Must run once, before any audio is submitted. The format requires the identification,
    // comment and codebook packets in this order.
    void WriteHeaders(std::vector<uint8_t>& out) {
        ogg_packet id, comm, code;
        vorbis_analysis_headerout(&dsp, &comment, &id, &comm, &code);
        ogg_stream_packetin(&stream, &id);
        ogg_stream_packetin(&stream, &comm);
        ogg_stream_packetin(&stream, &code);
        // Audio starts on a fresh page, as decoders expect.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    }

    // Takes every block the encoder has ready and stops when it needs more samples. The closing
    // flush writes out partly filled pages too, so no finished packet waits in the stream between
    // calls.
    void Drain(std::vector<uint8_t>& out) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is requested here because the bitrate manager collects the block and hands
            // out packets in the inner loop.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) AppendPage(out, page);
            }
        }
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
    }
};

// Borrows the bytes, which must outlive it. The cursor never passes the end, and MemoryRead relies
// on that when it subtracts it from the size.
struct MemoryFile {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};

// Follows fread: a short count near the end, and 0 once nothing is left.
size_t MemoryRead(void* ptr, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    const size_t wanted = size * count;
    const size_t n = std::min(wanted, file->bytes->size() - file->pos);
    std::memcpy(ptr, file->bytes->data() + file->pos, n);
    file->pos += n;
    return size == 0 ? 0 : n / size;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const ogg_int64_t size = static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->pos) : size;
    const ogg_int64_t target = base + offset;
    // Seeking exactly to the end is allowed, as vorbisfile does it to find the length. A rejected
    // target leaves the cursor where it was.
    if (target < 0 || target > size) return -1;
    file->pos = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->pos); }

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const Stereo& pcm, float quality) {
    Encoder encoder(quality);
    std::vector<uint8_t> out;
    encoder.WriteHeaders(out);
    for (size_t start = 0; start < pcm.Frames(); start += kChunkFrames) {
        const size_t n = std::min<size_t>(kChunkFrames, pcm.Frames() - start);
        // The library lends space for n frames per channel; they count as submitted only when the
        // wrote call below reports the same n.
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(n));
        std::copy_n(pcm.left.data() + start, n, buffer[0]);
        std::copy_n(pcm.right.data() + start, n, buffer[1]);
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(n));
        encoder.Drain(out);
    }
    vorbis_analysis_wrote(&encoder.dsp, 0);  // end of stream
    encoder.Drain(out);
    return out;
}

std::optional<Stereo> DecodeOggVorbis(const std::vector<uint8_t>& bytes) {
    MemoryFile file{&bytes, 0};
    // There is no close callback because the bytes belong to the caller.
    const ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    OggVorbis_File vf;
    // A failed open cleans up after itself, so ov_clear is not called on this path.
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return std::nullopt;
    const int channels = ov_info(&vf, -1)->channels;
    Stereo out;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns frames per channel, at most 4096, 0 at the end or a negative error. The samples
        // stay in the decoder's memory, so they are copied before the next call.
        const long n = ov_read_float(&vf, &pcm, 4096, &section);
        // Any error, even a gap in the data, discards what was decoded so far.
        if (n < 0) {
            ov_clear(&vf);
            return std::nullopt;
        }
        if (n == 0) break;
        // Mono is copied to both sides; channels beyond the second are ignored.
        const float* right = pcm[channels > 1 ? 1 : 0];
        out.left.insert(out.left.end(), pcm[0], pcm[0] + n);
        out.right.insert(out.right.end(), right, right + n);
    }
    ov_clear(&vf);
    return out;
}

// Takes its own copy of the samples because each pass scales them in place, so the gains add up
// over the passes.
std::vector<uint8_t> EncodeWithinPeak(Stereo pcm, float quality, float ceilingDb) {
    const float ceiling = DbToGain(ceilingDb);
    std::vector<uint8_t> bytes = EncodeOggVorbis(pcm, quality);
    // A couple of passes settle it: the overshoot scales with the level.
    for (int pass = 0; pass < 4; ++pass) {
        const std::optional<Stereo> decoded = DecodeOggVorbis(bytes);
        // A failed decode counts as silence, which ends the loop and returns the bytes as they
        // are.
        const float peak = decoded ? Peak(*decoded) : 0.0f;
        if (peak <= ceiling) break;
        // The extra 0.5% aims just under the ceiling. With a ceiling of 0.668 and a measured peak
        // of 0.8 the gain is about 0.831.
        const float gain = ceiling / peak * 0.995f;
        for (float& v : pcm.left) v *= gain;
        for (float& v : pcm.right) v *= gain;
        bytes = EncodeOggVorbis(pcm, quality);
    }
    return bytes;
}
