// The virtual clock and the seeded chance of headless runs.
#include <set>

#include "platform_test_support.h"

namespace platform_test {
namespace {

// Each test starts from a platform reset with a known seed, so random draws and virtual time begin
// in a fixed state. That state is shared by the whole process, which is why the fixture puts the
// default configuration back afterwards. Draws resets before it samples, so its results depend on
// its arguments and not on earlier draws.
void ResetWithSeed(uint64_t seed) {
    HeadlessConfig config;
    config.seed = seed;
    ResetPlatformForTests(config);
}

std::vector<int> Draws(uint64_t seed, int n, int count) {
    ResetWithSeed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(RandomUpTo(n));
    return values;
}

class ClockAndChance : public ::testing::Test {
protected:
    void TearDown() override { ResetPlatformForTests(HeadlessConfig{}); }
};

TEST_F(ClockAndChance, RandomUpToCoversExactlyZeroToN) {
    ResetWithSeed(3);
    for (int n : {1, 2, 5, 99}) {
        std::set<int> seen;
        // With 200 draws per possible value, 400 of them for n = 1, an even spread practically
        // cannot miss one.
        for (int i = 0; i < 200 * (n + 1); ++i) {
            const int value = RandomUpTo(n);
            ASSERT_GE(value, 0);
            ASSERT_LE(value, n);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), size_t(n) + 1) << "n = " << n;
    }
    EXPECT_EQ(RandomUpTo(0), 0);
    EXPECT_EQ(RandomUpTo(-5), 0);
    const int big = RandomUpTo(2147483647);
    EXPECT_GE(big, 0);
}

TEST_F(ClockAndChance, RandomUpToIsEvenlySpread) {
    ResetWithSeed(11);
    int counts[4] = {};
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts[RandomUpTo(3)];
    // 10000 are expected of each value, and 1000 either way is allowed.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
}

TEST_F(ClockAndChance, ASeedGivesTheSameSequence) {
    const std::vector<int> first = Draws(42, 1000, 64);
    EXPECT_EQ(Draws(42, 1000, 64), first);
    EXPECT_NE(Draws(43, 1000, 64), first);
}

TEST_F(ClockAndChance, VirtualClockMovesOnlyWhenSleeping) {
    ResetWithSeed(1);
    EXPECT_EQ(NowMilliseconds(), 0);
    FlipScreen();
    EXPECT_EQ(NowMilliseconds(), 0);
    SleepMilliseconds(17);
    // A negative sleep must not turn the clock back: 17 + 0 + 8 = 25.
    SleepMilliseconds(-4);
    SleepMilliseconds(8);
    EXPECT_EQ(NowMilliseconds(), 25);
}

}  // namespace
}  // namespace platform_test
