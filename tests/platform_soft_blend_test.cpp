// The headless renderer's own mixing: whole-pixel copies give what SDL's
// software renderer gave, the row mix equals the transformed blit's per-pixel
// mix, and straight copies clip and blend like transformed draws.
#include "platform/renderer/soft_blend.h"
#include "platform/renderer/soft_copy.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform_test_support.h"
#include "soft_screen_support.h"

namespace platform_test {
namespace {

constexpr int kSide = 256;

// Every alpha (down the rows) against every channel value (across): red
// rises, green falls, blue is scrambled.
std::vector<uint32_t> AlphaRamp() {
    std::vector<uint32_t> pixels(kSide * kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            pixels[size_t(y) * kSide + x] =
                uint32_t(y) << 24 | uint32_t(x) << 16 | uint32_t(255 - x) << 8 | uint32_t((x * 7) & 0xFF);
        }
    }
    return pixels;
}

constexpr uint32_t kBackgrounds[] = {0xFF000000u, 0xFFFFFFFFu, 0xFF3C80C5u, 0x00A5127Eu};

// The picture SDL's software renderer makes of one unscaled copy over `background`.
std::vector<uint32_t> SdlCopy(const std::vector<uint32_t>& source, bool opaque, Uint8 alpha, uint32_t background) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    SDL_UpdateTexture(texture, nullptr, source.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_FillRect(surface, nullptr, background);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    std::vector<uint32_t> picture(static_cast<const uint32_t*>(surface->pixels),
                                  static_cast<const uint32_t*>(surface->pixels) + kSide * kSide);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return picture;
}

TEST(SoftBlend, WholePixelRulesRepeatSdlsSoftwareRenderer) {
    const std::vector<uint32_t> source = AlphaRamp();
    struct Case {
        BlendRule rule;
        bool opaque;
        Uint8 alpha;
    };
    const Case cases[] = {{BlendRule::PixelAlpha, false, 255},
                          {BlendRule::FadedPixelAlpha, false, 1},
                          {BlendRule::FadedPixelAlpha, false, 37},
                          {BlendRule::FadedPixelAlpha, false, 128},
                          {BlendRule::FadedPixelAlpha, false, 254},
                          {BlendRule::FadedOpaque, true, 4},
                          {BlendRule::FadedOpaque, true, 128},
                          {BlendRule::FadedOpaque, true, 254},
                          {BlendRule::Copy, true, 255}};
    for (const Case& c : cases) {
        for (const uint32_t background : kBackgrounds) {
            const std::vector<uint32_t> expected = SdlCopy(source, c.opaque, c.alpha, background);
            std::vector<uint32_t> mixed(kSide * kSide, background);
            BlendBlock({mixed.data(), kSide, source.data(), kSide, kSide, kSide}, {c.rule, c.alpha, !c.opaque});
            int wrong = 0;
            for (size_t i = 0; i < mixed.size(); ++i) wrong += (mixed[i] & 0xFFFFFFu) != (expected[i] & 0xFFFFFFu);
            EXPECT_EQ(wrong, 0) << "rule " << int(c.rule) << ", blend value " << int(c.alpha) << ", background "
                                << std::hex << background;
        }
    }
}

// Whole rows, their ends and blocks narrower than a step all mix alike.
TEST(SoftBlend, ExactRowsEqualThePerPixelMix) {
    const std::vector<uint32_t> source = AlphaRamp();
    for (const uint32_t value : {255u, 200u, 128u, 37u, 1u}) {
        for (const bool useAlpha : {true, false}) {
            for (const int width : {kSide, 7, 3, 1}) {
                const RowBlend blend{BlendRule::Exact, value, useAlpha};
                std::vector<uint32_t> rows(kSide * kSide, 0xFF3C80C5u), pixels = rows;
                BlendBlock({rows.data(), kSide, source.data() + 100, kSide, width, kSide - 1}, blend);
                for (int y = 0; y < kSide - 1; ++y) {
                    for (int x = 0; x < width; ++x) {
                        const uint32_t pixel = source[size_t(y) * kSide + 100 + x];
                        BlendExact(pixels[size_t(y) * kSide + x], pixel, ExactAlpha(pixel, blend));
                    }
                }
                int wrong = 0;
                for (size_t i = 0; i < rows.size(); ++i) wrong += (rows[i] & 0xFFFFFFu) != (pixels[i] & 0xFFFFFFu);
                EXPECT_EQ(wrong, 0) << "value " << value << ", alpha used " << useAlpha << ", width " << width;
            }
        }
    }
}

// Copies of a one-pixel column (health bar pips), some on the same place,
// some off the target, mixed as stretches: the picture copying them one at
// a time gives, in any row range.
TEST(SoftBlend, ColumnCopiesEqualCopyingOneAtATime) {
    const std::vector<uint32_t> source = AlphaRamp();
    const int xs[] = {100, 100, 101, 99, 102, 98, 150, -1, 256, 151, 150, 150, 0, 255, 254, 103};
    const RowBlend blends[] = {{BlendRule::PixelAlpha, 255, true}, {BlendRule::FadedPixelAlpha, 128, true}};
    for (const RowBlend& blend : blends) {
        for (const RowRange rows : {RowRange{}, RowRange{40, 43}}) {
            SoftScreen one(kSide, 0xFF3C80C5u), stretches(kSide, 0xFF3C80C5u);
            SoftCopy copy{source.data(), kSide, SDL_Rect{200, 30, 1, 20}, 0, 35, blend};
            for (const int x : xs) {
                copy.x = x;
                BlitStraight(one.surface, copy, rows);
            }
            BlitColumnCopies(stretches.surface, copy, xs, int(std::size(xs)), rows);
            EXPECT_EQ(stretches.pixels, one.pixels) << "rule " << int(blend.rule) << ", rows from " << rows.top;
        }
    }
}

class SoftDrawing : public HeadlessPlatform {
protected:
    // 6 x 5: opaque colours, a fully transparent column and a half-transparent one.
    int Marked() {
        std::vector<uint32_t> pixels(6 * 5);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                const uint32_t alpha = x == 2 ? 0 : x == 4 ? 0x80 : 0xFF;
                pixels[size_t(y) * 6 + x] = alpha << 24 | uint32_t(40 * x + 20) << 16 | uint32_t(50 * y) << 8 | 0x99;
            }
        }
        WriteImage("data/marked.png", 6, 5, pixels);
        return LoadImage("data\\marked.png");
    }
    static std::vector<uint32_t> Picture(const std::function<void()>& draw) {
        ClearScreen();
        draw();
        FlipScreen();
        return PresentedPixels();
    }
};

// A whole-pixel copy lands where a draw a quarter pixel further does (both
// sample pixel centres), clipped alike at every edge; the blends agree for
// opaque pixels at full strength and within rounding otherwise.
TEST_F(SoftDrawing, StraightCopiesClipAndBlendLikeTransformedDraws) {
    const int image = Marked();
    const SDL_Point places[] = {{-3, -2}, {1277, 717}, {-4, 700}, {1276, -3},
                                {-6, 10}, {1280, 10},  {10, 720}, {600, 300}};
    for (const int value : {255, 128, 1}) {
        for (const int transparent : {1, 0}) {
            SetBlendMode(BLEND_ALPHA, value);
            for (const SDL_Point place : places) {
                const std::vector<uint32_t> straight =
                    Picture([&] { DrawImage(place.x, place.y, image, transparent); });
                const std::vector<uint32_t> turned =
                    Picture([&] { DrawImageF(place.x + 0.25f, place.y + 0.25f, image, transparent); });
                int changed = 0, apart = 0;
                for (size_t i = 0; i < straight.size(); ++i) {
                    changed += straight[i] != kBlack;
                    for (const int shift : {0, 8, 16}) {
                        const int difference = int((straight[i] >> shift) & 0xFF) - int((turned[i] >> shift) & 0xFF);
                        apart = std::max(apart, std::abs(difference));
                    }
                }
                int columns = 0, rows = 0;
                for (int x = 0; x < 6; ++x) {
                    columns += place.x + x >= 0 && place.x + x < 1280 && !(transparent && x == 2);
                }
                for (int y = 0; y < 5; ++y) rows += place.y + y >= 0 && place.y + y < 720;
                if (value == 255) {
                    EXPECT_EQ(changed, columns * rows) << place.x << "," << place.y;
                }
                // Only partly transparent pixels and blend values below 255 round differently.
                EXPECT_LE(apart, value == 255 && !transparent ? 0 : 1)
                    << place.x << "," << place.y << " value " << value;
            }
        }
    }
    SetBlendMode(BLEND_NONE, 0);
}

}  // namespace
}  // namespace platform_test
