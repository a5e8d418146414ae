// Four pixels at a time, each channel widened to a 16-bit lane (the
// compiler's generic vectors: SSE2 on x86-64, NEON on ARM). Every product
// below fits 16 bits, so the lane arithmetic equals the per-channel integer
// formulas exactly.
#include "platform/soft_blend.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

using Pixels = uint32_t __attribute__((vector_size(16)));  // four 0xAARRGGBB pixels
using Bytes = uint8_t __attribute__((vector_size(16)));
using Lanes = uint16_t __attribute__((vector_size(16)));   // two pixels: B G R A B G R A
using Halves = uint64_t __attribute__((vector_size(16)));
constexpr int kPixelsPerStep = 4;

struct Wide {
    Lanes low, high;
};

Wide Widen(Pixels pixels) {
    const Bytes bytes = reinterpret_cast<Bytes>(pixels), zero{};
    return {reinterpret_cast<Lanes>(__builtin_shufflevector(bytes, zero, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6,
                                                            22, 7, 23)),
            reinterpret_cast<Lanes>(__builtin_shufflevector(bytes, zero, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13,
                                                            29, 14, 30, 15, 31))};
}

// Every lane holds 0..255 by then.
Pixels Narrow(Wide wide) {
#ifdef __SSE2__
    return reinterpret_cast<Pixels>(
        _mm_packus_epi16(reinterpret_cast<__m128i>(wide.low), reinterpret_cast<__m128i>(wide.high)));
#else
    const Bytes low = reinterpret_cast<Bytes>(wide.low), high = reinterpret_cast<Bytes>(wide.high);
    return reinterpret_cast<Pixels>(__builtin_shufflevector(low, high, 0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24,
                                                            26, 28, 30));
#endif
}

// The high 16 bits of each lane times `factor`.
Lanes MultiplyHigh(Lanes x, uint16_t factor) {
#ifdef __SSE2__
    return reinterpret_cast<Lanes>(_mm_mulhi_epu16(reinterpret_cast<__m128i>(x), _mm_set1_epi16(short(factor))));
#else
    Lanes high;
    for (int i = 0; i < 8; ++i) high[i] = uint16_t((uint32_t(x[i]) * factor) >> 16);
    return high;
#endif
}

Lanes AlphaOf(Lanes pixels) { return __builtin_shufflevector(pixels, pixels, 3, 3, 3, 3, 7, 7, 7, 7); }

// x / 255 rounded down (x < 65535), and rounded to nearest (x <= 65025).
Lanes DivideDown(Lanes x) { return MultiplyHigh(x, 0x8081) >> 7; }
Lanes DivideRounded(Lanes x) { return MultiplyHigh(x + 128, 257); }

// Lanes where `mask` is set take `ifSet`, the others `otherwise`.
Lanes Select(Lanes mask, Lanes ifSet, Lanes otherwise) { return (ifSet & mask) | (otherwise & ~mask); }

// No alpha above `faintest`: pixels that leave the target as it is.
bool Negligible(Pixels pixels, uint32_t faintest) {
    const Halves above = reinterpret_cast<Halves>((pixels >> 24) > faintest);
    return (above[0] | above[1]) == 0;
}

Pixels Load(const uint32_t* pixels) {
    Pixels loaded;
    std::memcpy(&loaded, pixels, sizeof loaded);
    return loaded;
}

// The highest alpha that mixes into nothing with a rule driven by the
// source's alpha (where every alpha up to it leaves the target as it is).
constexpr uint32_t kNothingNegligible = 255;

template <typename Mixed>
void MixColumns(const PixelBlock& block, bool skips, uint32_t faintest, Mixed mixed) {
    for (int x = 0; x < block.width; ++x) {
        for (int y = 0; y < block.height; y += kPixelsPerStep) {
            // Past the last row the step repeats it, and only real rows are written back.
            int row[kPixelsPerStep];
            for (int i = 0; i < kPixelsPerStep; ++i) row[i] = std::min(y + i, block.height - 1);
            auto at = [&](auto* pixels, int stride, int i) { return pixels + size_t(row[i]) * stride + x; };
            const Pixels s{*at(block.source, block.sourceStride, 0), *at(block.source, block.sourceStride, 1),
                           *at(block.source, block.sourceStride, 2), *at(block.source, block.sourceStride, 3)};
            if (skips && Negligible(s, faintest)) continue;
            const Pixels d{*at(block.target, block.targetStride, 0), *at(block.target, block.targetStride, 1),
                           *at(block.target, block.targetStride, 2), *at(block.target, block.targetStride, 3)};
            const Pixels result = mixed(s, d);
            for (int i = 0; i < kPixelsPerStep && y + i < block.height; ++i) {
                *at(block.target, block.targetStride, i) = result[i];
            }
        }
    }
}

// Applies `mix(source lanes, target lanes)` to every pixel of the block;
// steps whose alphas are all at most `faintest` are skipped. Rows go four
// pixels at a time, then one by one; blocks narrower than a step (pips,
// thin bars) go down each column four rows at a time instead.
template <typename Mix>
void MixBlock(const PixelBlock& block, uint32_t faintest, Mix mix) {
    auto mixed = [&](Pixels s, Pixels d) {
        const Wide ws = Widen(s), wd = Widen(d);
        return Narrow({mix(ws.low, wd.low), mix(ws.high, wd.high)});
    };
    const bool skips = faintest != kNothingNegligible;
    if (block.width < kPixelsPerStep) {
        MixColumns(block, skips, faintest, mixed);
        return;
    }
    uint32_t* target = block.target;
    const uint32_t* source = block.source;
    for (int y = 0; y < block.height; ++y, target += block.targetStride, source += block.sourceStride) {
        int x = 0;
        for (; x + kPixelsPerStep <= block.width; x += kPixelsPerStep) {
            const Pixels s = Load(source + x);
            if (skips && Negligible(s, faintest)) continue;
            const Pixels result = mixed(s, Load(target + x));
            std::memcpy(target + x, &result, sizeof result);
        }
        for (; x < block.width; ++x) {
            if (skips && source[x] >> 24 <= faintest) continue;
            target[x] = mixed(Pixels{source[x]}, Pixels{target[x]})[0];
        }
    }
}

// Own alpha a, blend value 255: a == 0 keeps the target, a == 255 takes the
// source, otherwise source * a / 256 + target * (255 - a) / 256, each rounded down.
void PixelAlphaBlock(const PixelBlock& block) {
    MixBlock(block, 0, [](Lanes s, Lanes d) {
        const Lanes alpha = AlphaOf(s);
        const Lanes mixed = ((s * alpha) >> 8) + ((d * (255 - alpha)) >> 8);
        return Select(alpha == 0, d, Select(alpha == 255, s, mixed));
    });
}

// alpha = own alpha * value / 255, then source * alpha / 255 + target * (255 - alpha) / 255,
// every division rounded down. Alphas below 255 / value come to nothing.
void FadedPixelAlphaBlock(const PixelBlock& block, uint16_t value) {
    MixBlock(block, 254u / value, [value](Lanes s, Lanes d) {
        const Lanes alpha = DivideDown(AlphaOf(s) * value);
        return DivideDown(s * alpha) + DivideDown(d * (255 - alpha));
    });
}

// (source * value + target * (256 - value)) / 256, rounded down.
void FadedOpaqueBlock(const PixelBlock& block, uint16_t value) {
    const uint16_t keep = 256 - value;
    MixBlock(block, kNothingNegligible, [value, keep](Lanes s, Lanes d) { return (s * value + d * keep) >> 8; });
}

// (source * alpha + target * (255 - alpha)) / 255 rounded, alpha as ExactAlpha
// gives it; own alphas that round to 0 with the blend value come to nothing.
void ExactBlock(const PixelBlock& block, const RowBlend& blend) {
    const uint16_t value = uint16_t(blend.value);
    auto mix = [](Lanes s, Lanes d, Lanes alpha) { return DivideRounded(s * alpha + d * (255 - alpha)); };
    if (!blend.useAlpha) {
        MixBlock(block, kNothingNegligible, [&](Lanes s, Lanes d) { return mix(s, d, Lanes{} + value); });
    } else if (value == 255) {
        MixBlock(block, 0, [&](Lanes s, Lanes d) { return mix(s, d, AlphaOf(s)); });
    } else {
        MixBlock(block, 127u / value,
                 [&](Lanes s, Lanes d) { return mix(s, d, DivideRounded(AlphaOf(s) * value)); });
    }
}

void CopyBlock(const PixelBlock& block) {
    uint32_t* target = block.target;
    const uint32_t* source = block.source;
    for (int y = 0; y < block.height; ++y, target += block.targetStride, source += block.sourceStride) {
        std::memcpy(target, source, size_t(block.width) * sizeof *target);
    }
}

}  // namespace

void BlendBlock(const PixelBlock& block, const RowBlend& blend) {
    switch (blend.rule) {
        case BlendRule::Copy: CopyBlock(block); return;
        case BlendRule::PixelAlpha: PixelAlphaBlock(block); return;
        case BlendRule::FadedPixelAlpha: FadedPixelAlphaBlock(block, uint16_t(blend.value)); return;
        case BlendRule::FadedOpaque: FadedOpaqueBlock(block, uint16_t(blend.value)); return;
        case BlendRule::Exact: ExactBlock(block, blend); return;
    }
}

void BlendRow(uint32_t* target, const uint32_t* source, int count, const RowBlend& blend) {
    BlendBlock({target, 0, source, 0, count, 1}, blend);
}
