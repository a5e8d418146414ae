// What the platform reports holding, by part: each decoded picture once,
// however many frames are cut from it, and nothing after it is deleted.
#include "platform_test_support.h"

namespace {

using platform_test::HeadlessPlatform;

class MemoryUseTest : public HeadlessPlatform {};

TEST_F(MemoryUseTest, ImagesCountEachPictureOnceUntilDeleted) {
    WriteImage("data/sheet.png", 64, 32, platform_test::kRed);
    WriteImage("data/single.png", 16, 16, platform_test::kGreen);
    const size_t before = PlatformMemoryUse().images;
    int frames[8];
    ASSERT_EQ(LoadImageGrid("data\\sheet.png", 8, 4, 2, 16, 16, frames), 0);
    const int single = LoadImage("data\\single.png");
    ASSERT_GT(single, 0);
    EXPECT_EQ(PlatformMemoryUse().images - before, size_t(64 * 32 + 16 * 16) * 4);
    DeleteImage(single);
    for (int frame : frames) DeleteImage(frame);
    EXPECT_EQ(PlatformMemoryUse().images, before);
}

TEST_F(MemoryUseTest, BackBufferAndPeakAreCounted) {
    FlipScreen();
    const MemoryUse use = PlatformMemoryUse();
    EXPECT_GE(use.backBuffer, size_t(1280 * 720 * 4 * 2));  // drawn into, and the presented copy
    EXPECT_GT(use.peakResident, use.backBuffer);
}

}  // namespace
