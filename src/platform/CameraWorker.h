// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

// A thread that runs one camera pipeline's state changes in order, so that no caller ever waits
// on a device. The owner may go at any time: the thread finishes the jobs already posted and then
// ends by itself, even if a hanging driver keeps it long after its owner.
class CameraWorker {
  public:
    CameraWorker();
    ~CameraWorker();
    CameraWorker(const CameraWorker&) = delete;
    CameraWorker& operator=(const CameraWorker&) = delete;

    void Post(std::function<void()> job);

    // Waits until every camera worker of the process has run out of jobs and ended, at most
    // timeoutMs; true when all have. Used at exit so that devices are closed before the process.
    static bool WaitForAll(int timeoutMs);

  private:
    struct Queue;
    std::shared_ptr<Queue> queue_;
};
