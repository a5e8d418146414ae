/*
 * A ring of stereo frames passes samples from one pushing thread to one taking thread without
 * locks. The pushing side stores written_ and the taking side moves read_. Both count frames and
 * are reduced modulo the capacity only to find a place in the ring, so their difference is the
 * number waiting.
 */
#include "platform/sound_queue.h"

#include <algorithm>

// The lead is cut to the capacity because Take would otherwise wait for a level the ring can never
// reach.
SoundQueue::SoundQueue(int capacity, int lead, int slack, int window)
    : ring_(2 * static_cast<size_t>(capacity)),
      capacity_(capacity),
      lead_(std::min(lead, capacity)),
      slack_(slack),
      window_(window) {}

int SoundQueue::Queued() const { return static_cast<int>(written_.load() - read_.load()); }

void SoundQueue::Push(const float* stereo, int frames) {
    const uint64_t written = written_.load(std::memory_order_relaxed);
    // The acquire pairs with the release in Take, so a place is overwritten only after its old
    // frames were copied out.
    const int room = capacity_ - static_cast<int>(written - read_.load(std::memory_order_acquire));
    const int fits = std::clamp(frames, 0, room);
    droppedFull_ += static_cast<uint64_t>(frames - fits);
    for (int done = 0; done < fits;) {
        // Each pass stops at the ring's end: with capacity 1000, written 2900 and 300 frames to
        // add, 100 go in at 900, then 200 at 0.
        const int at = static_cast<int>((written + static_cast<uint64_t>(done)) % static_cast<uint64_t>(capacity_));
        const int run = std::min(fits - done, capacity_ - at);
        std::copy_n(stereo + 2 * done, 2 * run, ring_.begin() + 2 * at);
        done += run;
    }
    // Stored last, so the other thread never counts frames that are still being copied.
    written_.store(written + static_cast<uint64_t>(fits), std::memory_order_release);
}

void SoundQueue::CopyOut(uint64_t from, float* stereo, int frames) const {
    for (int done = 0; done < frames;) {
        const int at = static_cast<int>((from + static_cast<uint64_t>(done)) % static_cast<uint64_t>(capacity_));
        const int run = std::min(frames - done, capacity_ - at);
        std::copy_n(ring_.begin() + 2 * at, 2 * run, stereo + 2 * done);
        done += run;
    }
}

// Once a window: a queue that never fell to the lead and slack in it has a
// device behind the clock, not one that stalled for a moment.
void SoundQueue::LookOut(int count) {
    lowest_ = std::min(lowest_, count);
    if (takenSinceLook_ < window_) return;
    // With lead 1000, slack 200, a lowest level of 1500 and 1600 waiting now, 500 go and 1100
    // stay.
    if (lowest_ > lead_ + slack_) {
        const int drop = lowest_ - lead_;
        read_.fetch_add(static_cast<uint64_t>(drop), std::memory_order_release);
        droppedBehind_ += static_cast<uint64_t>(drop);
        count -= drop;
    }
    takenSinceLook_ = 0;
    lowest_ = count;
}

int SoundQueue::Take(float* stereo, int frames) {
    const uint64_t read = read_.load(std::memory_order_relaxed);
    const int count = static_cast<int>(written_.load(std::memory_order_acquire) - read);
    if (!started_.load(std::memory_order_relaxed)) {
        if (count < lead_) return 0;
        started_.store(true);
        takenSinceLook_ = 0;
        lowest_ = count;
    }
    const int taken = std::min(frames, count);
    CopyOut(read, stereo, taken);
    read_.store(read + static_cast<uint64_t>(taken), std::memory_order_release);
    takenSinceLook_ += taken;
    LookOut(count - taken);
    return taken;
}

// The read count jumps forward to the written one, and Take sets the look-out fields afresh when
// it starts again.
void SoundQueue::Restart() {
    read_.store(written_.load());
    started_.store(false);
}

void SoundQueue::Reset() {
    Restart();
    droppedFull_.store(0);
    droppedBehind_.store(0);
}
