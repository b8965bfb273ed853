// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/photos/PreciseStepTimer.h"

PreciseStepTimer::PreciseStepTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // The step may stop or restart the timer, replacing the function that runs.
        const std::function<void()> step = onStep_;
        if (step) {
            step();
        }
    });
}

void PreciseStepTimer::Start(int intervalMs, std::function<void()> onStep) {
    onStep_ = std::move(onStep);
    timer_.start(intervalMs);
}

void PreciseStepTimer::Stop() {
    timer_.stop();
}

bool PreciseStepTimer::IsActive() const {
    return timer_.isActive();
}
