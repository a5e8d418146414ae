#include "platform/sound_queue.h"

#include <algorithm>

SoundQueue::SoundQueue(int capacity, int lead, int slack)
    : ring_(2 * static_cast<size_t>(capacity)), capacity_(capacity), lead_(std::min(lead, capacity)), slack_(slack) {}

void SoundQueue::Drop(int frames) {
    front_ = (front_ + frames) % capacity_;
    count_ -= frames;
    dropped_ += static_cast<uint64_t>(frames);
}

void SoundQueue::Push(const float* stereo, int frames) {
    if (frames > capacity_) {  // only the newest fit
        dropped_ += static_cast<uint64_t>(frames - capacity_);
        stereo += 2 * (frames - capacity_);
        frames = capacity_;
    }
    if (started_ && count_ > lead_ + slack_) Drop(count_ - lead_);
    const int overflow = count_ + frames - capacity_;
    if (overflow > 0) Drop(overflow);
    int back = (front_ + count_) % capacity_;
    for (int done = 0; done < frames;) {
        const int run = std::min(frames - done, capacity_ - back);
        std::copy_n(stereo + 2 * done, 2 * run, ring_.begin() + 2 * back);
        done += run;
        back = (back + run) % capacity_;
    }
    count_ += frames;
}

int SoundQueue::Take(float* stereo, int frames) {
    if (!started_) {
        if (count_ < lead_) return 0;
        started_ = true;
    }
    const int taken = std::min(frames, count_);
    for (int done = 0; done < taken;) {
        const int run = std::min(taken - done, capacity_ - front_);
        std::copy_n(ring_.begin() + 2 * front_, 2 * run, stereo + 2 * done);
        done += run;
        front_ = (front_ + run) % capacity_;
    }
    count_ -= taken;
    return taken;
}

void SoundQueue::Restart() {
    front_ = 0;
    count_ = 0;
    started_ = false;
}
