// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/FrameMailbox.h"

bool FrameMailbox::Put(const QImage& frame) {
    QImage previous;
    {
        std::lock_guard<std::mutex> guard(lock_);
        previous = std::exchange(frame_, frame);
    }
    // previous, and with it maybe the pipeline's buffer, is released outside the lock.
    return !wakePending_.exchange(true);
}

QImage FrameMailbox::Take() {
    wakePending_.store(false);
    return Peek();
}

QImage FrameMailbox::Peek() const {
    std::lock_guard<std::mutex> guard(lock_);
    return frame_;
}

void FrameMailbox::Clear() {
    QImage previous;
    std::lock_guard<std::mutex> guard(lock_);
    previous = std::exchange(frame_, QImage());
}
