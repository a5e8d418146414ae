// Turned, scaled and mirrored draws that honour alpha visit only the rows
// of the frame's visible part, and leave exactly the pixels a draw over the
// whole frame leaves; split into row ranges, they leave the same pixels too.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/renderer/soft_blit.h"

#include "soft_screen_support.h"

namespace {

constexpr int kSheetSide = 40;
constexpr int kScreenSide = 96;

// A sheet whose frame (8, 4, 24, 30) shows only a small blob near one corner.
std::vector<uint32_t> CornerBlobSheet() {
    std::vector<uint32_t> pixels(kSheetSide * kSheetSide, 0x00FFFFFFu);
    for (int y = 6; y < 13; ++y) {
        for (int x = 26; x < 31; ++x) {
            pixels[size_t(y) * kSheetSide + x] = uint32_t(40 + 30 * (x - 26)) << 24 | (0x3366CCu ^ uint32_t(x * y));
        }
    }
    return pixels;
}

struct Screen : SoftScreen {
    Screen() : SoftScreen(kScreenSide, 0xFF202020u) {}
};

TEST(TurnedBlit, VisiblePartAndRowRangesLeaveTheSamePixels) {
    const std::vector<uint32_t> sheet = CornerBlobSheet();
    const SDL_Rect frame{8, 4, 24, 30}, blob{26, 6, 5, 7};
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(10, 80), turn(-7, 7), scale(0.5f, 3.0f);
    for (int i = 0; i < 300; ++i) {
        const float size = scale(random);
        const SDL_FRect destination{place(random) - 12, place(random) - 15, frame.w * size, frame.h * size * 0.8f};
        const SoftBlit whole{sheet.data(), kSheetSide,   frame,
                             destination,  turn(random), SDL_FPoint{destination.w / 2, destination.h / 3},
                             i % 2 == 1,   true,         uint8_t(i % 3 ? 255 : 170),
                             false,        frame};
        SoftBlit visible = whole;
        visible.visible = blob;
        Screen expected, tight, banded;
        BlitTransformed(expected.surface, whole);
        BlitTransformed(tight.surface, visible);
        for (int top = 0; top < kScreenSide; top += 7) BlitTransformed(banded.surface, visible, RowRange{top, top + 7});
        ASSERT_EQ(tight.pixels, expected.pixels) << "draw " << i;
        ASSERT_EQ(banded.pixels, expected.pixels) << "draw " << i;
    }
}

}  // namespace
