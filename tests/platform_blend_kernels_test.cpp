// The pixel kernel sets agree bit for bit: AVX2 (where the CPU has it) mixes
// every rule, block shape and walk exactly as the portable kernels do, and a
// walk mixes each pixel it meets as the per-pixel Exact mix would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "platform/renderer/soft_blend_dispatch.h"

namespace {

// Pixels in runs of one alpha, clear, faint, partial or solid, so that whole
// steps can be skipped or not and steps mix runs of different kinds.
std::vector<uint32_t> RandomPixels(std::mt19937& random, size_t count) {
    constexpr uint32_t kAlphas[] = {0, 0, 1, 2, 3, 127, 128, 200, 254, 255, 255};
    std::vector<uint32_t> pixels(count);
    uint32_t alpha = 0;
    for (size_t i = 0; i < count; ++i) {
        if (random() % 6 == 0) alpha = random() % 3 ? kAlphas[random() % std::size(kAlphas)] : random() & 0xFF;
        pixels[i] = alpha << 24 | (random() & 0xFFFFFF);
    }
    return pixels;
}

std::vector<const BlendKernels*> KernelSets() {
    std::vector<const BlendKernels*> sets{&kPortableKernels};
    if (Avx2Kernels()) sets.push_back(Avx2Kernels());
    return sets;
}

constexpr BlendRule kRules[] = {BlendRule::Copy, BlendRule::PixelAlpha, BlendRule::FadedPixelAlpha,
                                BlendRule::FadedOpaque, BlendRule::Exact};
constexpr uint32_t kValues[] = {1, 2, 37, 128, 254, 255};

// Every width up to two steps and a few more, over heights that end steps
// early and late, into a target wider than the block: what lies beside and
// below must stay as it was.
TEST(BlendKernels, Avx2MixesBlocksLikeThePortableKernels) {
    if (!Avx2Kernels()) GTEST_SKIP() << "no AVX2 on this CPU";
    std::mt19937 random(1234);
    constexpr int kMargin = 5;
    for (const int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 31, 64, 67}) {
        for (const int height : {1, 3, 8, 9, 17}) {
            const int stride = width + kMargin;
            const std::vector<uint32_t> source = RandomPixels(random, size_t(stride) * height);
            const std::vector<uint32_t> start = RandomPixels(random, size_t(stride) * (height + 1));
            for (const BlendRule rule : kRules) {
                for (const uint32_t value : kValues) {
                    for (const bool useAlpha : {true, false}) {
                        const RowBlend blend{rule, value, useAlpha};
                        std::vector<uint32_t> portable = start, avx2 = start;
                        kPortableKernels.block({portable.data(), stride, source.data(), stride, width, height}, blend);
                        Avx2Kernels()->block({avx2.data(), stride, source.data(), stride, width, height}, blend);
                        ASSERT_EQ(portable, avx2) << "rule " << int(rule) << ", value " << value << ", alpha used "
                                                  << useAlpha << ", " << width << " x " << height;
                    }
                }
            }
        }
    }
}

// A start and a step along one axis of `size` pixels that keep `count` steps inside.
void InsideAxis(std::mt19937& random, int count, int size, int32_t& start, int32_t& step) {
    const int32_t limit = size << 16;
    constexpr int32_t kSteps[] = {0, 0x10000, -0x10000, 0x8000, -0x5A82};
    step = random() % 3 ? int32_t(random() % 0x30000) - 0x18000 : kSteps[random() % std::size(kSteps)];
    while (int64_t(std::abs(step)) * (count - 1) >= limit) step /= 2;
    const int32_t span = std::abs(step) * (count - 1);
    start = int32_t(random() % uint32_t(limit - span)) + (step < 0 ? span : 0);
}

// Walks of every length up to several steps, turned, scaled and mirrored,
// through a frame inside a wider sheet.
TEST(BlendKernels, WalksMixEachPixelTheyMeetExactly) {
    std::mt19937 random(99);
    constexpr int kFrameWidth = 37, kFrameHeight = 29, kSheetStride = 45;
    const std::vector<uint32_t> sheet = RandomPixels(random, size_t(kSheetStride) * (kFrameHeight + 4));
    const uint32_t* frame = sheet.data() + 2 * kSheetStride + 3;
    for (int count = 1; count <= 70; ++count) {
        for (const uint32_t value : kValues) {
            for (const bool useAlpha : {true, false}) {
                FixedWalk walk{};
                InsideAxis(random, count, kFrameWidth, walk.u, walk.stepU);
                InsideAxis(random, count, kFrameHeight, walk.v, walk.stepV);
                const RowBlend blend{BlendRule::Exact, value, useAlpha};
                const std::vector<uint32_t> start = RandomPixels(random, size_t(count) + 3);
                std::vector<uint32_t> expected = start;
                for (int i = 0; i < count; ++i) {
                    const int32_t u = walk.u + walk.stepU * i, v = walk.v + walk.stepV * i;
                    const uint32_t pixel = frame[(v >> 16) * kSheetStride + (u >> 16)];
                    BlendExact(expected[i], pixel, ExactAlpha(pixel, blend));
                }
                std::vector<uint32_t> first;
                for (const BlendKernels* kernels : KernelSets()) {
                    std::vector<uint32_t> mixed = start;
                    kernels->walk(mixed.data(), count, frame, kSheetStride, walk, blend);
                    for (size_t i = 0; i < mixed.size(); ++i) {
                        // The mix leaves alpha as it likes; past the walk nothing changes.
                        const uint32_t compared = i < size_t(count) ? 0xFFFFFFu : 0xFFFFFFFFu;
                        ASSERT_EQ(mixed[i] & compared, expected[i] & compared)
                            << "pixel " << i << " of " << count << ", value " << value << ", alpha used " << useAlpha;
                    }
                    if (first.empty()) first = mixed;
                    ASSERT_EQ(mixed, first) << count << " pixels, value " << value << ", alpha used " << useAlpha;
                }
            }
        }
    }
}

}  // namespace
