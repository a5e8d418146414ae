/*
 * Checks the summary of per-frame work and present times. The records are global, so the fixture
 * clears them before and after each test, and the table test clears them again for each row.
 * Medians and 99th percentiles are compared within about a hundredth of a millisecond, while the
 * maximum must be exact.
 */
#include "shell/frame_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct StatsCase {
    const char* name;
    std::vector<double> workMs;
    double median, p99, max;
};

class FrameStats : public ::testing::Test {
protected:
    void SetUp() override { ResetFrameStats(); }
    void TearDown() override { ResetFrameStats(); }
};

TEST_F(FrameStats, SummariesAreNearestRankToTheHundredthOfAMillisecond) {
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i * 0.1);
    // For a hundred frames the ranks are 50 and 99, giving 5.0 and 9.9. A 400 ms frame counts as
    // 250 in the percentiles but keeps its true maximum.
    const StatsCase cases[] = {
        {"one frame", {2.345}, 2.345, 2.345, 2.345},
        {"odd count", {1.0, 3.0, 2.0}, 2.0, 3.0, 3.0},
        {"a hundred frames", hundred, 5.0, 9.9, 10.0},
        {"beyond the histogram", {1.0, 400.0}, 1.0, 250.0, 400.0},
    };
    for (const StatsCase& c : cases) {
        ResetFrameStats();
        for (double ms : c.workMs) RecordFrameTimes(ms, ms / 2);
        const FrameStatsSummary summary = SummariseFrameStats();
        EXPECT_EQ(summary.frames, long(c.workMs.size())) << c.name;
        EXPECT_NEAR(summary.work.medianMs, c.median, 0.0101) << c.name;
        EXPECT_NEAR(summary.work.p99Ms, c.p99, 0.0101) << c.name;
        EXPECT_DOUBLE_EQ(summary.work.maxMs, c.max) << c.name;
        EXPECT_DOUBLE_EQ(summary.present.maxMs, c.max / 2) << c.name;
    }
}

TEST_F(FrameStats, NoFramesGiveZerosAndOffRecordsNothing) {
    EXPECT_FALSE(FrameStatsOn());
    MarkFrameStart();
    MarkFrameEnd();
    const FrameStatsSummary summary = SummariseFrameStats();
    EXPECT_EQ(summary.frames, 0);
    EXPECT_EQ(summary.work.maxMs, 0.0);
    EXPECT_EQ(summary.present.medianMs, 0.0);
}

}  // namespace
