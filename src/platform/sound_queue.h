// The samples waiting for the audio device. The game's thread mixes each
// stretch of its clock as the clock moves on and pushes it here; the device's
// thread takes from the front. Neither ever waits for the other: the device's
// thread may be a sound server's real-time one, which must not sit behind a
// game thread that the machine has put aside.
//
// The device starts taking only once a little is queued (the lead), so that
// the mixing, done between frames, stays ahead of it; the lead is all the
// delay the queue adds. A device that stalls now and then (its thread woken
// late, a server that skipped a cycle) catches up on every sample afterwards.
// One that stays behind the clock (it started late, or runs slow) never lets
// the queue fall to the lead and a little slack over a whole look-out window:
// then the oldest go, down to the lead, so that the delay never grows. What
// does not fit at all is not queued. Dropped frames are counted.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class SoundQueue {
public:
    // Holds at most `capacity` frames of interleaved stereo; the device waits
    // for `lead` frames before it takes the first. The queue's lowest level is
    // looked at every `window` frames taken.
    SoundQueue(int capacity, int lead, int slack, int window);

    // The game's side: adds frames at the back, as many as fit.
    void Push(const float* stereo, int frames);
    // The device's side: fills `frames` from the front; returns how many it
    // had (the rest of out is untouched). Before the lead is there it gives
    // none and waits.
    int Take(float* stereo, int frames);
    // Empty again, waiting for the lead (a new device); only while no device
    // takes.
    void Restart();
    // As new, its counts too.
    void Reset();

    // Still waiting for the lead: nothing taken yet.
    bool Waiting() const { return !started_.load(); }
    int Queued() const;
    uint64_t Dropped() const { return droppedFull_.load() + droppedBehind_.load(); }

private:
    void LookOut(int count);
    void CopyOut(uint64_t from, float* stereo, int frames) const;

    std::vector<float> ring_;
    int capacity_;
    int lead_;
    int slack_;
    int window_;
    std::atomic<uint64_t> written_{0};  // frames ever pushed; the game's
    std::atomic<uint64_t> read_{0};     // frames ever taken or dropped; the device's
    std::atomic<bool> started_{false};
    std::atomic<uint64_t> droppedFull_{0};
    std::atomic<uint64_t> droppedBehind_{0};
    // The device's own: frames taken since the last look, and the fewest
    // waiting after a take since then.
    int takenSinceLook_ = 0;
    int lowest_ = 0;
};
