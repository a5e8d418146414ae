// What the platform reports holding, by part: each decoded picture once,
// however many frames are cut from it, and nothing after it is deleted; and
// the decoded pictures as a cache with a budget.
#include "platform/images.h"
#include "platform/picture_cache.h"
#include "platform_test_support.h"

namespace {

using platform_test::HeadlessPlatform;
using platform_test::kBlack;
using platform_test::kGreen;
using platform_test::kRed;

constexpr size_t kSquareBytes = 64 * 64 * 4;

class MemoryUseTest : public HeadlessPlatform {
protected:
    // Draws both squares side by side and presents the frame.
    void DrawBoth(int red, int green) {
        ClearScreen();
        DrawImage(0, 0, red, 0);
        DrawImage(100, 0, green, 0);
        FlipScreen();
    }
    static uint32_t At(int x, int y) { return PresentedPixels()[size_t(y) * 1280 + x]; }
};

TEST_F(MemoryUseTest, ImagesCountEachPictureOnceUntilDeleted) {
    WriteImage("data/sheet.png", 64, 32, kRed);
    WriteImage("data/single.png", 16, 16, kGreen);
    const size_t before = PlatformMemoryUse().images;
    int frames[8];
    ASSERT_EQ(LoadImageGrid("data\\sheet.png", 8, 4, 2, 16, 16, frames), 0);
    const int single = LoadImage("data\\single.png");
    ASSERT_GT(single, 0);
    EXPECT_EQ(PlatformMemoryUse().images - before, size_t(64 * 32 + 16 * 16) * 4);
    DeleteImage(single);
    for (int frame : frames) DeleteImage(frame);
    EXPECT_EQ(PlatformMemoryUse().images, before);
    EXPECT_GE(PlatformMemoryUse().imagesMost, size_t(64 * 32 + 16 * 16) * 4);
}

TEST_F(MemoryUseTest, BackBufferAndPeakAreCounted) {
    FlipScreen();
    const MemoryUse use = PlatformMemoryUse();
    EXPECT_GE(use.backBuffer, size_t(1280 * 720 * 4 * 2));  // drawn into, and the presented copy
    EXPECT_GT(use.peakResident, use.backBuffer);
}

// Over the budget, the pictures drawn least lately are let go and come back,
// the same, when they are drawn again.
TEST_F(MemoryUseTest, PicturesOverTheBudgetAreLetGoAndDecodedAgainWhenDrawn) {
    SetPictureBudget(kSquareBytes);
    WriteImage("data/red.png", 64, 64, kRed);
    WriteImage("data/green.png", 64, 64, kGreen);
    const int red = LoadImage("data\\red.png"), green = LoadImage("data\\green.png");
    EXPECT_EQ(PictureBytes(), kSquareBytes);  // the green one, never drawn and loaded last, went first
    for (int frame = 0; frame < 200; ++frame) {
        ClearScreen();
        DrawImage(0, 0, frame < 100 ? red : green, 0);
        FlipScreen();
    }
    EXPECT_EQ(At(10, 10), kGreen);
    EXPECT_EQ(PictureBytes(), kSquareBytes * 2);  // the red one was drawn too lately to go
    for (int frame = 0; frame < 200; ++frame) FlipScreen();
    EXPECT_EQ(PictureBytes(), kSquareBytes);
    DrawBoth(red, green);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(110, 10), kGreen);
}

// A scene that draws more than the budget keeps it all rather than decoding
// every frame, and gives it back once it is no longer drawn.
TEST_F(MemoryUseTest, PicturesDrawnLatelyStayOverTheBudget) {
    SetPictureBudget(1);
    WriteImage("data/red.png", 64, 64, kRed);
    WriteImage("data/green.png", 64, 64, kGreen);
    const int red = LoadImage("data\\red.png"), green = LoadImage("data\\green.png");
    EXPECT_EQ(PictureBytes(), 0u);
    for (int frame = 0; frame < 3; ++frame) DrawBoth(red, green);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(PictureBytes(), kSquareBytes * 2);
    for (int frame = 0; frame < 200; ++frame) FlipScreen();
    EXPECT_EQ(PictureBytes(), 0u);
}

// The real window decodes ahead on a worker; a frame that draws a picture
// before its pixels are there still draws it, decoding it itself or taking the
// worker's result when the worker has it, and counts a catch-up.
TEST_F(MemoryUseTest, AFrameDrawsAPictureNotDecodedYetAndCountsACatchUp) {
    WriteImage("data/red.png", 64, 64, kRed);
    const struct {
        const char* name;
        bool workerHasIt;
    } cases[] = {{"no worker has reached it", false}, {"the worker is decoding it", true}};
    for (const auto& when : cases) {
        SCOPED_TRACE(when.name);
        ResetPictureCache();
        DecodePicturesOnWorker(true);
        SetPictureBudget(1);
        const int red = LoadImage("data\\red.png");
        ASSERT_EQ(PictureBytes(), 0u) << "let go at once: never drawn and over the budget";
        if (when.workerHasIt) {
            PreparePicture(*FindDrawableImage(red)->picture);
            DecodePicturesAhead();
        }
        DrawBoth(red, -1);
        EXPECT_EQ(At(10, 10), kRed);
        EXPECT_EQ(PictureCatchUps(), 1);
        EXPECT_EQ(SkippedPictureDraws(), 0);
        EXPECT_EQ(PictureBytes(), kSquareBytes) << "decoded once";
        DeleteImage(red);
    }
}

// Prepared pictures are kept ahead of the rest but never over the budget:
// what the frames do not draw yet makes way, and is caught up when drawn.
TEST_F(MemoryUseTest, PreparedPicturesStayWithinTheBudget) {
    DecodePicturesOnWorker(true);
    SetPictureBudget(1);
    WriteImage("data/red.png", 64, 64, kRed);
    WriteImage("data/green.png", 64, 64, kGreen);
    const int red = LoadImage("data\\red.png"), green = LoadImage("data\\green.png");
    SetPictureBudget(kSquareBytes);
    for (const int image : {green, red}) PreparePictureNow(*FindDrawableImage(image)->picture);
    EXPECT_EQ(PictureBytes(), kSquareBytes);
    EXPECT_EQ(MostPictureBytes(), kSquareBytes);
    DrawBoth(red, green);
    EXPECT_EQ(At(10, 10), kRed);
    EXPECT_EQ(At(110, 10), kGreen);
    EXPECT_EQ(PictureCatchUps(), 1);
    EXPECT_EQ(PictureBytes(), kSquareBytes * 2);  // both drawn lately: kept over the budget
}

TEST_F(MemoryUseTest, APictureThatCannotBeReadAgainDrawsNothingAndSaysSoOnce) {
    SetPictureBudget(1);
    WriteImage("data/red.png", 64, 64, kRed);
    const int red = LoadImage("data\\red.png");
    WriteImage("data/red.png", 32, 32, kRed);  // replaced behind the game's back
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame) DrawBoth(red, -1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(said, "image data\\red.png: changed size since it was loaded\n");
}

}  // namespace
