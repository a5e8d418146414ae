// The samples waiting for the audio device: the lead it waits for, the order
// kept across the ring's end, a stalled device that catches up on everything,
// and the delay that never grows.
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
    SoundQueue queue(/*capacity*/ 10, /*lead*/ 4, /*slack*/ 3, /*window*/ 8);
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

TEST(SoundQueue, ADeviceThatStallsCatchesUpOnEverySample) {
    SoundQueue queue(10, 4, 3, 8);
    queue.Push(Numbered(0, 4).data(), 4);
    EXPECT_EQ(Take(queue, 2, 2), Numbered(0, 2));
    // The device's thread wakes late: 9 wait as the game goes on pushing...
    queue.Push(Numbered(4, 3).data(), 3);
    queue.Push(Numbered(7, 4).data(), 4);
    // ...and it takes them all when it comes.
    EXPECT_EQ(Take(queue, 9, 9), Numbered(2, 9));
    queue.Push(Numbered(11, 4).data(), 4);
    EXPECT_EQ(Take(queue, 4, 4), Numbered(11, 4));
    EXPECT_EQ(queue.Dropped(), 0u);
}

TEST(SoundQueue, ADeviceBehindTheClockLosesTheOldestNotTheDelay) {
    SoundQueue queue(10, 4, 3, 8);
    queue.Push(Numbered(0, 10).data(), 10);
    for (int next = 10; next < 16; next += 2) {  // 8 waiting after every take
        Take(queue, 2, 2);
        queue.Push(Numbered(next, 2).data(), 2);
    }
    EXPECT_EQ(queue.Dropped(), 0u) << "behind for less than a window";
    // Never fewer than the lead and slack over a whole window: down to the
    // lead before the new.
    Take(queue, 2, 2);
    queue.Push(Numbered(16, 2).data(), 2);
    EXPECT_EQ(queue.Dropped(), 4u);
    EXPECT_EQ(Take(queue, 10, 6), Numbered(12, 6));
    // More than the whole ring at once: what fits.
    queue.Push(Numbered(100, 14).data(), 14);
    EXPECT_EQ(Take(queue, 10, 10), Numbered(100, 10));
    EXPECT_EQ(queue.Dropped(), 8u);
    queue.Restart();
    EXPECT_TRUE(queue.Waiting());
    EXPECT_EQ(queue.Queued(), 0);
}

}  // namespace
