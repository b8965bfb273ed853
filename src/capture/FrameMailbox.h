// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <atomic>
#include <mutex>

// Hands the newest processed frame from the streaming thread to the user-interface thread.
// The streaming thread never waits for painting: it swaps the frame in and, when no wake-up is
// outstanding, asks for one. Frames the screen had no time for are simply replaced.
class FrameMailbox {
  public:
    // Streaming thread. True when the reader has to be woken for this frame.
    bool Put(const QImage& frame);
    // User-interface thread: the newest frame (null when none); wakes are wanted again after it.
    QImage Take();
    // The newest frame without acknowledging a wake-up.
    QImage Peek() const;
    void Clear();

  private:
    mutable std::mutex lock_;
    QImage frame_;
    std::atomic<bool> wakePending_{false};
};
