// What headless runs expose to the replay driver: the frame hook, the
// presented picture as a PNG and the recorded window settings.
#include <fstream>
#include <iterator>

#include "platform/image_pixels.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

// Makes calls as a running program would and then reads back what the headless platform kept of
// them. Loads and draws take effect around FlipScreen, which counts the frame and calls the hook,
// so the tests flip before they look at the picture. The window calls are only compared with their
// record.
class HeadlessOutput : public HeadlessPlatform {};

TEST_F(HeadlessOutput, FrameHookSeesEveryPresentedFrameWithItsLoadsDone) {
    WriteImage("data/a.png", 2, 2, kRed);
    SetAsyncLoading(1);
    for (int i = 0; i < 3; ++i) LoadImage("data\\a.png");
    SetAsyncLoading(0);
    std::vector<std::pair<int, int>> seen;  // frame, pending loads
    SetFrameHook([&seen](int frame) { seen.emplace_back(frame, PendingLoads()); });
    FlipScreen();
    FlipScreen();
    SetFrameHook(nullptr);
    FlipScreen();
    // Frames count from 1. Two of the three loads are done when the first hook runs, and the last
    // one is by the second.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}}));
    // The flip after the hook was removed still counts.
    EXPECT_EQ(PresentedFrames(), 3);
}

TEST_F(HeadlessOutput, ScreenshotHoldsThePresentedPicture) {
    DrawLine(0, 5, 1279, 5, ColourOf(0, 0, 255));
    FlipScreen();
    const std::string file = (root_ / "shot.png").string();
    ASSERT_TRUE(WritePresentedPng(file));
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<DecodedImage> shot = DecodePng(bytes, file);
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->width, 1280);
    EXPECT_EQ(shot->height, 720);
    // PNG is lossless, so the whole picture must come back exactly, alpha included.
    EXPECT_EQ(shot->pixels, PresentedPixels());
    EXPECT_EQ(shot->pixels[5 * 1280 + 640], kBlue);
    // A folder that does not exist must make the write report failure.
    EXPECT_FALSE(WritePresentedPng((root_ / "no/such/folder/shot.png").string()));
}

TEST_F(HeadlessOutput, WindowCallsAreRecorded) {
    SetWindowTitle(" KRVD -Osterwyn- 体験版");
    SetScreenMode(212, 202, 32, 60);
    SetWindowed(0);
    SetCursorConfined(1);
    ShowMouseCursor(0);
    const WindowRecord& window = RecordedWindow();
    EXPECT_EQ(window.title, " KRVD -Osterwyn- 体験版");
    EXPECT_EQ(window.width, 212);
    EXPECT_EQ(window.height, 202);
    EXPECT_EQ(window.windowed, 0);
    EXPECT_EQ(window.cursorConfined, 1);
    EXPECT_EQ(window.cursorShown, 0);
}

}  // namespace
}  // namespace platform_test
