// The mixing rules and the walk's gathering, written once for any vector
// width. Each channel gets a 16-bit lane: red and blue of a pixel share one
// 32-bit slot, green and alpha the same slot of a second vector, so no
// shuffling is needed. Every product below fits 16 bits, so the lane
// arithmetic equals the per-channel integer formulas exactly.
//
// Included only by the files of the widths (soft_blend_portable.cpp,
// soft_blend_avx2.cpp), each compiled for its own instruction set: `V`, its
// vectors, comes from an anonymous namespace, so none of this code is shared
// between them at link time. `V` gives:
//   kStep, Pixels, Ints, Lanes   pixels per step and the types, from VectorsOf
//   kLanes                Ints 0, 1, 2, ...
//   MultiplyHigh(x, f)    the high 16 bits of each lane times f
//   None(mask)            no lane of a comparison's result is set
//   Gather(base, at)      the pixels base[at[0]], base[at[1]], ...
#pragma once

#include <cstring>

#include "platform/renderer/soft_blend_dispatch.h"

// The vector types of a width of `Step` pixels.
template <int Step>
struct VectorsOf {
    static constexpr int kStep = Step;
    typedef uint32_t Pixels __attribute__((vector_size(4 * Step)));  // 0xAARRGGBB
    typedef int32_t Ints __attribute__((vector_size(4 * Step)));
    typedef uint16_t Lanes __attribute__((vector_size(4 * Step)));  // a channel each
};

template <class V>
struct MixKernels {
    using Pixels = typename V::Pixels;
    using Ints = typename V::Ints;
    using Lanes = typename V::Lanes;
    static constexpr int kStep = V::kStep;

    // x / 255 rounded down (x < 65535), and rounded to nearest (x <= 65025).
    static Lanes DivideDown(Lanes x) { return V::MultiplyHigh(x, 0x8081) >> 7; }
    static Lanes DivideRounded(Lanes x) { return V::MultiplyHigh(x + 128, 257); }

    // Lanes where `mask` is set take `ifSet`, the others `otherwise`.
    static Lanes Select(Lanes mask, Lanes ifSet, Lanes otherwise) { return (ifSet & mask) | (otherwise & ~mask); }

    // The highest alpha that mixes into nothing with a rule driven by the
    // source's alpha (where every alpha up to it leaves the target as it is);
    // kNothingNegligible where nothing can be skipped.
    static constexpr uint32_t kNothingNegligible = 255;

    // No alpha above `faintest`: pixels that leave the target as it is.
    static bool Skipped(Pixels pixels, uint32_t faintest) {
        return faintest != kNothingNegligible && V::None((pixels >> 24) > faintest);
    }

    static Pixels Load(const uint32_t* pixels) {
        Pixels loaded;
        std::memcpy(&loaded, pixels, sizeof loaded);
        return loaded;
    }
    static void Store(uint32_t* pixels, Pixels value) { std::memcpy(pixels, &value, sizeof value); }

    // The lanes' positions from `first` on, those past `last` held at `last`.
    static Ints Positions(int first, int last) {
        const Ints at = first + V::kLanes, end = Ints{} + last;
        return at > end ? end : at;
    }

    // Applies `mix(source lanes, target lanes, source alpha in every lane)`;
    // its results lie in 0..255.
    template <typename Mix>
    static Pixels Mixed(Pixels source, Pixels target, Mix mix) {
        auto lanes = [](Pixels pixels) { return reinterpret_cast<Lanes>(pixels & 0x00FF00FFu); };
        const Pixels alpha = source >> 24;
        const Lanes a = reinterpret_cast<Lanes>(alpha | alpha << 16);
        const Lanes redBlue = mix(lanes(source), lanes(target), a);
        const Lanes greenAlpha = mix(lanes(source >> 8), lanes(target >> 8), a);
        return reinterpret_cast<Pixels>(redBlue) | reinterpret_cast<Pixels>(greenAlpha) << 8;
    }

    // Sources for MixRow: the kStep pixels from step x on, and the pixels at given steps.
    struct RunSource {  // consecutive pixels
        const uint32_t* pixels;
        Pixels Step(int x) const { return Load(pixels + x); }
        Pixels At(Ints steps) const { return V::Gather(pixels, steps); }
    };
    struct WalkSource {  // the pixels a walk meets, see BlendWalk
        WalkSource(const uint32_t* frame, int stride, FixedWalk walk)
            : frame(frame), stride(stride), walk(walk), laneU(V::kLanes * walk.stepU), laneV(V::kLanes * walk.stepV) {}
        const uint32_t* frame;
        int stride;
        FixedWalk walk;
        Ints laneU, laneV;  // each lane's offset within a step
        Pixels Step(int x) const { return Fetch((walk.u + x * walk.stepU) + laneU, (walk.v + x * walk.stepV) + laneV); }
        Pixels At(Ints steps) const { return Fetch(walk.u + steps * walk.stepU, walk.v + steps * walk.stepV); }
        Pixels Fetch(Ints u, Ints v) const { return V::Gather(frame, (v >> 16) * stride + (u >> 16)); }
    };

    // Mixes `count` target pixels a step at a time, skipping steps whose
    // alphas are all at most `faintest`. The last step ends at the row's end,
    // overlapping the one before: it is mixed first, from the target as it
    // was, and stored last, so the overlap gets the same pixels twice. Rows
    // shorter than a step repeat their last pixel in the spare lanes and
    // write back only the real ones.
    template <typename Source, typename Mix>
    static void MixRow(uint32_t* target, int count, const Source& source, uint32_t faintest, Mix mix) {
        if (count < kStep) {
            const Ints at = Positions(0, count - 1);
            const Pixels s = source.At(at);
            if (Skipped(s, faintest)) return;
            const Pixels result = Mixed(s, V::Gather(target, at), mix);
            for (int i = 0; i < count; ++i) target[i] = result[i];
            return;
        }
        const int last = count - kStep;
        const Pixels lastSource = source.Step(last);
        const bool lastSkipped = Skipped(lastSource, faintest);
        const Pixels lastResult = Mixed(lastSource, Load(target + last), mix);
        for (int x = 0; x < last; x += kStep) {
            const Pixels s = source.Step(x);
            if (Skipped(s, faintest)) continue;
            Store(target + x, Mixed(s, Load(target + x), mix));
        }
        if (!lastSkipped) Store(target + last, lastResult);
    }

    // The same down each column, a step of rows at a time.
    template <typename Mix>
    static void MixColumns(const PixelBlock& block, uint32_t faintest, Mix mix) {
        for (int x = 0; x < block.width; ++x) {
            for (int y = 0; y < block.height; y += kStep) {
                const Ints rows = Positions(y, block.height - 1);
                const Pixels s = V::Gather(block.source + x, rows * block.sourceStride);
                if (Skipped(s, faintest)) continue;
                const Pixels result = Mixed(s, V::Gather(block.target + x, rows * block.targetStride), mix);
                for (int i = 0; i < kStep && y + i < block.height; ++i) {
                    block.target[size_t(y + i) * block.targetStride + x] = result[i];
                }
            }
        }
    }

    // Row by row, or, for blocks narrower than a step (pips, thin bars),
    // column by column where that takes fewer steps.
    template <typename Mix>
    static void MixBlock(const PixelBlock& block, uint32_t faintest, Mix mix) {
        if (block.width * ((block.height + kStep - 1) / kStep) < block.height) {
            MixColumns(block, faintest, mix);
            return;
        }
        uint32_t* target = block.target;
        const uint32_t* source = block.source;
        for (int y = 0; y < block.height; ++y, target += block.targetStride, source += block.sourceStride) {
            MixRow(target, block.width, RunSource{source}, faintest, mix);
        }
    }

    // Own alpha a, blend value 255: a == 0 keeps the target, a == 255 takes the
    // source, otherwise source * a / 256 + target * (255 - a) / 256, each rounded down.
    static void PixelAlphaBlock(const PixelBlock& block) {
        MixBlock(block, 0, [](Lanes s, Lanes d, Lanes alpha) {
            const Lanes mixed = ((s * alpha) >> 8) + ((d * (255 - alpha)) >> 8);
            return Select(alpha == 0, d, Select(alpha == 255, s, mixed));
        });
    }

    // alpha = own alpha * value / 255, then source * alpha / 255 + target * (255 - alpha) / 255,
    // every division rounded down. Alphas below 255 / value come to nothing.
    static void FadedPixelAlphaBlock(const PixelBlock& block, uint16_t value) {
        MixBlock(block, 254u / value, [value](Lanes s, Lanes d, Lanes own) {
            const Lanes alpha = DivideDown(own * value);
            return DivideDown(s * alpha) + DivideDown(d * (255 - alpha));
        });
    }

    // (source * value + target * (256 - value)) / 256, rounded down.
    static void FadedOpaqueBlock(const PixelBlock& block, uint16_t value) {
        const uint16_t keep = 256 - value;
        MixBlock(block, kNothingNegligible,
                 [value, keep](Lanes s, Lanes d, Lanes) { return (s * value + d * keep) >> 8; });
    }

    // (source * alpha + target * (255 - alpha)) / 255 rounded, alpha as
    // ExactAlpha gives it: calls `use(faintest, mix)` with the mix for the
    // blend, where own alphas up to `faintest` round to 0 with the blend value.
    template <typename Use>
    static void WithExactMix(const RowBlend& blend, Use use) {
        const uint16_t value = uint16_t(blend.value);
        auto mix = [](Lanes s, Lanes d, Lanes alpha) { return DivideRounded(s * alpha + d * (255 - alpha)); };
        if (!blend.useAlpha) {
            use(kNothingNegligible, [&](Lanes s, Lanes d, Lanes) { return mix(s, d, Lanes{} + value); });
        } else if (value == 255) {
            use(0u, mix);
        } else {
            use(127u / value, [&](Lanes s, Lanes d, Lanes own) { return mix(s, d, DivideRounded(own * value)); });
        }
    }

    static void CopyBlock(const PixelBlock& block) {
        uint32_t* target = block.target;
        const uint32_t* source = block.source;
        for (int y = 0; y < block.height; ++y, target += block.targetStride, source += block.sourceStride) {
            std::memcpy(target, source, size_t(block.width) * sizeof *target);
        }
    }

    static void Block(const PixelBlock& block, const RowBlend& blend) {
        switch (blend.rule) {
            case BlendRule::Copy: CopyBlock(block); return;
            case BlendRule::PixelAlpha: PixelAlphaBlock(block); return;
            case BlendRule::FadedPixelAlpha: FadedPixelAlphaBlock(block, uint16_t(blend.value)); return;
            case BlendRule::FadedOpaque: FadedOpaqueBlock(block, uint16_t(blend.value)); return;
            case BlendRule::Exact:
                WithExactMix(blend, [&](uint32_t faintest, auto mix) { MixBlock(block, faintest, mix); });
                return;
        }
    }

    // A walk mixes every step, transparent or not: its clear stretches are
    // short and scattered, and telling them apart costs more than mixing.
    static void Walk(uint32_t* target, int count, const uint32_t* frame, int stride, FixedWalk walk,
                     const RowBlend& blend) {
        const WalkSource source{frame, stride, walk};
        WithExactMix(blend, [&](uint32_t, auto mix) { MixRow(target, count, source, kNothingNegligible, mix); });
    }

    static constexpr BlendKernels kKernels{&Block, &Walk};
};
