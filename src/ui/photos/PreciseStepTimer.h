// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include "ui/photos/StepTimer.h"

// A StepTimer on the event loop, never early: the countdown's steps are counted along with.
class PreciseStepTimer : public StepTimer {
  public:
    PreciseStepTimer();

    void Start(int intervalMs, std::function<void()> onStep) override;
    void Stop() override;
    bool IsActive() const override;

  private:
    QTimer timer_;
    std::function<void()> onStep_;
};
