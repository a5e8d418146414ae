// Headless image draws wait in a queue and are drawn in row bands on several
// threads: the picture must be the one drawing each call at once gives,
// whatever the number of threads, between SDL's own draws (lines) and when
// an image is deleted right after being drawn.
#include "platform/renderer/soft_queue.h"

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/renderer/parallel_parts.h"

#include "platform_test_support.h"

namespace platform_test {
namespace {

class DrawQueue : public HeadlessPlatform {
protected:
    int Solid(const std::string& name, int width, int height, uint32_t argb) {
        WriteImage("data/" + name + ".png", width, height, argb);
        return LoadImage(("data\\" + name + ".png").c_str());
    }

    // Half-transparent pips side by side, a line over them, a turned square
    // over the line, and a picture deleted as soon as it is drawn.
    std::vector<uint32_t> BusyFrame(int threads) {
        SetSoftDrawThreads(threads);
        const int floor = Solid("floor", 1280, 720, 0xFF203040u);
        const int pip = Solid("pip", 1, 4, 0x80FF0000u);
        const int square = Solid("square", 64, 64, 0xC000FF00u);
        const int gone = Solid("gone", 30, 300, 0xFF0000FFu);
        SetBackgroundColour(10, 20, 30);
        ClearScreen();
        DrawImage(0, 0, floor, 0);
        for (int x = 300; x < 700; ++x) DrawImage(x, 100 + x % 3, pip, 1);
        DrawLine(250, 101, 750, 101, ColourOf(255, 255, 0));
        SetBlendMode(BLEND_ALPHA, 200);
        DrawImageRotated(500, 110, 1.5, 0.7, square, 1);
        SetBlendMode(BLEND_NONE, 0);
        DrawImage(900, 200, gone, 1);
        DeleteImage(gone);
        FlipScreen();
        return PresentedPixels();
    }
};

TEST_F(DrawQueue, PictureIsTheSameOnOneOrMoreThreads) {
    const std::vector<uint32_t> alone = BusyFrame(1);
    EXPECT_EQ(Pixel(250, 101), 0xFFFFFF00u);         // the line, beyond the pips
    EXPECT_NE(Pixel(500, 101), 0xFFFFFF00u);         // the square drawn over the line
    EXPECT_EQ(Pixel(910, 400), kBlue);               // drawn, then deleted
    EXPECT_EQ(Pixel(650, 102) >> 16 & 0xFF, 0x8Eu);  // a pip over the floor
    for (int threads : {2, 3}) EXPECT_EQ(BusyFrame(threads), alone) << threads << " threads";
}

TEST_F(DrawQueue, OnlyAWholeOpaqueBackgroundHidesWhatCameBefore) {
    const int mark = Solid("mark", 4, 720, kRed);
    const int almost = Solid("almost", 1280, 720, kGreen);
    DrawImage(0, 0, mark, 0);
    DrawImage(1, 0, almost, 0);  // leaves column 0
    FlipScreen();
    EXPECT_EQ(Pixel(0, 360), kRed);
    EXPECT_EQ(Pixel(1, 360), kGreen);
    DrawImage(0, 0, mark, 0);
    DrawImage(0, 0, almost, 1);
    DrawImage(2, 5, mark, 0);
    FlipScreen();
    EXPECT_EQ(Pixel(0, 360), kGreen);
    EXPECT_EQ(Pixel(3, 360), kRed);
}

// The calling thread runs the parts no helper has woken for; either way each
// part of each job runs exactly once, before RunInParts returns.
TEST(ParallelParts, EveryPartRunsOnceWhoeverTakesIt) {
    for (const bool callerSlow : {false, true}) {
        for (int parts = 1; parts <= 4; ++parts) {
            for (int job = 0; job < 100; ++job) {
                std::array<std::atomic<int>, 4> runs{};
                RunInParts(parts, [&](int part) {
                    if (part == 0 && callerSlow) std::this_thread::sleep_for(std::chrono::microseconds(200));
                    ++runs[size_t(part)];
                });
                for (int part = 0; part < 4; ++part)
                    ASSERT_EQ(runs[size_t(part)], part < parts ? 1 : 0)
                        << "part " << part << " of " << parts << ", caller slow " << callerSlow;
            }
        }
    }
}

}  // namespace
}  // namespace platform_test
