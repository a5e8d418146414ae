// A turned draw made the same way two frames running is mixed from its
// resampled pixels: the picture must be the one walking the frame gives,
// for any blend value and row range; a moved or new draw is walked.
#include "platform/renderer/turned_cache.h"

#include <gtest/gtest.h>

#include <random>

#include "soft_screen_support.h"

namespace {

constexpr int kSheetSide = 48;
// Smaller than many of the draws reach: they start anywhere from -20 to 100 and can be 105 wide,
// so the screen edges cut them too.
constexpr int kScreenSide = 120;

// A blob with every alpha, clear corners, in a frame at (4, 6).
std::vector<uint32_t> BlobSheet() {
    // Clear pixels are white with alpha 0, so colour leaking out of them would show against the
    // dark screen.
    std::vector<uint32_t> pixels(kSheetSide * kSheetSide, 0x00FFFFFFu);
    for (int y = 8; y < 40; ++y) {
        for (int x = 6; x < 44; ++x) {
            const int dx = x - 25, dy = y - 24;
            // Keeps the pixels less than 15 from (25, 24): (11, 24) has 14 * 14 = 196 and stays,
            // (10, 24) has 225 and is skipped. The blob thus spans columns 11 to 39 and rows 10 to
            // 38, inside the visible rectangle the tests pass.
            if (dx * dx + dy * dy >= 15 * 15) continue;
            pixels[size_t(y) * kSheetSide + x] = uint32_t(x * y % 256) << 24 | (0x4080C0u ^ uint32_t(x << 8 | y));
        }
    }
    return pixels;
}

struct Screen : SoftScreen {
    Screen() : SoftScreen(kScreenSide, 0xFF304050u) {}
};

// The resampled pictures live outside the fixture and outlast a test, so they are dropped on both
// sides of each one. The blits hold a plain pointer into sheet, which lasts only as long as the
// test object.
class TurnedCache : public ::testing::Test {
protected:
    void SetUp() override { ForgetResampled(); }
    void TearDown() override { ForgetResampled(); }

    // Finds the blit in two frames running: none the first time, the picture the second.
    const Resampled* SeenTwice(const SoftBlit& blit) {
        // The first lookup also makes the draw known for the next frame. This is an EXPECT because
        // ASSERT cannot be used in a function that returns a value. The second frame is left open,
        // so the caller ends it.
        EXPECT_EQ(FindResampled(blit, kScreenSide, kScreenSide), nullptr);
        EndResampledFrame();
        return FindResampled(blit, kScreenSide, kScreenSide);
    }

    const std::vector<uint32_t> sheet = BlobSheet();
};

TEST_F(TurnedCache, ResampledDrawsLeaveTheWalkedPixels) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-20, 100), turn(-7, 7), scale(0.6f, 2.5f);
    for (int i = 0; i < 200; ++i) {
        const float size = scale(random);
        // Both rectangles are in sheet coordinates; visible is not relative to the frame. Draws 0,
        // 4, 8 and so on pass the whole frame as their visible part instead.
        const SDL_Rect frame{4, 6, 42, 36}, visible{6, 9, 38, 30};
        const SDL_FRect destination{place(random), place(random), frame.w * size, frame.h * size};
        const SoftBlit blit{sheet.data(),
                            kSheetSide,
                            frame,
                            destination,
                            turn(random),
                            SDL_FPoint{destination.w / 3, destination.h / 2},
                            i % 3 == 0,
                            i % 4 != 0,
                            255,
                            false,
                            i % 4 != 0 ? visible : frame};
        const Resampled* picture = SeenTwice(blit);
        ASSERT_NE(picture, nullptr) << "draw " << i;
        // The picture was looked up with alpha 255 and is drawn at 97 as well, so it must hold
        // pixels from before the blend value is applied.
        for (const uint8_t alpha : {uint8_t(255), uint8_t(97)}) {
            SoftBlit faded = blit;
            faded.alpha = alpha;
            Screen walked, resampled, banded;
            BlitTransformed(walked.surface, faded);
            DrawResampled(resampled.surface, *picture, alpha);
            // The bands must meet without overlapping, since a row mixed twice at alpha 97 would
            // come out wrong. The last one runs from 117 to 126, past the 120 rows of the screen.
            for (int top = 0; top < kScreenSide; top += 9) {
                DrawResampled(banded.surface, *picture, alpha, RowRange{top, top + 9});
            }
            for (size_t p = 0; p < walked.pixels.size(); ++p) {
                // Only the colour is compared; the mask drops the alpha byte of the screen pixels.
                ASSERT_EQ(resampled.pixels[p] & 0xFFFFFFu, walked.pixels[p] & 0xFFFFFFu) << "draw " << i << " at " << p;
                ASSERT_EQ(banded.pixels[p] & 0xFFFFFFu, walked.pixels[p] & 0xFFFFFFu) << "draw " << i << " at " << p;
            }
        }
        // The first call ends the frame in which the picture was found, the second a frame that
        // never asked for it.
        EndResampledFrame();
        EndResampledFrame();  // a frame without it: forgotten
        EXPECT_EQ(FindResampled(blit, kScreenSide, kScreenSide), nullptr);
    }
}

TEST_F(TurnedCache, OnlyDrawsRepeatedFromTheFrameBeforeAreResampled) {
    const SoftBlit blit{sheet.data(),
                        kSheetSide,
                        SDL_Rect{4, 6, 42, 36},
                        SDL_FRect{30, 30, 42, 36},
                        0.5,
                        SDL_FPoint{21, 18},
                        false,
                        true,
                        255,
                        false,
                        SDL_Rect{6, 9, 38, 30}};
    // Each variant differs from blit in one field. A quarter pixel of movement makes a new draw, a
    // bilinear draw gets no picture even when repeated, and another alpha still finds the picture
    // of blit.
    SoftBlit moved = blit, bilinear = blit, faded = blit;
    moved.destination.x += 0.25f;
    bilinear.bilinear = true;
    faded.alpha = 40;
    EXPECT_EQ(FindResampled(blit, kScreenSide, kScreenSide), nullptr);
    EXPECT_EQ(FindResampled(bilinear, kScreenSide, kScreenSide), nullptr);
    EndResampledFrame();
    EXPECT_EQ(FindResampled(moved, kScreenSide, kScreenSide), nullptr);
    EXPECT_EQ(FindResampled(bilinear, kScreenSide, kScreenSide), nullptr);
    const Resampled* picture = FindResampled(faded, kScreenSide, kScreenSide);  // the blend value does not count
    ASSERT_NE(picture, nullptr);
    // The same pointer, not just equal pixels: both blend values share one entry.
    EXPECT_EQ(FindResampled(blit, kScreenSide, kScreenSide), picture);
    ForgetResampled();
    EXPECT_EQ(FindResampled(blit, kScreenSide, kScreenSide), nullptr);
}

}  // namespace
