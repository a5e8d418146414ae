// How the headless renderer mixes a source pixel into the offscreen picture.
// Pixels are 0xAARRGGBB; the picture's own alpha never matters (what is
// presented is made opaque), so every rule is free to leave it as it likes.
#pragma once

#include <cstdint>

enum class BlendRule : uint8_t {
    Copy,             // the source as it is
    PixelAlpha,       // the source's alpha, blend value 255
    FadedPixelAlpha,  // the source's alpha scaled by the blend value
    FadedOpaque,      // alpha ignored, the blend value alone
    Exact,            // the transformed blit's own rounding, see BlendExact
};

// The first four rules repeat the arithmetic of SDL's software blitters bit
// for bit: whole-pixel, unturned copies look exactly as SDL drew them (and
// text, which SDL still draws, mixes the same way). `value` is the blend
// value in force.
struct RowBlend {
    BlendRule rule;
    uint32_t value;  // 0..255
    bool useAlpha;   // Exact only: false when the source counts as opaque
};

// A width x height block of source pixels and where it goes; strides in pixels.
struct PixelBlock {
    uint32_t* target;
    int targetStride;
    const uint32_t* source;
    int sourceStride;
    int width, height;
};

void BlendBlock(const PixelBlock& block, const RowBlend& blend);
void BlendRow(uint32_t* target, const uint32_t* source, int count, const RowBlend& blend);

// A screen row's walk through a source picture in 16.16 fixed point: the
// pixel at step t is the one under (u + stepU * t, v + stepV * t).
struct FixedWalk {
    int32_t u, v, stepU, stepV;
};

// Mixes `count` target pixels with the Exact rule, each with the source pixel
// the walk is on at that step: frame[(v >> 16) * stride + (u >> 16)]. Every
// step must land inside the frame.
void BlendWalk(uint32_t* target, int count, const uint32_t* frame, int stride, FixedWalk walk, const RowBlend& blend);

// The transformed blit's mix: alpha / 255, exactly rounded, two channels per
// multiply; (x + 128 + ((x + 128) >> 8)) >> 8 is x / 255 rounded for every
// product that can occur here.
inline void BlendExact(uint32_t& target, uint32_t source, uint32_t alpha) {
    if (alpha == 0) return;
    if (alpha == 255) {
        target = source | 0xFF000000u;
        return;
    }
    const uint32_t keep = 255 - alpha;
    uint32_t redBlue = (source & 0xFF00FFu) * alpha + (target & 0xFF00FFu) * keep + 0x800080u;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t green = (source & 0xFF00u) * alpha + (target & 0xFF00u) * keep + 0x8000u;
    green = ((green + ((green >> 8) & 0xFF00u)) >> 8) & 0xFF00u;
    target = 0xFF000000u | redBlue | green;
}

// The alpha an Exact blend uses for a source pixel: its own (or 255) times
// the blend value, rounded.
inline uint32_t ExactAlpha(uint32_t pixel, const RowBlend& blend) {
    const uint32_t own = blend.useAlpha ? pixel >> 24 : 255;
    return blend.value == 255 ? own : (own * blend.value + 127) / 255;
}
