// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ThreadRelay.h"

ThreadRelay::ThreadRelay() = default;
ThreadRelay::~ThreadRelay() = default;

void ThreadRelay::Post(std::function<void()> task) {
    std::lock_guard<std::mutex> guard(lock_);
    tasks_.push_back(std::move(task));
    // Only the first Post since the last run queues a call; later posts join the same batch.
    if (!wakePending_) {
        wakePending_ = true;
        QMetaObject::invokeMethod(this, "RunQueued", Qt::QueuedConnection);
    }
}

void ThreadRelay::RunQueued() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Swapping under the lock and running outside it lets a task post again; such a post wakes
        // a new run.
        tasks.swap(tasks_);
        wakePending_ = false;
    }
    for (const std::function<void()>& task : tasks) {
        task();
    }
}
