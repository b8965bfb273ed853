// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/ShotTimer.h"

QtShotTimer::QtShotTimer() {
    // Single shot: each Start fires once; precise timing keeps the pauses near their length.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Taken first: the call may start the next pause.
        std::function<void()> elapsed = std::move(elapsed_);
        // A moved-from function's state is unspecified; clearing it makes the slot empty for sure.
        elapsed_ = nullptr;
        if (elapsed) {
            elapsed();
        }
    });
}

void QtShotTimer::Start(int delayMs, std::function<void()> elapsed) {
    elapsed_ = std::move(elapsed);
    timer_.start(delayMs);
}

void QtShotTimer::Stop() {
    timer_.stop();
    elapsed_ = nullptr;
}
