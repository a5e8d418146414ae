// Background loading: one worker thread decodes in submission order and the
// main thread finishes loads (creating textures) in the same order, so the
// game sees loads complete one after another as it queued them.
#include "platform/loader.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/devices.h"
#include "platform/platform.h"
#include "platform/platform_state.h"

namespace {

struct Load {
    std::function<void()> decode;
    std::function<void()> finish;
    bool decoded = false;
};

struct Loader {
    bool asyncOn = false;
    std::deque<std::shared_ptr<Load>> queue;  // submitted, not yet finished
    std::mutex mutex;
    std::condition_variable wake;
    std::thread worker;
    bool stopping = false;
};

Loader loader_;
int loadsPerFrame_ = 8;  // kept over ResetLoader: set once for the whole run

std::shared_ptr<Load> NextToDecode() {
    for (const auto& load : loader_.queue) {
        if (!load->decoded) return load;
    }
    return nullptr;
}

void WorkerMain() {
    std::unique_lock<std::mutex> lock(loader_.mutex);
    for (;;) {
        loader_.wake.wait(lock, [] { return loader_.stopping || NextToDecode() != nullptr; });
        if (loader_.stopping) return;
        std::shared_ptr<Load> load = NextToDecode();
        lock.unlock();
        load->decode();
        lock.lock();
        load->decoded = true;
    }
}

void StartWorkerOnce() {
    if (!loader_.worker.joinable()) loader_.worker = std::thread(WorkerMain);
}

void StopWorker() {
    {
        std::lock_guard<std::mutex> lock(loader_.mutex);
        loader_.stopping = true;
    }
    loader_.wake.notify_all();
    if (loader_.worker.joinable()) loader_.worker.join();
}

// Takes the oldest load if its decoding is done.
std::shared_ptr<Load> PopDecoded() {
    std::lock_guard<std::mutex> lock(loader_.mutex);
    if (loader_.queue.empty() || !loader_.queue.front()->decoded) return nullptr;
    std::shared_ptr<Load> load = loader_.queue.front();
    loader_.queue.pop_front();
    return load;
}

// Headless: decodes and finishes the oldest load, if any.
void FinishNextLoad() {
    std::shared_ptr<Load> load;
    {
        std::lock_guard<std::mutex> lock(loader_.mutex);
        if (loader_.queue.empty()) return;
        load = loader_.queue.front();
        loader_.queue.pop_front();
    }
    load->decode();
    load->finish();
}

}  // namespace

bool AsyncLoadingOn() { return loader_.asyncOn; }

bool DecodesOnWorkers() { return !Platform().headless; }

void SetLoadsPerFrame(int loads) { loadsPerFrame_ = loads; }

void SetAsyncLoading(int on) { loader_.asyncOn = on != 0; }

void SubmitLoad(std::function<void()> decode, std::function<void()> finish) {
    if (!loader_.asyncOn) {
        decode();
        finish();
        return;
    }
    auto load = std::make_shared<Load>();
    load->decode = std::move(decode);
    load->finish = std::move(finish);
    {
        std::lock_guard<std::mutex> lock(loader_.mutex);
        loader_.queue.push_back(std::move(load));
    }
    if (!DecodesOnWorkers()) return;
    StartWorkerOnce();
    loader_.wake.notify_one();
}

void PumpLoads() {
    while (std::shared_ptr<Load> load = PopDecoded()) load->finish();
}

void FinishLoadsForFrame() {
    for (int i = 0; i < loadsPerFrame_; ++i) FinishNextLoad();
}

bool LoadsWaiting() {
    std::lock_guard<std::mutex> lock(loader_.mutex);
    return !loader_.queue.empty();
}

int DevicePendingLoads() {
    std::lock_guard<std::mutex> lock(loader_.mutex);
    return static_cast<int>(loader_.queue.size());
}

void FinishLoadsDownTo(int pending) {
    while (DevicePendingLoads() > pending) {
        if (!DecodesOnWorkers()) {
            FinishNextLoad();
        } else if (std::shared_ptr<Load> load = PopDecoded()) {
            load->finish();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// Unfinished loads are dropped: their handles stay valid and draw nothing.
void ResetLoader() {
    StopWorker();
    std::lock_guard<std::mutex> lock(loader_.mutex);
    loader_.queue.clear();
    loader_.stopping = false;
    loader_.asyncOn = false;
}
