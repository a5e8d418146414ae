// The loading screen: percentage, digits, bar, lamps, hold, fade-out and the
// hand-over to the logos.
#include <algorithm>

#include "app_test_support.h"
#include "shell/loading_screen.h"

namespace {

using app_test::AppTest;

// Checks the percentage arithmetic alone, then runs the loading screen one step at a time on the
// headless platform. The screen works on shared globals: the tests set totalLoads and queue real
// loads, and the step moves FadeLevel, loadHold, lampLit and loadingActive. Results are read from
// the draw log and the sound log, which Step empties before each run.
TEST(LoadingPercentTest, FollowsTheHundredthsOfTheBatch) {
    struct Case {
        int pending, total, expected;
    };
    // From 100 loads up, the total is first cut to whole hundredths: 250 / 100 is 2, 198 / 2 is
    // 99, and 100 - 99 gives 1. The lost remainder lets the result leave 0 to 100: 250 / 2 is 125,
    // which gives -25. With 80 loads, 50 pending are 62 percent after truncation, which leaves 38.
    // A total of zero counts as finished.
    const Case cases[] = {
        {250, 250, -25}, {200, 250, 0}, {198, 250, 1},   {0, 250, 100},  // 250 / 100 is 2
        {2, 302, 100},   {3, 302, 99},  {371, 371, -23}, {50, 80, 38},
        {0, 80, 100},    {80, 80, 0},   {0, 0, 100},  // small batches: pending share
    };
    for (const Case c : cases) EXPECT_EQ(LoadingPercent(c.pending, c.total), c.expected) << c.pending << "/" << c.total;
}

class LoadingTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        WriteImage("data/img.png", 4, 4, platform_test::kWhite);
        // Each call loads the picture again to get a handle of its own, since the tests tell bar,
        // lamps and digits apart by handle alone.
        auto image = [] { return LoadImage("data\\img.png"); };
        assets.loadBackground = image();
        assets.loadBar = image();
        for (int& lamp : assets.loadLamp) lamp = image();
        for (int& digit : assets.loadDigits) digit = image();
    }

    // Queues loads that stay pending until frames are presented.
    static void QueuePending(int count) {
        SetAsyncLoading(1);
        for (int i = 0; i < count; ++i) LoadImage("data\\img.png");
        SetAsyncLoading(0);
    }

    static std::vector<std::pair<int, int>> DigitsDrawn() {
        std::vector<std::pair<int, int>> digits;  // digit, x
        for (const DrawRecord& record : DrawLog()) {
            for (int d = 0; d < 10; ++d) {
                if (record.image == assets.loadDigits[d]) digits.emplace_back(d, static_cast<int>(record.x));
            }
        }
        return digits;
    }

    static int TicksThisFrame() {
        return static_cast<int>(std::count_if(soundLog.entries, soundLog.entries + soundLog.count,
                                              [](const SoundLogEntry& e) { return e.event == SoundEvent::LoadTick; }));
    }

    // No frame is presented here, so queued loads stay pending from one step to the next.
    static void Step() {
        ClearScreen();
        ClearSoundLog();
        RunLoadingStep();
    }
};

TEST_F(LoadingTest, FirstFramesRaiseTheFadeFromBelowZero) {
    QueuePending(3);
    totalLoads = 300;
    // Each step adds 25, which puts the start at -90. The hold stays at 90 because loads are still
    // pending.
    for (int expected : {-65, -40, -15, 10}) {
        Step();
        EXPECT_EQ(FadeLevel, expected);
    }
    EXPECT_EQ(loadHold, 90);
}

TEST_F(LoadingTest, DigitsNeverShowHundredWhileLoadsArePending) {
    QueuePending(2);
    totalLoads = 302;
    Step();
    // 302 / 100 is 3 and 2 / 3 is 0, so the percentage is already 100 with two loads left. The
    // digits stop at 99, but the bar is drawn at its full 600.
    EXPECT_EQ(loadPercent, 100);
    EXPECT_EQ(DigitsDrawn(), (std::vector<std::pair<int, int>>{{9, 245}, {9, 277}}));
    EXPECT_EQ(CountDraws(assets.loadBar), 600);
}

TEST_F(LoadingTest, DigitsAndBarByPercentage) {
    struct Case {
        int pending, total;
        std::vector<std::pair<int, int>> digits;
        int bar;
    };
    // The bar is drawn six times per percent: 128 / 2 is 64, which leaves 36 percent and 216
    // draws. A single digit takes the right-hand place without a leading zero, and the -25 of the
    // last row shows as 0 with no bar.
    const Case cases[] = {
        // rising pending counts: each case queues the difference
        {128, 250, {{3, 245}, {6, 277}}, 216},
        {194, 250, {{3, 277}}, 18},
        {250, 250, {{0, 277}}, 0},
    };
    for (const Case& c : cases) {
        // QueuePending can only add loads, so the rows must stay in rising order.
        QueuePending(c.pending - PendingLoads());
        ASSERT_EQ(PendingLoads(), c.pending);
        totalLoads = c.total;
        Step();
        EXPECT_EQ(DigitsDrawn(), c.digits) << c.pending;
        EXPECT_EQ(CountDraws(assets.loadBar), c.bar) << c.pending;
    }
}

TEST_F(LoadingTest, FinishedLoadingTicksHoldsFadesOutAndHandsOver) {
    totalLoads = 371;
    FadeLevel = 255;
    Step();  // first frame with nothing pending: five lamps light, the sixth too
    EXPECT_EQ(TicksThisFrame(), 5);
    EXPECT_EQ(std::count(lampLit, lampLit + 5, 1), 5);
    EXPECT_EQ(DrawLog().back().image, assets.loadLamp[1]);
    EXPECT_EQ(DrawLog().back().y, 620);
    Step();  // second frame: the sixth lamp's tick
    EXPECT_EQ(TicksThisFrame(), 1);

    int frames = 2;
    while (loadingActive && frames < 500) {
        Step();
        ++frames;
        if (loadingActive) {
            EXPECT_EQ(TicksThisFrame(), 0);
        }
    }
    // From 255, 25 steps of -10 leave 5 and the 26th goes below zero, where the level is set to 0.
    EXPECT_EQ(frames, 89 + 26);  // the hold, then 26 frames of -10
    EXPECT_EQ(FadeLevel, 0);
    EXPECT_EQ(loadHold, 90);
    EXPECT_EQ(soundLog.entries[soundLog.count - 1].event, SoundEvent::LoadEnd);
}

TEST_F(LoadingTest, LampsTickWhenTheyChangeEitherWay) {
    totalLoads = 250;
    QueuePending(40);  // 80 percent: all five light at once, one tick each
    Step();
    EXPECT_EQ(TicksThisFrame(), 5);
    Step();
    EXPECT_EQ(TicksThisFrame(), 0);
    // 40 and 58 make 98 pending; 98 / 2 is 49, which leaves 51 percent. Lamps follow the
    // percentage down as well as up.
    QueuePending(58);  // 98 pending: 51 percent, the top two go out again
    Step();
    EXPECT_EQ(TicksThisFrame(), 2);
    EXPECT_EQ(std::count(lampLit, lampLit + 5, 1), 3);
}

}  // namespace
