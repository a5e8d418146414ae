#include "platform/renderer/parallel_parts.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxParts = 4;

class Helpers {
public:
    Helpers() = default;
    Helpers(const Helpers&) = delete;
    Helpers& operator=(const Helpers&) = delete;
    ~Helpers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Parts go to whichever thread asks first: a helper the machine has not
    // woken yet (two cores shared with the display server) would otherwise
    // hold up the whole frame, so the caller runs what is still unclaimed
    // and waits only for parts already under way.
    void Run(int parts, const std::function<void(int)>& job) {
        while (int(threads_.size()) < parts - 1) {
            threads_.emplace_back([this, seen = generation_] { Serve(seen); });
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            job_ = &job;
            parts_ = parts;
            nextPart_ = 1;
            unfinished_ = parts - 1;
            ++generation_;
        }
        wake_.notify_all();
        job(0);
        std::unique_lock<std::mutex> lock(mutex_);
        RunUnclaimed(lock);
        done_.wait(lock, [this] { return unfinished_ == 0; });
        job_ = nullptr;
    }

private:
    // Runs the current job's parts no thread has taken yet, the lock
    // released while each runs.
    void RunUnclaimed(std::unique_lock<std::mutex>& lock) {
        while (job_ && nextPart_ < parts_) {
            const int part = nextPart_++;
            const std::function<void(int)>* job = job_;
            lock.unlock();
            (*job)(part);
            lock.lock();
            if (--unfinished_ == 0) done_.notify_one();
        }
    }

    // A helper takes parts of every job after the `seen` one.
    void Serve(uint64_t seen) {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
            RunUnclaimed(lock);
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* job_ = nullptr;
    uint64_t generation_ = 0;
    int parts_ = 1, nextPart_ = 1, unfinished_ = 0;
    bool stopping_ = false;
};

}  // namespace

int AvailableParts() { return std::clamp(int(std::thread::hardware_concurrency()), 1, kMaxParts); }

void RunInParts(int parts, const std::function<void(int part)>& job) {
    parts = std::clamp(parts, 1, kMaxParts);
    if (parts == 1) {
        job(0);
        return;
    }
    static Helpers helpers;
    helpers.Run(parts, job);
}
