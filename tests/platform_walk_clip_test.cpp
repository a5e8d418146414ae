// The transformed blit's row clipping answers exactly what the plain
// divisions (and, for the fixed-point walk, counting step by step) answer,
// above all where a quotient lands on or next to a whole number.
#include "platform/renderer/walk_clip.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

namespace {

// The definition: the float quotients themselves.
std::pair<int, int> DividedRange(float start, float step, float limit, int count) {
    // Gives the steps j, as a half-open range, for which start + step * j lies in [0, limit),
    // widened by a step at each end. For start -10, step 2.5 and limit 48 the quotients are 4 and
    // 23.2, so the result is 3 to 25 while the steps really inside are 4 to 23.
    int first = 0, last = count;
    // Without movement the position is inside for the whole count or for none of it, and there is
    // nothing to divide by.
    if (step == 0.0f) {
        if (start < 0 || start >= limit) first = last = 0;
        return {first, last};
    }
    float enter = (0.0f - start) / step, leave = (limit - start) / step;
    // A negative step reaches limit first: start 50, step -1 and limit 48 give 50 and 2, which
    // have to change places.
    if (enter > leave) std::swap(enter, leave);
    first = std::max(first, int(std::max(0.0f, std::floor(enter) - 1)));
    // An empty range may come back crossed: start 100, step 1 and limit 48 give first 0 and last
    // -51. Narrow has to return the same pair, not just another empty one.
    last = std::min(last, int(std::min(float(count), std::ceil(leave) + 1)));
    return {first, last};
}

std::pair<int, int> NarrowedRange(float start, float step, float limit, int count) {
    int first = 0, last = count;
    // Narrow shrinks the range it is handed, so first and last must start out as the full count.
    FloatSteps(step, limit).Narrow(start, count, first, last);
    return {first, last};
}

TEST(WalkClip, FloatRangeMatchesTheDivisionsAtWholeQuotients) {
    // Starts that are whole multiples of the step, or a float step off them.
    const float steps[] = {1.0f, -1.0f, 0.5f, -0.75f, 0.70710677f, -0.70710677f, 0.1f, 1.0f / 3, 2.5f, 0.0f};
    for (const float step : steps) {
        for (int k = -300; k <= 300; ++k) {
            // The neighbouring floats put the quotient at, just above or just below a whole
            // number, where floor and ceil jump by one. With step 0 they try starts at zero and a
            // hair to either side of it.
            for (const float start : {k * step, std::nextafter(k * step, 1e9f), std::nextafter(k * step, -1e9f)}) {
                for (const float limit : {48.0f, 160.0f, 1.0f}) {
                    EXPECT_EQ(NarrowedRange(start, step, limit, 226), DividedRange(start, step, limit, 226))
                        << "start " << start << " step " << step << " limit " << limit;
                }
            }
        }
    }
}

TEST(WalkClip, FloatRangeMatchesTheDivisionsAtRandom) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-3000.0f, 3000.0f), turn(-1.5f, 1.5f);
    for (int i = 0; i < 200000; ++i) {
        const float start = position(random), step = turn(random) / (i % 3 + 1);
        EXPECT_EQ(NarrowedRange(start, step, 120.0f, 1280), DividedRange(start, step, 120.0f, 1280));
    }
    for (const float far : {1e20f, -1e20f, 3e38f}) {
        EXPECT_EQ(NarrowedRange(far, 1e-30f, 64.0f, 100), DividedRange(far, 1e-30f, 64.0f, 100));
    }
}

// The definition: every step tried.
std::pair<int, int> CountedRange(int64_t start, int64_t step, int64_t low, int64_t high, int count) {
    // begin == count means no step was inside yet. The position moves evenly, so the steps inside
    // form one run, and its first and last members describe it.
    int begin = count, end = count;
    for (int j = 0; j < count; ++j) {
        if (start + step * j < low || start + step * j >= high) continue;
        if (begin == count) begin = j;
        end = j + 1;
    }
    return begin == count ? std::pair{end, end} : std::pair{begin, end};
}

TEST(WalkClip, FixedRangeIsExactlyTheStepsInside) {
    // Sixteen fractional bits: 65536 is one whole unit.
    constexpr int64_t kOne = 1 << 16;
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> start(-300 * kOne, 300 * kOne), step(-2 * kOne, 2 * kOne);
    for (int i = 0; i < 50000; ++i) {
        // Every eighth case lands exactly on whole units. With i = 0 it starts at -7 and moves by
        // 0.5, reaching low 0 at step 14 and high 48 at step 110, so the range must be 14 to 110
        // with 110 left out.
        const int64_t from = i % 4 == 0 ? -7 * kOne : start(random), by = i % 8 == 0 ? kOne / 2 : step(random);
        const int64_t low = (i % 5) * kOne, high = low + 48 * kOne;
        int begin = 0, end = 300;
        FixedSteps(by, low, high).Narrow(from, begin, end);
        const auto [wantBegin, wantEnd] = CountedRange(from, by, low, high, 300);
        // For an empty range the reference gives 300, 300, but Narrow may return any pair with
        // begin not below end. Otherwise the match is exact, with none of the slack of the float
        // range.
        if (wantBegin == wantEnd) {
            EXPECT_GE(begin, end) << from << " " << by;
        } else {
            EXPECT_EQ(std::pair(begin, end), std::pair(wantBegin, wantEnd)) << from << " " << by;
        }
    }
}

}  // namespace
