// Ogg Vorbis on hostile files: checked at load, decoded whole as an effect,
// and streamed as music that loops. The page checksums are made right first, so that mutations
// reach the Vorbis decoder instead of stopping at the page check.
#include <ogg/ogg.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound_decode.h"

namespace {

constexpr size_t kPageHeader = 27;
constexpr int kMostChunks = 64;  // enough to go round a short loop a few times

void SealPages(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (bytes.size() - at >= kPageHeader && std::memcmp(&bytes[at], "OggS", 4) == 0) {
        const size_t segments = bytes[at + 26];
        if (bytes.size() - at < kPageHeader + segments) return;
        size_t body = 0;
        for (size_t i = 0; i < segments; ++i) body += bytes[at + kPageHeader + i];
        if (bytes.size() - at - kPageHeader - segments < body) return;
        ogg_page page{&bytes[at], static_cast<long>(kPageHeader + segments), &bytes[at + kPageHeader + segments],
                      static_cast<long>(body)};
        ogg_page_checksum_set(&page);
        at += kPageHeader + segments + body;
    }
}

// Streams the file as looping music, whatever its length.
void PlayLooping(const SoundData& loaded, const std::vector<uint8_t>& bytes) {
    auto streamed = std::make_shared<SoundData>();
    streamed->channels = loaded.channels;
    streamed->rate = loaded.rate;
    streamed->frames = loaded.frames;
    streamed->streamed = true;
    streamed->ogg = bytes;
    std::unique_ptr<OggStream> stream = OggStream::Open(streamed);
    for (int chunk = 0; stream && chunk < kMostChunks && stream->Refill(true); ++chunk) {}
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    SealPages(bytes);
    std::string error;
    std::shared_ptr<SoundData> loaded = CheckSound(bytes, false, error);
    if (!loaded) return 0;
    DecodeSamples(*loaded);
    PlayLooping(*loaded, bytes);
    return 0;
}
