// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "ui/photos/StepTimer.h"

// A StepTimer the test steps by hand: each Step() is one interval gone by.
class ManualStepTimer : public StepTimer {
  public:
    void Start(int ms, std::function<void()> onStep) override {
        intervalMs = ms;
        onStep_ = std::move(onStep);
        active_ = true;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }

    // Lets `count` intervals pass; steps of a stopped timer do nothing.
    void Step(int count = 1) {
        for (int i = 0; i < count && active_; ++i) {
            const std::function<void()> step = onStep_;
            step();
        }
    }

    int intervalMs = 0;

  private:
    std::function<void()> onStep_;
    bool active_ = false;
};
