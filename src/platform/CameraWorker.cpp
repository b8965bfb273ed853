// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CameraWorker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

// Workers still alive in the process, for WaitForAll.
std::mutex& LiveLock() {
    // LiveLock guards LiveCount, the number of worker threads not yet ended; LiveChanged is
    // signalled each time one ends.
    static std::mutex lock;
    return lock;
}
std::condition_variable& LiveChanged() {
    static std::condition_variable changed;
    return changed;
}
int& LiveCount() {
    static int count = 0;
    return count;
}

}  // namespace

// Shared by the owner and its thread. The thread's own shared_ptr keeps the queue alive after the
// owner is gone.
struct CameraWorker::Queue {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool finished = false;

    void Run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> guard(lock);
                // Wakes for a new job or for the end. Once finished is set, jobs already queued
                // still run; the loop leaves only when the queue is empty.
                wake.wait(guard, [this] { return finished || !jobs.empty(); });
                if (jobs.empty()) {
                    break;
                }
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            // Runs outside the lock, so Post and the destructor never wait for a job stuck in a
            // driver.
            job();
        }
        std::lock_guard<std::mutex> guard(LiveLock());
        --LiveCount();
        LiveChanged().notify_all();
    }
};

CameraWorker::CameraWorker() : queue_(std::make_shared<Queue>()) {
    {
        std::lock_guard<std::mutex> guard(LiveLock());
        // Counted before the thread starts, so WaitForAll cannot see zero while this worker is
        // still about to run.
        ++LiveCount();
    }
    std::thread([queue = queue_] { queue->Run(); }).detach();
}

// Does not join: it only marks the queue finished and wakes the thread, which ends by itself after
// its remaining jobs.
CameraWorker::~CameraWorker() {
    std::lock_guard<std::mutex> guard(queue_->lock);
    queue_->finished = true;
    queue_->wake.notify_one();
}

void CameraWorker::Post(std::function<void()> job) {
    std::lock_guard<std::mutex> guard(queue_->lock);
    queue_->jobs.push_back(std::move(job));
    queue_->wake.notify_one();
}

bool CameraWorker::WaitForAll(int timeoutMs) {
    std::unique_lock<std::mutex> guard(LiveLock());
    // Returns the predicate's value: false if some worker is still alive after timeoutMs.
    return LiveChanged().wait_for(guard, std::chrono::milliseconds(timeoutMs),
                                  [] { return LiveCount() == 0; });
}
