// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>

// Carries work from any thread to the thread the relay lives on: Post queues a task under a lock
// and wakes that thread, which runs the queued tasks in order. The lock, not the event queue,
// hands the tasks over, so what a task captured is safely visible where it runs.
class ThreadRelay : public QObject {
    Q_OBJECT

  public:
    ThreadRelay();
    ~ThreadRelay() override;

    // Any thread, while the relay exists.
    void Post(std::function<void()> task);

  private slots:
    void RunQueued();

  private:
    std::mutex lock_;
    std::deque<std::function<void()>> tasks_;
    bool wakePending_ = false;
};
