/*
 * Runs queued tasks one after another on a single thread, which the first queued task starts. The
 * mutex guards the queue and the stop flag, but a task runs with the lock released, so queuing
 * need not wait for it. Stopping ends that thread and clears the flag, so a later task starts a
 * new one.
 */
#include "platform/background_work.h"

#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::thread thread;
    std::deque<std::function<void()>> tasks;
    bool stopping = false;
};

// Never destroyed: a task still running at exit must not end the program.
Worker& worker_ = *new Worker;

void WorkerMain() {
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    std::unique_lock<std::mutex> lock(worker_.mutex);
    for (;;) {
        worker_.wake.wait(lock, [] { return worker_.stopping || !worker_.tasks.empty(); });
        if (worker_.stopping) return;
        std::function<void()> task = std::move(worker_.tasks.front());
        worker_.tasks.pop_front();
        lock.unlock();
        task();
        task = nullptr;  // what it holds is let go off the lock too
        lock.lock();
    }
}

}  // namespace

void RunInBackground(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> lock(worker_.mutex);
        worker_.tasks.push_back(std::move(task));
        if (!worker_.thread.joinable()) worker_.thread = std::thread(WorkerMain);
    }
    worker_.wake.notify_one();
}

void StopBackgroundWork() {
    {
        std::lock_guard<std::mutex> lock(worker_.mutex);
        worker_.stopping = true;
        worker_.tasks.clear();
    }
    worker_.wake.notify_all();
    // Joined off the lock: the worker has to take the mutex again after its task to see the flag,
    // so holding it here would deadlock.
    if (worker_.thread.joinable()) worker_.thread.join();
    std::lock_guard<std::mutex> lock(worker_.mutex);
    worker_.stopping = false;
}
