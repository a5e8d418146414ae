/*
 * Decodes PNG bytes into 32-bit pixels and, as a separate step, reduces their colours in place to
 * the shades RGB565 can hold, still in 32-bit words. DecodePng reads the header, judges the size
 * and only then allocates and decodes. The reduction uses a table built at compile time, and
 * neither function keeps anything between calls.
 */
#include "platform/image_pixels.h"

#include <png.h>

#include <cstdio>

namespace {

// Larger images are refused rather than trusted from a damaged header.
constexpr png_uint_32 kMaxSide = 16384;
// The side limit alone would let through 16384 x 16384, four times this count. 8192 x 8192 just
// passes.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

bool Reject(png_image& image, const std::string& name, const char* why) {
    std::fprintf(stderr, "image %s: %s\n", name.c_str(), why);
    png_image_free(&image);
    return false;
}

// Truncates one 8-bit channel to `bits` bits after a dither offset, then widens it
// back by repeating the high bits so white stays white.
constexpr uint8_t Quantise(uint32_t value, int bits, int threshold) {
    const int step = 1 << (8 - bits);
    // The offset stays below one step: 0 to 7 for five bits, 0 to 3 for six. At five bits, 100
    // becomes 12 for thresholds 0 to 7 and 13 from 8 on, widened to 99 and 107.
    int dithered = static_cast<int>(value) + (threshold * step) / 16;
    // Without the upper limit, 255 plus 7 would need a sixth bit and come out nearly black.
    dithered = dithered < 0 ? 0 : (dithered > 255 ? 255 : dithered);
    const uint32_t kept = static_cast<uint32_t>(dithered) >> (8 - bits);
    return static_cast<uint8_t>((kept << (8 - bits)) | (kept >> (2 * bits - 8)));
}

// Every channel value's reduction for each dither threshold, worked out once:
// the reduction is then three look-ups a pixel.
struct QuantiseTable {
    uint8_t fiveBits[16][256];
    uint8_t sixBits[16][256];
};

constexpr QuantiseTable MakeQuantiseTable() {
    QuantiseTable table{};
    for (int threshold = 0; threshold < 16; ++threshold) {
        for (uint32_t value = 0; value < 256; ++value) {
            table.fiveBits[threshold][value] = Quantise(value, 5, threshold);
            table.sixBits[threshold][value] = Quantise(value, 6, threshold);
        }
    }
    return table;
}

constexpr QuantiseTable kQuantised = MakeQuantiseTable();

}  // namespace

std::optional<DecodedImage> DecodePng(const std::vector<uint8_t>& bytes, const std::string& name) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        std::fprintf(stderr, "image %s: not a readable PNG (%s)\n", name.c_str(), image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // Checked before the pixels are allocated, in 64 bits so the product cannot wrap.
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
        uint64_t{image.width} * image.height > kMaxPixels) {
        Reject(image, name, "unreasonable image size");
        return std::nullopt;
    }
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    DecodedImage decoded;
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    decoded.pixels.resize(size_t{image.width} * image.height);
    // The zero row stride asks libpng for rows without gaps, as the vector expects.
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "image %s: damaged PNG (%s)\n", name.c_str(), image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    // An alpha channel that is opaque throughout does not count as alpha.
    for (uint32_t pixel : decoded.pixels) {
        if ((pixel >> 24) != 0xFF) {
            decoded.hasAlpha = true;
            break;
        }
    }
    return decoded;
}

void ReduceToRgb565(DecodedImage& image) {
    for (int y = 0; y < image.height; ++y) {
        uint32_t* row = image.pixels.data() + size_t(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            // The pattern repeats every four pixels from the picture's corner, not from each
            // frame's.
            const int threshold = kBayer4[y & 3][x & 3];
            const uint32_t pixel = row[x];
            const uint32_t red = kQuantised.fiveBits[threshold][(pixel >> 16) & 0xFF];
            const uint32_t green = kQuantised.sixBits[threshold][(pixel >> 8) & 0xFF];
            const uint32_t blue = kQuantised.fiveBits[threshold][pixel & 0xFF];
            row[x] = (pixel & 0xFF000000u) | (red << 16) | (green << 8) | blue;
        }
    }
}
