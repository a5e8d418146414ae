// The samples waiting for the audio device: the lead it waits for, the order
// kept across the ring's end, and the delay that never grows.
#include "platform/sound_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Frames numbered from `first`, both channels the same.
std::vector<float> Numbered(int first, int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) out.insert(out.end(), 2, static_cast<float>(first + i));
    return out;
}

std::vector<float> Take(SoundQueue& queue, int frames, int expectTaken) {
    std::vector<float> out(2 * frames, -1.0f);
    EXPECT_EQ(queue.Take(out.data(), frames), expectTaken);
    out.resize(2 * expectTaken);
    return out;
}

TEST(SoundQueue, WaitsForItsLeadThenGivesFramesInOrderAcrossTheRingsEnd) {
    SoundQueue queue(/*capacity*/ 10, /*lead*/ 4, /*slack*/ 3);
    queue.Push(Numbered(0, 3).data(), 3);
    Take(queue, 2, 0);
    EXPECT_TRUE(queue.Waiting());
    queue.Push(Numbered(3, 2).data(), 2);
    EXPECT_EQ(Take(queue, 3, 3), Numbered(0, 3));
    EXPECT_FALSE(queue.Waiting());
    for (int round = 0; round < 5; ++round) {  // round the ring several times
        queue.Push(Numbered(5 + 4 * round, 4).data(), 4);
        EXPECT_EQ(Take(queue, 4, 4), Numbered(3 + 4 * round, 4)) << round;
    }
    EXPECT_EQ(Take(queue, 8, 2), Numbered(23, 2)) << "only what is there";
    EXPECT_EQ(queue.Dropped(), 0u);
}

TEST(SoundQueue, ADeviceBehindTheClockLosesTheOldestNotTheDelay) {
    SoundQueue queue(10, 4, 3);
    queue.Push(Numbered(0, 9).data(), 9);
    Take(queue, 1, 1);
    // 8 waiting, more than the lead and slack: down to the lead before the new.
    queue.Push(Numbered(9, 2).data(), 2);
    EXPECT_EQ(queue.Dropped(), 4u);
    EXPECT_EQ(Take(queue, 6, 6), Numbered(5, 6));
    // More than the whole ring at once: the newest fit.
    queue.Push(Numbered(100, 14).data(), 14);
    EXPECT_EQ(Take(queue, 10, 10), Numbered(104, 10));
    EXPECT_EQ(queue.Dropped(), 8u);
    queue.Restart();
    EXPECT_TRUE(queue.Waiting());
    EXPECT_EQ(queue.Queued(), 0);
}

}  // namespace
