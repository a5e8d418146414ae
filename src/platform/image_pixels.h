// Image pixels in memory: PNG decoding and the 16-bit colour reduction.
// Pixels are 0xAARRGGBB, row by row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool hasAlpha = false;  // some pixel is not fully opaque
};

// nullopt, with one line on stderr naming the file, for anything that is not
// a valid PNG of a sensible size.
std::optional<DecodedImage> DecodePng(const std::vector<uint8_t>& bytes, const std::string& name);

// Quantises colour to RGB565 with a 4 x 4 ordered dither (alpha is kept).
void ReduceToRgb565(DecodedImage& image);
