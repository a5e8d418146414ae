// The samples waiting for the audio device. The game's thread mixes each
// stretch of its clock as the clock moves on and queues it here; the device's
// thread takes from the front. The device starts taking only once a little
// is queued (the lead), so that the mixing, done between frames, stays ahead
// of it; the lead is all the delay the queue adds. When more than the lead and
// a little slack is still waiting as new samples come, the device has fallen
// behind the clock (a device that starts late or runs slow): the oldest go,
// so that the delay never grows. Platform-internal; the caller locks.
#pragma once

#include <cstdint>
#include <vector>

class SoundQueue {
public:
    // Holds at most `capacity` frames of interleaved stereo; the device waits
    // for `lead` frames before it takes the first.
    SoundQueue(int capacity, int lead, int slack);

    // Adds frames at the back, first dropping what waits beyond the lead and
    // slack; the oldest go too when it is full. Dropped frames are counted.
    void Push(const float* stereo, int frames);
    // Fills `frames` from the front; returns how many it had (the rest of out
    // is untouched). Before the start level it gives none and waits.
    int Take(float* stereo, int frames);
    // Empty again, waiting for the start level (a new device).
    void Restart();

    // Still waiting for the lead: nothing taken yet.
    bool Waiting() const { return !started_; }
    int Queued() const { return count_; }
    uint64_t Dropped() const { return dropped_; }

private:
    std::vector<float> ring_;
    void Drop(int frames);

    int capacity_;
    int lead_;
    int slack_;
    int front_ = 0;
    int count_ = 0;
    bool started_ = false;
    uint64_t dropped_ = 0;
};
