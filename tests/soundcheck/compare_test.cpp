#include "compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "signals.h"

namespace {

using namespace soundcheck_test;
using soundcheck::CompareSounds;

constexpr long kMaxLag = 5 * kRate;
constexpr double kNone = -1;  // no fault expected

struct CaptureCase {
    const char* name;
    std::function<Sound(const Sound&)> capture;
    long lag;  // after the fault, if any: it holds for most of the stretch
    double levelDb;
    double faultAt;  // render seconds of the lag change, or kNone
    bool silentGap;
    double fromSeconds = 0;  // where the capture has the render's sound
};

double Seconds(long frame) { return double(frame) / kRate; }

// What a server can do to a render on its way to the sink, and what the
// comparison must make of it.
TEST(SoundcheckCompare, TellsACleanCaptureFromOneWithAFault) {
    const Sound render = Busy(6);
    const CaptureCase cases[] = {
        {"delayed, 16-bit", [](const Sound& r) { return To16Bit(Delayed(r, 1234)); }, 1234, 0.0, kNone, false},
        {"started late", [](const Sound& r) { return Delayed(r, -22050); }, -22050, 0.0, kNone, false, 0.5},
        {"6 dB quieter", [](const Sound& r) { return Scaled(Delayed(r, 777), -6); }, 777, -6.02, kNone, false},
        {"10 ms of silence inserted at 2.0 s",
         [](const Sound& r) { return To16Bit(WithGap(Delayed(r, 1234), 2.0, 441)); }, 1234 + 441, 0.0, 2.0, true},
        {"a 1024-frame block repeated at 2.0 s",
         [](const Sound& r) { return To16Bit(WithRepeat(Delayed(r, 1234), 2.0, 1024)); }, 1234 + 1024, 0.0, 2.0, false},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result =
            CompareSounds(render, c.capture(render), long(c.fromSeconds * kRate), long(render.Frames()), kMaxLag);
        EXPECT_EQ(result.lag, c.lag);
        if (c.faultAt == kNone) {
            EXPECT_GT(result.correlation, 0.999);
            EXPECT_NEAR(result.levelDifferenceDb, c.levelDb, 0.05);
            EXPECT_TRUE(result.track.changes.empty());
        } else {
            ASSERT_EQ(result.track.changes.size(), 1u);
            EXPECT_NEAR(Seconds(result.track.changes[0].renderFrame), c.faultAt, 0.1);
            EXPECT_EQ(result.track.changes[0].lag, c.lag);
        }
        ASSERT_EQ(result.silentGaps.size(), c.silentGap ? 1u : 0u);
        if (c.silentGap) {
            EXPECT_NEAR(Seconds(result.silentGaps[0].renderFrame), c.faultAt, 0.05);
            EXPECT_EQ(result.silentGaps[0].frames, 441);
        }
    }
}

// The render's own quiet stretches are no gap, and a stretch compares only
// the frames it names.
TEST(SoundcheckCompare, SilenceInTheRenderIsNoGap) {
    Sound render = Busy(5);
    std::fill(render.samples.begin() + 2 * 2 * kRate, render.samples.begin() + 3 * 2 * kRate, 0.0f);
    const auto whole = CompareSounds(render, Delayed(render, 500), 0, long(render.Frames()), kMaxLag);
    EXPECT_EQ(whole.lag, 500);
    EXPECT_TRUE(whole.silentGaps.empty());
    EXPECT_TRUE(whole.track.changes.empty());
    const Sound faulty = WithGap(Delayed(render, 500), 4.0, 441);
    const auto early = CompareSounds(render, faulty, 0, 3 * kRate, kMaxLag);
    EXPECT_TRUE(early.silentGaps.empty());
    EXPECT_TRUE(early.track.changes.empty());
    const auto late = CompareSounds(render, faulty, 3 * kRate, long(render.Frames()), kMaxLag);
    EXPECT_EQ(late.silentGaps.size(), 1u);
}

TEST(SoundcheckCompare, ASilentCaptureIsOneLongGap) {
    const Sound render = Busy(3);
    const auto result = CompareSounds(render, Silence(3), 0, long(render.Frames()), kMaxLag);
    EXPECT_EQ(result.lag, 0);
    EXPECT_EQ(result.correlation, 0.0);
    EXPECT_EQ(result.levelDifferenceDb, -INFINITY);
    ASSERT_EQ(result.silentGaps.size(), 1u);
    EXPECT_EQ(result.silentGaps[0].frames, long(render.Frames()));
}

}  // namespace
