// Presses shorter than a frame in a real window: down in the next sampling,
// up in the one after, counted exactly once; held keys read as they are.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tap_latch.h"

namespace {

constexpr int kKey = 0x2E;

// What a key reads as at each frame's sampling, given its real state then and
// whether a press happened since the frame before (before the sampling).
std::vector<int> Sampled(const std::vector<bool>& downNow, const std::vector<bool>& pressedBefore) {
    TapLatch latch;
    std::vector<int> seen;
    for (size_t frame = 0; frame < downNow.size(); ++frame) {
        if (pressedBefore[frame]) latch.Pressed(kKey);
        seen.push_back(latch.Down(kKey, downNow[frame]) ? 1 : 0);
        latch.EndFrame();
    }
    return seen;
}

TEST(TapLatchTest, EachPressReadsDownForAtLeastOneSampling) {
    struct Case {
        const char* name;
        std::vector<bool> downNow, pressedBefore;
        std::vector<int> expected;
    } cases[] = {
        {"a tap between two samplings", {0, 0, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0}},
        {"two taps in two frames", {0, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 1, 0}},
        {"held over frames", {0, 1, 1, 1, 0}, {0, 1, 0, 0, 0}, {0, 1, 1, 1, 0}},
        {"nothing pressed", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Sampled(c.downNow, c.pressedBefore), c.expected) << c.name;
}

// A frame samples more than once (the pause menu samples again, the quit box
// asks for keys): the tap reads down all frame, and a press made after the
// frame's first sampling waits for the next frame.
TEST(TapLatchTest, TapHoldsForTheWholeFrameAndLatePressesWait) {
    TapLatch latch;
    latch.Pressed(kKey);
    EXPECT_TRUE(latch.Down(kKey, false));
    latch.Pressed(TapLatch::kLeftButton);
    EXPECT_TRUE(latch.Down(kKey, false)) << "sampled again in the same frame";
    EXPECT_FALSE(latch.Down(TapLatch::kLeftButton, false)) << "pressed after the frame's first sampling";
    latch.EndFrame();
    EXPECT_FALSE(latch.Down(kKey, false));
    EXPECT_TRUE(latch.Down(TapLatch::kLeftButton, false));
    latch.EndFrame();
    EXPECT_FALSE(latch.Down(TapLatch::kLeftButton, false));
}

TEST(TapLatchTest, ButtonsAndKeysAreSeparate) {
    TapLatch latch;
    latch.Pressed(TapLatch::kRightButton);
    EXPECT_FALSE(latch.Down(TapLatch::kLeftButton, false));
    EXPECT_TRUE(latch.Down(TapLatch::kRightButton, false));
    EXPECT_FALSE(latch.Down(kKey, false));
    latch.Pressed(-1);  // out of range: ignored
    latch.Pressed(TapLatch::kSlots);
}

}  // namespace
