// PNG decoding on hostile files, and the colour reduction of what decodes.
// The signature and the chunk CRCs are made right first, so that mutations
// reach libpng's decoding instead of stopping at those checks.
//
// libpng is the system's, not built for coverage: libFuzzer sees only our few
// edges around it. Counters of our own tell it which form of image (colour
// type, bit depth, interlace) and which colour chunks an input brought to the
// decoder, and whether it decoded, so that it keeps the inputs reaching
// libpng's other decoding paths.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/image_pixels.h"

namespace {

constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kSignatureSize = sizeof kSignature;
constexpr size_t kChunkFrame = 12;  // length, type, CRC
// The colour chunks libpng's decoding to 8-bit BGRA acts on.
constexpr char kColourChunks[][5] = {"PLTE", "tRNS", "gAMA", "cHRM", "sRGB", "iCCP", "sBIT", "bKGD"};
constexpr int kColourChunkCount = sizeof kColourChunks / sizeof kColourChunks[0];
// The bit depths PNG allows for each colour type (bit n: depth n).
constexpr uint32_t kDepthsOf[7] = {0x10116, 0, 0x10100, 0x116, 0x10100, 0, 0x10100};

// libFuzzer takes every non-zero byte of this section as a feature, and clears them before each input.
struct DecoderPaths {
    uint8_t forms[7][17][2][2];  // colour type, bit depth, interlace, decoded
    uint8_t colourChunks[kColourChunkCount][2];
};
__attribute__((used, section("__libfuzzer_extra_counters"))) DecoderPaths decoderPaths;

uint32_t Get32BigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void Put32BigEndian(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

int ColourChunkIndex(const uint8_t* type) {
    for (int i = 0; i < kColourChunkCount; ++i) {
        if (std::memcmp(type, kColourChunks[i], 4) == 0) return i;
    }
    return -1;
}

// Makes the signature and the CRC of every whole chunk right; the colour
// chunks met, as bits of kColourChunks.
uint32_t SealChunks(std::vector<uint8_t>& bytes) {
    uint32_t colourChunks = 0;
    if (bytes.size() < kSignatureSize) return colourChunks;
    std::memcpy(bytes.data(), kSignature, kSignatureSize);
    size_t at = kSignatureSize;
    while (bytes.size() - at >= kChunkFrame && Get32BigEndian(&bytes[at]) <= bytes.size() - at - kChunkFrame) {
        const size_t length = Get32BigEndian(&bytes[at]);
        uint8_t* type = &bytes[at + 4];
        Put32BigEndian(type + 4 + length, static_cast<uint32_t>(crc32(0, type, static_cast<uInt>(4 + length))));
        if (const int index = ColourChunkIndex(type); index >= 0) colourChunks |= 1u << index;
        at += kChunkFrame + length;
    }
    return colourChunks;
}

void CountPaths(const std::vector<uint8_t>& bytes, uint32_t colourChunks, bool decoded) {
    constexpr size_t kHeaderEnd = kSignatureSize + 8 + 13;  // IHDR's length, type and data
    if (bytes.size() < kHeaderEnd || std::memcmp(&bytes[12], "IHDR", 4) != 0) return;
    const uint8_t depth = bytes[24], colourType = bytes[25], interlace = bytes[28];
    if (colourType < 7 && depth < 17 && (kDepthsOf[colourType] >> depth & 1) && interlace < 2)
        decoderPaths.forms[colourType][depth][interlace][decoded] = 1;
    for (int i = 0; i < kColourChunkCount; ++i) {
        if (colourChunks >> i & 1) decoderPaths.colourChunks[i][decoded] = 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    const uint32_t colourChunks = SealChunks(bytes);
    std::optional<DecodedImage> image = DecodePng(bytes, "fuzz.png");
    CountPaths(bytes, colourChunks, image.has_value());
    if (!image) return 0;
    ReduceToRgb565(*image);
    return 0;
}
